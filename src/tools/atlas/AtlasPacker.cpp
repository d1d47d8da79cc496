#include "tools/atlas/AtlasPacker.h"

#include <algorithm>
#include <tuple>

namespace tovos::atlas {

namespace {

// Where the next sprite goes on the current page: shelves top to bottom, each as tall as its
// first (tallest) sprite, filled with columns left to right; a column stacks sprites down while
// they fit its width and the shelf's height, so small sprites fill the room beside a tall one.
struct Cursor {
    int page = 0;
    int shelfTop = 0;
    int shelfHeight = 0;  // 0: no shelf yet on this page
    int columnX = 0;
    int columnWidth = 0;
    int columnY = 0;  // where the next sprite of the column goes
};

}  // namespace

Result<AtlasLayout> packSprites(std::vector<SpriteSize> sprites, const PackOptions& options) {
    const int pad = options.padding;
    const int usable = options.pageSize - 2 * pad;
    if (pad < 0 || usable <= 0) {
        return Error{"page size " + std::to_string(options.pageSize) + " leaves no room inside " +
                     std::to_string(pad) + " px padding"};
    }

    std::sort(sprites.begin(), sprites.end(), [](const SpriteSize& a, const SpriteSize& b) {
        return std::tie(a.group, b.height, b.width, a.name) <
               std::tie(b.group, a.height, a.width, b.name);
    });
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteSize& s = sprites[i];
        if (s.width <= 0 || s.height <= 0) {
            return Error{s.name + ": empty sprite (" + std::to_string(s.width) + " x " +
                         std::to_string(s.height) + ")"};
        }
        if (s.width > usable || s.height > usable) {
            return Error{s.name + ": " + std::to_string(s.width) + " x " +
                         std::to_string(s.height) + " does not fit a " +
                         std::to_string(options.pageSize) + " px page"};
        }
    }

    AtlasLayout layout;
    Cursor at;
    const auto newPage = [&] {
        at = Cursor{static_cast<int>(layout.pages.size()), pad, 0, pad, 0, pad};
        layout.pages.push_back({});
    };
    newPage();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const SpriteSize& s = sprites[i];
        if (i > 0 && s.group != sprites[i - 1].group) {
            newPage();
        }
        const int shelfBottom = at.shelfTop + at.shelfHeight;
        const bool inColumn =
            at.shelfHeight > 0 && s.width <= at.columnWidth && at.columnY + s.height <= shelfBottom;
        if (!inColumn) {
            const int nextColumn = at.columnX + at.columnWidth + (at.columnWidth > 0 ? pad : 0);
            if (at.shelfHeight > 0 && nextColumn + s.width <= pad + usable &&
                at.shelfTop + s.height <= shelfBottom) {
                at.columnX = nextColumn;
            } else {
                // A new shelf below, or a new page when it does not fit.
                const int top = at.shelfHeight > 0 ? shelfBottom + pad : at.shelfTop;
                if (top + s.height > pad + usable) {
                    newPage();
                } else {
                    at.shelfTop = top;
                    at.columnX = pad;
                }
                at.shelfHeight = s.height;
            }
            at.columnWidth = s.width;
            at.columnY = at.shelfTop;
        }
        layout.sprites.push_back({s.name, at.page, at.columnX, at.columnY, s.width, s.height});
        PageSize& page = layout.pages[static_cast<std::size_t>(at.page)];
        page.width = std::max(page.width, at.columnX + s.width + pad);
        page.height = std::max(page.height, at.columnY + s.height + pad);
        at.columnY += s.height + pad;
    }
    if (sprites.empty()) {
        layout.pages.clear();
    }

    std::sort(layout.sprites.begin(), layout.sprites.end(),
              [](const PackedSprite& a, const PackedSprite& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < layout.sprites.size(); ++i) {
        if (layout.sprites[i].name == layout.sprites[i - 1].name) {
            return Error{layout.sprites[i].name + ": sprite name given twice"};
        }
    }
    return layout;
}

}  // namespace tovos::atlas
