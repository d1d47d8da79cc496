#pragma once
// Nine-slice borders asked for by an SVG source: the attribute data-slice="left bottom right top"
// (SVG units, blanks or commas between) on its root <svg> element. The corners keep their size
// when the sprite is drawn stretched; the edges and the middle stretch.

#include <optional>
#include <string_view>

#include "platform/core/Result.h"

namespace tovos::atlas {

struct SliceBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// The borders in pixels at `scale` pixels per unit (rounded), or nothing when the root element
// has no data-slice. A value that is not a number, a negative one, a count other than four, or
// borders wider or taller than the widthPx x heightPx sprite are errors naming the file and the
// bad text.
Result<std::optional<SliceBorder>> readSliceBorder(std::string_view fileName, std::string_view svg,
                                                   double scale, int widthPx, int heightPx);

}  // namespace tovos::atlas
