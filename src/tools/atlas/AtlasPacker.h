#pragma once
// Places sprites on atlas pages: shelves filled left to right, tallest sprites first, with a
// transparent gap around every sprite so filtering never bleeds a neighbour in. Sprites of a
// lower page group come first and a new group starts a new page, so what one screen shows can
// be kept off the pages of the others.

#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::atlas {

struct SpriteSize {
    std::string name;
    int width = 0;
    int height = 0;
    int group = 0;  // page group: lower groups first, each on pages of its own
};

struct PackOptions {
    int pageSize = 1024;  // largest page side in pixels
    int padding = 2;      // pixels between sprites and around the page edge
};

struct PackedSprite {
    std::string name;
    int page = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct PageSize {
    int width = 0;
    int height = 0;
};

struct AtlasLayout {
    std::vector<PackedSprite> sprites;  // sorted by name
    std::vector<PageSize> pages;        // each trimmed to what it holds, padding included
};

// The same sprites give the same layout whatever their order. A sprite that cannot fit a page,
// an empty or negative size and a name given twice are errors naming the sprite.
Result<AtlasLayout> packSprites(std::vector<SpriteSize> sprites, const PackOptions& options);

}  // namespace tovos::atlas
