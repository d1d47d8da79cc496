/*
 * Builds a lookup of atlas sprites by name from a JSON index. parse turns text into a document and
 * read walks it, pages first and then sprites, checking each entry before it is added. Failures in
 * nested readers are looked for through the top reader's ok(), and the first one found ends the
 * walk. The result is either a whole index or an error, not a partial index.
 */
#include "platform/widgets/AtlasIndex.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/scene/FieldReader.h"

namespace tovos::platform {
namespace {

// No atlas page is larger; a border beyond it is a broken index, not a sprite.
constexpr float kMaxBorderPixels = 65536.0f;

}  // namespace

const AtlasSprite* AtlasIndex::find(std::string_view name) const {
    const auto it = m_sprites.find(name);
    // The pointer leads into the index itself, so it must not be used after the index is gone.
    return it == m_sprites.end() ? nullptr : &it->second;
}

Result<AtlasIndex> AtlasIndex::parse(std::string_view fileName, std::string_view text) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return Error{std::string(fileName) + ": invalid JSON"};
    }
    return read(fileName, document);
}

Result<AtlasIndex> AtlasIndex::read(std::string_view fileName, const nlohmann::json& document) {
    FieldReader fields(document, std::string(fileName));
    AtlasIndex index;
    // Pages come before sprites because the page check below compares against their count.
    for (FieldReader& page : fields.array("pages")) {
        index.addPage(page.asString());
    }
    FieldReader sprites = fields.object("sprites");
    if (fields.ok()) {
        for (const auto& [name, value] : sprites.node().items()) {
            FieldReader s = sprites.object(name);
            AtlasSprite sprite;
            sprite.page = s.integer("page", 0);
            sprite.x = s.integer("x");
            sprite.y = s.integer("y");
            sprite.width = s.integer("w");
            sprite.height = s.integer("h");
            if (s.has("border")) {
                const auto border = s.array("border");
                if (border.size() != 4) {
                    s.failAt("border", "expected [left, bottom, right, top]");
                }
                // Bounded by both sizes, since a list of the wrong length has been reported but
                // still reaches this loop.
                for (std::size_t i = 0; i < border.size() && i < 4; ++i) {
                    FieldReader b = border[i];
                    const float pixels = b.asNumber();
                    // Written as a negated range so that NaN fails too. The check must precede the
                    // cast, which is undefined for a float outside int's range; a fraction is cut
                    // off, 10.7 giving 10.
                    if (!(pixels >= 0.0f && pixels <= kMaxBorderPixels)) {
                        b.fail("a border must be from 0 to 65536 pixels");
                        break;
                    }
                    sprite.border[i] = static_cast<int>(pixels);
                }
            }
            if (s.has("trim")) {
                // The entry's "w" and "h" are the stored pixels; "trim" places them inside the
                // sprite's whole size.
                FieldReader t = s.object("trim");
                // Takes the stored size before the next lines overwrite it with the whole size.
                // With w 30, h 20 and a trim of x 5, y 2, w 40, h 24, the sprite becomes 40 x 24
                // and 30 x 20 pixels sit at 5, 2. That fits, as 35 <= 40 and 22 <= 24; an x of 12
                // would reach 42 and fail.
                PixelRect stored{t.integer("x"), t.integer("y"), sprite.width, sprite.height};
                sprite.width = t.integer("w");
                sprite.height = t.integer("h");
                // Summed in 64 bits: two large 32-bit values would overflow.
                if (fields.ok() && (stored.x < 0 || stored.y < 0 ||
                                    int64_t{stored.x} + stored.width > sprite.width ||
                                    int64_t{stored.y} + stored.height > sprite.height)) {
                    s.failAt("trim", "stored " + std::to_string(stored.width) + " x " +
                                         std::to_string(stored.height) + " at " +
                                         std::to_string(stored.x) + ", " +
                                         std::to_string(stored.y) + " does not fit " +
                                         std::to_string(sprite.width) + " x " +
                                         std::to_string(sprite.height));
                }
                sprite.trim = stored;
            }
            // Stops before the checks below judge values that were not read properly.
            if (!fields.ok()) {
                break;
            }
            // The page defaults to 0, so an index without pages refuses even a sprite that names
            // none.
            if (sprite.page < 0 || static_cast<std::size_t>(sprite.page) >= index.pages().size()) {
                s.failAt("page", "no such page " + std::to_string(sprite.page));
                break;
            }
            // The stored size needs its own test: a stored width of -5 at x 0 passes the trim
            // check above.
            if (sprite.width < 0 || sprite.height < 0 || sprite.storedWidth() < 0 ||
                sprite.storedHeight() < 0) {
                s.fail("negative size");
                break;
            }
            index.add(name, sprite);
        }
    }
    if (!fields.ok()) {
        return fields.error();
    }
    return index;
}

}  // namespace tovos::platform
