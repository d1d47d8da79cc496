#pragma once
// The tutorial file "FTUE" + N: one page per line, columns separated by tabs or blanks.
//
//   trigger  head  dialog  from  to  highlights  [pic  [mode  [dialogPos,picturePos]]]
//
// `from`/`to` are "x,y" or "None"; highlights are "x1,y1,x2,y2,..." or "None"; mode 0 lights the
// tovos, 1 the background, 2 both. Lines that are empty or hold "//" anywhere are skipped. Pages
// of one trigger stand on consecutive lines.

#include <functional>
#include <string_view>

#include "platform/core/Result.h"
#include "stage/StageData.h"

namespace tovos {

// Whether a cell is one of the stage's board cells.
using CellOnBoard = std::function<bool(Position)>;

// The pages of a tutorial text by trigger number. An error names the asset, the line and the
// bad text. With `onBoard` given, a page's swap must also join two neighbouring cells of the
// stage's board: the board could never accept any other, and the player would be stuck.
Result<FTUEMapType> readTutorialText(std::string_view assetName, std::string_view text,
                                     const CellOnBoard& onBoard = nullptr);

}  // namespace tovos
