#pragma once
// The tutorial file "FTUE" + N: one page per line, columns separated by tabs or blanks.
//
//   trigger  head  dialog  from  to  highlights  [pic  [mode  [dialogPos,picturePos]]]
//
// `from`/`to` are "x,y" or "None"; highlights are "x1,y1,x2,y2,..." or "None"; mode 0 lights the
// tovos, 1 the background, 2 both. Lines that are empty or hold "//" anywhere are skipped. Pages
// of one trigger stand on consecutive lines.

#include <string_view>

#include "platform/core/Result.h"
#include "stage/StageData.h"

namespace tovos {

// The pages of a tutorial text by trigger number. An error names the asset, the line and the
// bad text.
Result<FTUEMapType> readTutorialText(std::string_view assetName, std::string_view text);

}  // namespace tovos
