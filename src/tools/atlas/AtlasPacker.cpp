#include "tools/atlas/AtlasPacker.h"

#include <algorithm>
#include <tuple>

namespace tovos::atlas {

namespace {

// The shelf being filled on the current page.
struct Cursor {
    int page = 0;
    int x = 0;
    int shelfTop = 0;
    int shelfHeight = 0;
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
        return std::tie(b.height, b.width, a.name) < std::tie(a.height, a.width, b.name);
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
    at.x = pad;
    at.shelfTop = pad;
    layout.pages.push_back({});
    for (const SpriteSize& s : sprites) {
        if (at.x + s.width > pad + usable) {
            // Next shelf on this page.
            at.shelfTop += at.shelfHeight + pad;
            at.x = pad;
            at.shelfHeight = 0;
        }
        if (at.shelfTop + s.height > pad + usable) {
            ++at.page;
            at = Cursor{at.page, pad, pad, 0};
            layout.pages.push_back({});
        }
        layout.sprites.push_back({s.name, at.page, at.x, at.shelfTop, s.width, s.height});
        PageSize& page = layout.pages[static_cast<std::size_t>(at.page)];
        page.width = std::max(page.width, at.x + s.width + pad);
        page.height = std::max(page.height, at.shelfTop + s.height + pad);
        at.x += s.width + pad;
        at.shelfHeight = std::max(at.shelfHeight, s.height);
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
