/*
 * Forms the page file names and the JSON index of a packed atlas. The builder uses the same name
 * function to write and remove pages, so the names in the index match the files.
 */
#include "tools/atlas/AtlasIndexFile.h"

namespace tovos::atlas {

std::string pageFileName(std::string_view atlasName, int page) {
    return std::string(atlasName) + "_" + std::to_string(page) + ".png";
}

nlohmann::json atlasIndexJson(const AtlasLayout& layout, std::string_view atlasName, double scale,
                              const std::map<std::string, Trim>& trims,
                              const std::map<std::string, SliceBorder>& borders) {
    nlohmann::json pages = nlohmann::json::array();
    for (std::size_t i = 0; i < layout.pages.size(); ++i) {
        pages.push_back(pageFileName(atlasName, static_cast<int>(i)));
    }
    // Starts as an object so that a layout without sprites gives {} and not null.
    nlohmann::json sprites = nlohmann::json::object();
    for (const PackedSprite& s : layout.sprites) {
        // Assigns the whole entry, so it must precede the optional keys added below.
        sprites[s.name] = {
            {"page", s.page}, {"x", s.x}, {"y", s.y}, {"w", s.width}, {"h", s.height}};
        if (const auto trim = trims.find(s.name);
            trim != trims.end() && trim->second.cutsAnything()) {
            const Trim& t = trim->second;
            // Here w and h are the untrimmed size, whereas those of the entry itself are the
            // packed size.
            sprites[s.name]["trim"] = {
                {"x", t.x}, {"y", t.y}, {"w", t.fullWidth}, {"h", t.fullHeight}};
        }
        if (const auto border = borders.find(s.name); border != borders.end()) {
            const SliceBorder& b = border->second;
            // Plain numbers become an array, so readers depend on this order.
            sprites[s.name]["border"] = {b.left, b.bottom, b.right, b.top};
        }
    }
    return {{"pages", std::move(pages)}, {"scale", scale}, {"sprites", std::move(sprites)}};
}

}  // namespace tovos::atlas
