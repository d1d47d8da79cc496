#pragma once
// Where each sprite sits in the packed texture atlases: name -> page and pixel rectangle.
// File: {"pages": ["ui_0.png", ...], "sprites": {"Item3": {"page": 0, "x": 0, "y": 0,
//        "w": 84, "h": 84, "border": [l, b, r, t], "trim": {"x": 3, "y": 5, "w": 90, "h": 96}},
//        ...}}   ("border" optional, for sliced use; "trim" optional, see AtlasSprite::trim)

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace tovos::platform {

// A rectangle of pixels, from the top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasSprite {
    int page = 0;
    // Top-left corner of the stored pixels on the page.
    int x = 0;
    int y = 0;
    // The sprite's whole size in pixels, transparent margins included: what a widget measures.
    int width = 0;
    int height = 0;
    // Nine-slice borders in pixels: left, bottom, right, top.
    int border[4] = {0, 0, 0, 0};
    // When packing cut transparent margins away, the part of the sprite that is stored (from
    // the sprite's top-left corner); the rest of width x height is fully transparent.
    std::optional<PixelRect> trim = std::nullopt;

    int storedWidth() const { return trim ? trim->width : width; }
    int storedHeight() const { return trim ? trim->height : height; }
};

class AtlasIndex {
  public:
    static Result<AtlasIndex> parse(std::string_view fileName, std::string_view text);
    static Result<AtlasIndex> read(std::string_view fileName, const nlohmann::json& document);

    void addPage(std::string file) { m_pages.push_back(std::move(file)); }
    void add(std::string name, const AtlasSprite& sprite) { m_sprites[std::move(name)] = sprite; }
    // The sprite, or null when the atlas has no sprite of that name.
    const AtlasSprite* find(std::string_view name) const;

    const std::vector<std::string>& pages() const { return m_pages; }
    std::size_t size() const { return m_sprites.size(); }

  private:
    std::vector<std::string> m_pages;
    std::map<std::string, AtlasSprite, std::less<>> m_sprites;
};

}  // namespace tovos::platform
