// The SDL renderer. Sections:
//   batching     - vertices of one texture, blend mode and clip, sent with SDL_RenderGeometry
//   atlas        - loading pages and the merged sprite index
//   sprites      - simple, sliced and filled (horizontal, vertical, radial) quads
//   labels       - the label texture cache and its keys
//   frame        - begin, flush, read back, PNG
#include "platform/render/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/sdl/AtlasPages.h"
#include "platform/render/sdl/SdlRendererFactory.h"
#include "platform/render/sdl/StretchCache.h"
#include "platform/text/sdl/FontSet.h"
#include "platform/text/sdl/TextRaster.h"
#include "platform/widgets/Label.h"

namespace tovos::platform {

namespace {

constexpr std::int64_t kLabelIdleFrames = 120;   // a label unseen this long loses its texture
constexpr std::int64_t kStretchIdleFrames = 30;  // a stretched copy unused this long goes

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return SDL_Color{toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

struct CachedLabel {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::int64_t lastUsed = 0;
};

// Where a quad's corners take their texels: u left to right, v top to bottom, normalised.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A convex polygon of a few points, cut down to an axis-aligned rectangle one side at a time.
struct ClipPolygon {
    static constexpr std::size_t kMaxPoints = 8;  // a triangle cut by four sides gains four
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;

    void push(Vec2 p) {
        if (count < static_cast<int>(kMaxPoints)) {
            points[static_cast<std::size_t>(count++)] = p;
        }
    }

    void clipTo(float x0, float y0, float x1, float y1) {
        clipSide([&](Vec2 p) { return p.x - x0; });
        clipSide([&](Vec2 p) { return x1 - p.x; });
        clipSide([&](Vec2 p) { return p.y - y0; });
        clipSide([&](Vec2 p) { return y1 - p.y; });
    }

  private:
    // Keeps the part where inside(p) >= 0.
    template <typename Inside>
    void clipSide(Inside inside) {
        ClipPolygon kept;
        for (int i = 0; i < count; ++i) {
            const Vec2 a = points[static_cast<std::size_t>(i)];
            const Vec2 b = points[static_cast<std::size_t>((i + 1) % count)];
            const float da = inside(a), db = inside(b);
            if (da >= 0) {
                kept.push(a);
            }
            if ((da >= 0) != (db >= 0)) {
                const float t = da / (da - db);
                kept.push({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            }
        }
        *this = kept;
    }
};

}  // namespace

struct SdlRenderer::Impl {
    explicit Impl(SDL_Renderer* r)
        : renderer(r), software(isSoftware(r)), pages(r, software), stretches(r) {
        pages.onDrop([this](SDL_Texture* texture) { stretches.forget(texture); });
        addWhitePage();
    }

    static bool isSoftware(SDL_Renderer* r) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    void addWhitePage() {
        constexpr int kSize = 4;
        SDL_Texture* white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        if (white == nullptr) {
            return;
        }
        const std::vector<std::uint32_t> pixels(kSize * kSize, 0xFFFFFFFFu);
        SDL_UpdateTexture(white, nullptr, pixels.data(), kSize * 4);
        pages.addTexture(white, kSize, kSize);
        atlas.addPage("(white)");
        // The middle texels only, so linear filtering never reaches the edge.
        AtlasSprite sprite;
        sprite.page = 0;
        sprite.x = 1;
        sprite.y = 1;
        sprite.width = 2;
        sprite.height = 2;
        atlas.add(std::string(SdlRenderer::kWhiteSprite), sprite);
    }
    ~Impl() {
        for (auto& [key, label] : labels) {
            SDL_DestroyTexture(label.texture);
        }
    }

    // ---- batching -------------------------------------------------------------------------
    void setState(SDL_Texture* texture, SDL_BlendMode blend, const Rect* clip) {
        const std::optional<SDL_Rect> wanted = clipPixels(clip);
        const bool sameClip = wanted.has_value() == batchClip.has_value() &&
                              (!wanted || SDL_RectEquals(&*wanted, &*batchClip));
        if (texture == batchTexture && blend == batchBlend && sameClip) {
            return;
        }
        flush();
        batchTexture = texture;
        batchBlend = blend;
        if (!sameClip) {
            batchClip = wanted;
            applyClip();
        }
    }

    // Where drawing may reach: the item's clip, and in a partial frame only the changed part.
    std::optional<SDL_Rect> clipPixels(const Rect* clip) const {
        std::optional<SDL_Rect> r;
        if (clip != nullptr) {
            r = pixelRect(*clip);
        }
        if (partPixels) {
            if (r) {
                SDL_Rect both{};
                if (!SDL_IntersectRect(&*r, &*partPixels, &both)) {
                    both = SDL_Rect{partPixels->x, partPixels->y, 0, 0};
                }
                r = both;
            } else {
                r = partPixels;
            }
        }
        return r;
    }

    void applyClip() { SDL_RenderSetClipRect(renderer, batchClip ? &*batchClip : nullptr); }

    void flush() {
        if (indices.empty()) {
            return;
        }
        if (batchTexture != nullptr) {
            SDL_SetTextureBlendMode(batchTexture, batchBlend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, batchBlend);
        }
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        ++stats.drawCalls;
        vertices.clear();
        indices.clear();
    }

    // A screen point (origin bottom-left, y up) as an SDL vertex.
    void vertex(Vec2 screen, SDL_Color color, float u, float v) {
        vertices.push_back(
            SDL_Vertex{SDL_FPoint{screen.x, static_cast<float>(outputHeight) - screen.y}, color,
                       SDL_FPoint{u, v}});
    }

    // The local rectangle's part (fx0..fx1, fy0..fy1 of it, y up) with the same part of uv.
    void quad(const Affine2& toScreen, const Rect& rect, const UvRect& uv, float fx0, float fy0,
              float fx1, float fy1, SDL_Color color) {
        if (fx1 <= fx0 || fy1 <= fy0) {
            return;
        }
        const int base = static_cast<int>(vertices.size());
        auto corner = [&](float fx, float fy) {
            const Vec2 local{rect.x + rect.width * fx, rect.y + rect.height * fy};
            vertex(toScreen.apply(local), color, uv.u0 + (uv.u1 - uv.u0) * fx,
                   uv.v1 + (uv.v0 - uv.v1) * fy);
        };
        if (software && batchTexture != nullptr) {
            if (const std::optional<SDL_Rect> to = copyTarget(toScreen, rect, fx0, fy0, fx1, fy1)) {
                copyRect(*to,
                         UvRect{uv.u0 + (uv.u1 - uv.u0) * fx0, uv.v1 + (uv.v0 - uv.v1) * fy1,
                                uv.u0 + (uv.u1 - uv.u0) * fx1, uv.v1 + (uv.v0 - uv.v1) * fy0},
                         color);
                ++stats.quads;
                return;
            }
        }
        // Top-left, top-right, bottom-right, bottom-left as SDL sees them: the order in which
        // its software renderer recognises a rectangle and blits it, twice as fast as drawing
        // two triangles.
        corner(fx0, fy1);
        corner(fx1, fy1);
        corner(fx1, fy0);
        corner(fx0, fy0);
        if (std::fabs(toScreen.a) < 1e-4f && std::fabs(toScreen.d) < 1e-4f) {
            // A quarter turn keeps the quad axis-aligned but swaps its texture axes; SDL's
            // software renderer turns such triangle pairs into a flipped blit and loses the
            // swap. Four triangles round the centre never look like a rectangle to it.
            corner((fx0 + fx1) / 2, (fy0 + fy1) / 2);
            for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) {
                indices.push_back(base + i);
            }
        } else {
            for (int i : {0, 1, 2, 0, 2, 3}) {
                indices.push_back(base + i);
            }
        }
        ++stats.quads;
    }

    // The pixels the part fx0..fx1, fy0..fy1 of the local rectangle covers when copied upright
    // (corners truncated on their own, in SDL's pixels, y down); none when the transform turns or
    // mirrors it.
    std::optional<SDL_Rect> copyTarget(const Affine2& toScreen, const Rect& rect, float fx0,
                                       float fy0, float fx1, float fy1) const {
        if (std::fabs(toScreen.b) >= 1e-4f || std::fabs(toScreen.c) >= 1e-4f ||
            toScreen.a <= 0.0f || toScreen.d <= 0.0f) {
            return std::nullopt;
        }
        const auto at = [&](float fx, float fy) {
            const Vec2 p = toScreen.apply({rect.x + rect.width * fx, rect.y + rect.height * fy});
            return Vec2{p.x, static_cast<float>(outputHeight) - p.y};
        };
        const Vec2 topLeft = at(fx0, fy1), bottomRight = at(fx1, fy0);
        return SDL_Rect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y),
                        static_cast<int>(bottomRight.x - topLeft.x),
                        static_cast<int>(bottomRight.y - topLeft.y)};
    }

    // An upright rectangle of the batch's texture, at `to`, copied as
    // SDL's software renderer copies one: place, size and texels truncated to whole pixels. At
    // another size than its texels it is copied one to one from its kept stretched copy, which
    // are the pixels SDL would draw, and the only ones under a clip (a partial frame's or the
    // item's): SDL would stretch just the part it keeps. Unclipped stretches seen once are left
    // to SDL, so that a sprite changing size every frame costs no more than before.
    void copyRect(const SDL_Rect& to, const UvRect& uv, SDL_Color color) {
        flush();
        int tw = 0, th = 0;
        SDL_QueryTexture(batchTexture, nullptr, nullptr, &tw, &th);
        SDL_Rect from{static_cast<int>(uv.u0 * static_cast<float>(tw)),
                      static_cast<int>(uv.v0 * static_cast<float>(th)), 0, 0};
        from.w = static_cast<int>(uv.u1 * static_cast<float>(tw) - static_cast<float>(from.x));
        from.h = static_cast<int>(uv.v1 * static_cast<float>(th) - static_cast<float>(from.y));
        if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) {
            return;
        }
        SDL_Texture* texture = batchTexture;
        if (from.w != to.w || from.h != to.h) {
            const StretchCache::Stretched stretched =
                stretches.find(batchTexture, from, to.w, to.h, frame, batchClip.has_value());
            if (stretched.made) {
                applyClip();
            }
            if (stretched.texture != nullptr) {
                texture = stretched.texture;
                from = SDL_Rect{0, 0, to.w, to.h};
            }
        }
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_SetTextureBlendMode(texture, batchBlend);
        SDL_RenderCopy(renderer, texture, &from, &to);
        ++stats.drawCalls;
    }

    // ---- atlas ----------------------------------------------------------------------------
    Status loadAtlas(const std::filesystem::path& indexFile) {
        std::ifstream in(indexFile, std::ios::binary);
        if (!in) {
            return Error{"atlas index " + indexFile.string() + " cannot be read"};
        }
        std::stringstream text;
        text << in.rdbuf();
        Result<AtlasIndex> parsed = AtlasIndex::parse(indexFile.string(), text.str());
        if (!parsed.ok()) {
            return parsed.error();
        }
        // Pages are decoded when a sprite on them is first drawn: a screen waits only for the
        // pages it shows. Their sizes come from the PNG headers now.
        std::vector<std::filesystem::path> files;
        std::vector<std::pair<int, int>> sizes;
        for (const std::string& page : parsed.value().pages()) {
            const std::filesystem::path file = indexFile.parent_path() / page;
            const std::optional<std::pair<int, int>> size =
                isPlainPageName(page) ? pngSize(file) : std::nullopt;
            if (!size) {
                return Error{indexFile.string() + ": page \"" + page +
                             "\" cannot be loaded (not a readable PNG beside the index)"};
            }
            files.push_back(file);
            sizes.push_back(*size);
        }
        const int offset = pages.count();
        for (std::size_t i = 0; i < files.size(); ++i) {
            pages.addFile(files[i], sizes[i].first, sizes[i].second);
            atlas.addPage(parsed.value().pages()[i]);
        }
        // The index answers by name only, so the names come from the document itself.
        const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
        for (const auto& [name, value] : document["sprites"].items()) {
            if (const AtlasSprite* sprite = parsed.value().find(name)) {
                AtlasSprite moved = *sprite;
                moved.page += offset;
                atlas.add(name, moved);
                pages.addSprite(moved);
                names.insert(std::lower_bound(names.begin(), names.end(), name), name);
                names.erase(std::unique(names.begin(), names.end()), names.end());
            }
        }
        return {};
    }

    // The width and height in a PNG file's header; none when the file is no PNG.
    static std::optional<std::pair<int, int>> pngSize(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        unsigned char head[24] = {};
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) {
            return std::nullopt;
        }
        constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (!std::equal(std::begin(kSignature), std::end(kSignature), head) ||
            std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR") {
            return std::nullopt;
        }
        const auto word = [&](int at) {
            return (static_cast<std::uint32_t>(head[at]) << 24) |
                   (static_cast<std::uint32_t>(head[at + 1]) << 16) |
                   (static_cast<std::uint32_t>(head[at + 2]) << 8) | head[at + 3];
        };
        const std::uint32_t w = word(16), h = word(20);
        if (w == 0 || h == 0 || w > 16384 || h > 16384) {
            return std::nullopt;
        }
        return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
    }

    // A page is a file beside its index, never a path out of the atlas folder.
    static bool isPlainPageName(std::string_view page) {
        return !page.empty() && page.find('/') == std::string_view::npos &&
               page.find('\\') == std::string_view::npos && page != "." && page != "..";
    }

    const AtlasSprite* sprite(std::string_view name) {
        const AtlasSprite* found = atlas.find(name);
        if (found == nullptr && !name.empty() && reportedSprites.emplace(name).second) {
            logWarning("No sprite named \"" + std::string(name) + "\" in the atlas");
        }
        return found;
    }

    // Where a sprite's stored texels lie: the part of the whole sprite they cover, in fractions
    // of it (x right, y up), and their place on the page. Packing may have cut transparent
    // margins away, so the part can be smaller than the whole.
    struct SpriteTexels {
        float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;
        UvRect uv;
        bool trimmed = false;

        // Texture coordinates of a point of the whole sprite, in fractions.
        float u(float fx) const { return uv.u0 + (uv.u1 - uv.u0) * (fx - fx0) / (fx1 - fx0); }
        float v(float fy) const { return uv.v1 + (uv.v0 - uv.v1) * (fy - fy0) / (fy1 - fy0); }
    };

    static SpriteTexels texelsOf(const AtlasSprite& s, const AtlasPages::Texels& stored) {
        const float pw = static_cast<float>(stored.width), ph = static_cast<float>(stored.height);
        // SDL's software renderer turns a rectangle's texture coordinates back into whole
        // texels by truncating, so 1/24 * 24 can come back as 0: a hair's nudge into the texel
        // keeps every edge on the texel it names.
        constexpr float kNudge = 1.0f / 512.0f;
        SpriteTexels t;
        const float x = static_cast<float>(stored.x), y = static_cast<float>(stored.y);
        t.uv = {(x + kNudge) / pw, (y + kNudge) / ph,
                std::min(1.0f, (x + static_cast<float>(s.storedWidth()) + kNudge) / pw),
                std::min(1.0f, (y + static_cast<float>(s.storedHeight()) + kNudge) / ph)};
        if (s.trim) {
            const float fw = static_cast<float>(s.width), fh = static_cast<float>(s.height);
            t.trimmed = true;
            t.fx0 = static_cast<float>(s.trim->x) / fw;
            t.fx1 = static_cast<float>(s.trim->x + s.trim->width) / fw;
            t.fy0 = 1.0f - static_cast<float>(s.trim->y + s.trim->height) / fh;
            t.fy1 = 1.0f - static_cast<float>(s.trim->y) / fh;
        }
        return t;
    }

    // ---- sprites --------------------------------------------------------------------------
    static SDL_BlendMode blendFor(std::string_view spriteName) {
        // Glow overlays are named "<sprite>Additive" and add light rather than cover.
        return spriteName.ends_with("Additive") ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    }

    // Whether drawing the item can change a pixel. Fully transparent items (faded out, or
    // pooled particles waiting for use; both blend modes leave the frame as it is for a source
    // alpha of 0) and items off the screen or outside their clip are left out.
    bool showsAnything(const DrawItem& item) const {
        return showsAnything(item, item.screenRect, area);
    }

    // Whether an item whose pixels lie within the bounds may change a pixel of the part.
    bool showsAnything(const DrawItem& item, const Rect& b, const std::optional<Rect>& part) const {
        if (toByte(item.color.a) == 0) {
            return false;
        }
        Rect visible{0, 0, static_cast<float>(outputWidth), static_cast<float>(outputHeight)};
        if (item.clipped) {
            visible = visible.intersect(item.clip);
        }
        if (part) {
            visible = visible.intersect(*part);
        }
        // An item without screen bounds (drawn by hand rather than from a scene) is kept.
        return !visible.empty() &&
               (b.empty() || (b.x <= visible.right() && b.right() >= visible.x &&
                              b.y <= visible.top() && b.top() >= visible.y));
    }

    void drawSprite(const DrawItem& item) {
        // Most items of a partial frame lie outside its part: they are not even looked up.
        if (!showsAnything(item)) {
            return;
        }
        const AtlasSprite* s = sprite(item.spriteName);
        if (s == nullptr || s->width <= 0 || s->height <= 0 || s->storedWidth() <= 0 ||
            s->storedHeight() <= 0) {
            return;
        }
        // A large sprite drawn whole and upright (a screen's background) may be kept at the
        // size it is shown at, so the pixel size its copy will have goes with it.
        std::optional<SDL_Rect> shown;
        if (software && item.spriteType == SpriteType::Simple) {
            const Rect part = storedPart(item.localRect, texelsOf(*s, {}), 0, 0, 1, 1);
            shown = copyTarget(item.transform, part, 0, 0, 1, 1);
        }
        const AtlasPages::Texels stored = pages.find(
            *s, frameMs, shown ? std::optional<SDL_Point>({shown->w, shown->h}) : std::nullopt);
        if (stored.texture == nullptr) {
            return;
        }
        SDL_BlendMode blend = blendFor(item.spriteName);
        if (stored.opaque && blend == SDL_BLENDMODE_BLEND && toByte(item.color.a) == 255) {
            // Opaque texels blended at full alpha replace what is below: a plain copy, which
            // the software renderer does many times faster (a screen's background).
            blend = SDL_BLENDMODE_NONE;
        }
        setState(stored.texture, blend, item.clipped ? &item.clip : nullptr);
        const SpriteTexels texels = texelsOf(*s, stored);
        const SDL_Color color = toSdl(item.color);
        switch (item.spriteType) {
            case SpriteType::Simple:
                spriteQuad(item.transform, item.localRect, texels, 0, 0, 1, 1, color);
                break;
            case SpriteType::Sliced:
                drawSliced(item, *s, texels, color);
                break;
            case SpriteType::Filled:
                drawFilled(item, texels, color);
                break;
        }
    }

    // Where the stored texels of the part sx0..sx1, sy0..sy1 of the sprite land in the local
    // rectangle `cell` that part is drawn over.
    static Rect storedPart(const Rect& cell, const SpriteTexels& t, float sx0, float sy0, float sx1,
                           float sy1) {
        const float cx0 = std::max(sx0, t.fx0), cx1 = std::min(sx1, t.fx1);
        const float cy0 = std::max(sy0, t.fy0), cy1 = std::min(sy1, t.fy1);
        auto localX = [&](float f) { return cell.x + cell.width * (f - sx0) / (sx1 - sx0); };
        auto localY = [&](float f) { return cell.y + cell.height * (f - sy0) / (sy1 - sy0); };
        return {localX(cx0), localY(cy0), localX(cx1) - localX(cx0), localY(cy1) - localY(cy0)};
    }

    // The part sx0..sx1, sy0..sy1 of the whole sprite (fractions, y up) drawn over the local
    // rectangle `cell`; only where it has stored texels, so a trimmed sprite draws exactly the
    // pixels the untrimmed one would show.
    void spriteQuad(const Affine2& toScreen, const Rect& cell, const SpriteTexels& t, float sx0,
                    float sy0, float sx1, float sy1, SDL_Color color, bool onWholePixels = false) {
        if (sx1 <= sx0 || sy1 <= sy0) {
            return;
        }
        const float cx0 = std::max(sx0, t.fx0), cx1 = std::min(sx1, t.fx1);
        const float cy0 = std::max(sy0, t.fy0), cy1 = std::min(sy1, t.fy1);
        if (cx1 <= cx0 || cy1 <= cy0) {
            return;
        }
        Rect local = storedPart(cell, t, sx0, sy0, sx1, sy1);
        if (onWholePixels) {
            local = alignedToPixels(toScreen, local);
        }
        quad(toScreen, local, UvRect{t.u(cx0), t.v(cy1), t.u(cx1), t.v(cy0)}, 0, 0, 1, 1, color);
    }

    // The software renderer blits an unturned quad on whole pixels, truncating its place and
    // its size on their own, so the parts of a sliced sprite meeting between pixels (or on one,
    // give or take a rounding error) can leave a column or row uncovered. Each edge moves to the
    // nearest whole pixel, the part reaching a quarter pixel past its start and half a pixel
    // past its end in the renderer's (y down) pixels: truncated, neighbours then tile exactly.
    static Rect alignedToPixels(const Affine2& toScreen, const Rect& local) {
        if (std::fabs(toScreen.b) > 1e-4f || std::fabs(toScreen.c) > 1e-4f || toScreen.a < 1e-4f ||
            toScreen.d < 1e-4f) {
            return local;
        }
        const float x0 = std::round(toScreen.a * local.x + toScreen.tx) + 0.25f;
        const float x1 = std::round(toScreen.a * local.right() + toScreen.tx) + 0.5f;
        // y is up here: the part's top is its start on the renderer's pixels.
        const float y0 = std::round(toScreen.d * local.y + toScreen.ty) - 0.5f;
        const float y1 = std::round(toScreen.d * local.top() + toScreen.ty) - 0.25f;
        const float lx0 = (x0 - toScreen.tx) / toScreen.a;
        const float ly0 = (y0 - toScreen.ty) / toScreen.d;
        return {lx0, ly0, (x1 - toScreen.tx) / toScreen.a - lx0,
                (y1 - toScreen.ty) / toScreen.d - ly0};
    }

    void drawSliced(const DrawItem& item, const AtlasSprite& s, const SpriteTexels& texels,
                    SDL_Color color) {
        const Rect& r = item.localRect;
        // Borders in the sprite's pixels stand for as many local units, shrunk when the
        // rectangle is too small to hold both.
        float left = static_cast<float>(s.border[0]);
        float bottom = static_cast<float>(s.border[1]);
        float right = static_cast<float>(s.border[2]);
        float top = static_cast<float>(s.border[3]);
        const float sx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
        const float sy =
            bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
        const float xs[4] = {0, left * sx / r.width, 1 - right * sx / r.width, 1};
        const float ys[4] = {0, bottom * sy / r.height, 1 - top * sy / r.height, 1};
        const float us[4] = {0, left / static_cast<float>(s.width),
                             1 - right / static_cast<float>(s.width), 1};
        const float vs[4] = {0, bottom / static_cast<float>(s.height),
                             1 - top / static_cast<float>(s.height), 1};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) {
                    continue;
                }
                const Rect cell{r.x + r.width * xs[i], r.y + r.height * ys[j],
                                r.width * (xs[i + 1] - xs[i]), r.height * (ys[j + 1] - ys[j])};
                spriteQuad(item.transform, cell, texels, us[i], vs[j], us[i + 1], vs[j + 1], color,
                           true);
            }
        }
    }

    void drawFilled(const DrawItem& item, const SpriteTexels& texels, SDL_Color color) {
        const float amount = std::clamp(item.fillAmount, 0.0f, 1.0f);
        const Rect& r = item.localRect;
        // The filled part of the rectangle shows the same part of the sprite.
        auto part = [&](float fx0, float fy0, float fx1, float fy1) {
            const Rect cell{r.x + r.width * fx0, r.y + r.height * fy0, r.width * (fx1 - fx0),
                            r.height * (fy1 - fy0)};
            spriteQuad(item.transform, cell, texels, fx0, fy0, fx1, fy1, color);
        };
        switch (item.fillDirection) {
            case FillDirection::Horizontal:
                if (item.invertFill) {
                    part(1 - amount, 0, 1, 1);
                } else {
                    part(0, 0, amount, 1);
                }
                break;
            case FillDirection::Vertical:
                if (item.invertFill) {
                    part(0, 1 - amount, 1, 1);
                } else {
                    part(0, 0, 1, amount);
                }
                break;
            case FillDirection::Radial360:
                drawRadial(item, texels, color, amount);
                break;
        }
    }

    // A fan from the centre, sweeping clockwise from the top (counter-clockwise when inverted).
    void drawRadial(const DrawItem& item, const SpriteTexels& texels, SDL_Color color,
                    float amount) {
        if (amount >= 1.0f) {
            spriteQuad(item.transform, item.localRect, texels, 0, 0, 1, 1, color);
            return;
        }
        const float side = item.invertFill ? -1.0f : 1.0f;
        auto edgePoint = [&](float degrees) {
            const float radians = degrees * 3.14159265358979f / 180.0f;
            const float dx = side * std::sin(radians);
            const float dy = std::cos(radians);
            const float reach = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            return Vec2{0.5f + dx * reach, 0.5f + dy * reach};
        };
        const float end = amount * 360.0f;
        radialPoints.clear();
        radialPoints.push_back(edgePoint(0.0f));
        for (float corner = 45.0f; corner < end; corner += 90.0f) {
            radialPoints.push_back(edgePoint(corner));
        }
        radialPoints.push_back(edgePoint(end));
        const Rect& r = item.localRect;
        auto emit = [&](Vec2 f) {
            vertex(item.transform.apply({r.x + r.width * f.x, r.y + r.height * f.y}), color,
                   texels.u(f.x), texels.v(f.y));
        };
        const Vec2 centre{0.5f, 0.5f};
        if (!texels.trimmed) {
            const int first = static_cast<int>(vertices.size());
            emit(centre);
            for (const Vec2& p : radialPoints) {
                emit(p);
            }
            for (std::size_t i = 0; i + 1 < radialPoints.size(); ++i) {
                indices.push_back(first);
                indices.push_back(first + 1 + static_cast<int>(i));
                indices.push_back(first + 2 + static_cast<int>(i));
            }
            ++stats.quads;
            return;
        }
        // Each slice of the fan cut to the stored texels: a convex polygon, drawn as a fan.
        for (std::size_t i = 0; i + 1 < radialPoints.size(); ++i) {
            ClipPolygon polygon;
            polygon.push(centre);
            polygon.push(radialPoints[i]);
            polygon.push(radialPoints[i + 1]);
            polygon.clipTo(texels.fx0, texels.fy0, texels.fx1, texels.fy1);
            if (polygon.count < 3) {
                continue;
            }
            const int first = static_cast<int>(vertices.size());
            for (int k = 0; k < polygon.count; ++k) {
                emit(polygon.points[static_cast<std::size_t>(k)]);
            }
            for (int k = 1; k + 1 < polygon.count; ++k) {
                indices.push_back(first);
                indices.push_back(first + k);
                indices.push_back(first + k + 1);
            }
        }
        ++stats.quads;
    }

    // ---- labels ---------------------------------------------------------------------------
    // A label's rectangle in screen pixels; {0, 0} when its text keeps its authored size and
    // so never needs the room measured.
    struct PixelBox {
        long width = 0;
        long height = 0;
    };

    void buildLabelKey(const DrawItem& item, int pixelSize, int wrapPixels, PixelBox box) {
        const Label& label = *item.label;
        labelKey.clear();
        auto addNumber = [&](long value) {
            labelKey += std::to_string(value);
            labelKey += '|';
        };
        addNumber(pixelSize);
        addNumber(wrapPixels);
        addNumber(box.width);
        addNumber(box.height);
        addNumber(static_cast<long>(label.alignment()));
        addNumber(static_cast<long>(label.effect()));
        const SDL_Color effect = toSdl(label.effectColor());
        const SDL_Color tint = toSdl(item.color);
        for (std::uint8_t byte : {effect.r, effect.g, effect.b, effect.a, tint.r, tint.g, tint.b}) {
            labelKey += static_cast<char>(byte);
        }
        addNumber(std::lround(label.effectDistance().x * 16));
        addNumber(std::lround(label.effectDistance().y * 16));
        for (const TextRun& run : item.runs) {
            const SDL_Color c = toSdl(run.color);
            for (std::uint8_t byte : {c.r, c.g, c.b, c.a}) {
                labelKey += static_cast<char>(byte);
            }
            addNumber(static_cast<long>(run.text.size()));
            labelKey += run.text;
        }
    }

    const CachedLabel* labelTexture(const DrawItem& item, float scaleX, float pixelScale) {
        const Label& label = *item.label;
        const auto pixelsOf = [&](float scale) {
            return std::max(1, static_cast<int>(std::lround(static_cast<float>(label.fontSize()) *
                                                            scale * pixelScale)));
        };
        const int authoredPixels = pixelsOf(1.0f);
        const int askedPixels = std::max(authoredPixels, pixelsOf(item.textScale));
        const int wrapPixels = static_cast<int>(std::lround(label.wrapWidth() * pixelScale));
        PixelBox box;
        if (askedPixels > authoredPixels) {
            box = {std::lround(item.localRect.width * scaleX),
                   std::lround(item.localRect.height * pixelScale)};
        }
        buildLabelKey(item, askedPixels, wrapPixels, box);
        if (const auto it = labels.find(std::string_view(labelKey)); it != labels.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        if (!fontsReady()) {
            return nullptr;
        }
        const Color tint = item.color;
        pieces.clear();
        for (const TextRun& run : item.runs) {
            const Color c = run.color * Color{tint.r, tint.g, tint.b, 1.0f};
            pieces.push_back(
                TextPiece{run.text, {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}});
        }
        TextStyle style;
        style.pixelSize = askedPixels;
        style.wrapPixels = wrapPixels;
        style.align = label.alignment() == TextAlignment::Left    ? TextAlign::Left
                      : label.alignment() == TextAlignment::Right ? TextAlign::Right
                                                                  : TextAlign::Center;
        style.effect = label.effect() == TextEffect::Outline  ? TextOutlineKind::Outline
                       : label.effect() == TextEffect::Shadow ? TextOutlineKind::Shadow
                                                              : TextOutlineKind::None;
        const SDL_Color effect = toSdl(label.effectColor());
        style.effectColor = {effect.r, effect.g, effect.b, effect.a};
        const Vec2 distance = label.effectDistance();
        style.shadowX = static_cast<int>(std::lround(distance.x * pixelScale));
        style.shadowY = static_cast<int>(std::lround(distance.y * pixelScale));
        style.outline = std::max(
            1, static_cast<int>(std::lround(std::max(distance.x, distance.y) * pixelScale)));
        if (askedPixels > authoredPixels) {
            // Grown text gives back what its label has no room for, never below the authored size.
            style.pixelSize =
                fitPixelSize(*fonts, pieces, style, authoredPixels, static_cast<int>(box.width),
                             static_cast<int>(box.height));
        }
        SDL_Surface* surface = renderText(*fonts, pieces, style);
        ++stats.labelRasters;
        CachedLabel entry;
        entry.lastUsed = frame;
        if (surface != nullptr) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture != nullptr) {
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            }
        }
        return &labels.emplace(labelKey, entry).first->second;
    }

    bool fontsReady() {
        if (!fonts && !fontsFailed) {
            Result<FontSet> found = FontSet::create();
            if (found.ok()) {
                fonts.emplace(std::move(found).value());
            } else {
                fontsFailed = true;
                logError("Labels cannot be drawn: " + found.error().message);
            }
        }
        return fonts.has_value();
    }

    // Where a label's texture goes: its rectangle in the label's local units and the transform
    // that puts it on screen.
    struct LabelPlacement {
        const CachedLabel* cached = nullptr;
        Affine2 toScreen;
        Rect rect;
    };

    std::optional<LabelPlacement> placeLabel(const DrawItem& item) {
        const Affine2& t = item.transform;
        const float scaleX = std::hypot(t.a, t.b);
        const float scaleY = std::hypot(t.c, t.d);
        if (scaleX <= 0.0f || scaleY <= 0.0f) {
            return std::nullopt;
        }
        const CachedLabel* cached = labelTexture(item, scaleX, scaleY);
        if (cached == nullptr || cached->texture == nullptr) {
            return std::nullopt;
        }
        // The texture's pixels are screen pixels: its size in local units follows the scale.
        const float width = static_cast<float>(cached->width) / scaleX;
        const float height = static_cast<float>(cached->height) / scaleY;
        const Rect& r = item.localRect;
        const TextAlignment align = item.label->alignment();
        const float x = align == TextAlignment::Left    ? r.x
                        : align == TextAlignment::Right ? r.right() - width
                                                        : r.x + (r.width - width) / 2;
        const float y = r.y + (r.height - height) / 2;
        Affine2 toScreen = t;
        // Unrotated text lands on whole pixels, one texel per pixel, so it stays sharp.
        if (std::fabs(t.b) < 1e-4f && std::fabs(t.c) < 1e-4f) {
            const Vec2 corner = t.apply({x, y + height});
            toScreen.tx += std::round(corner.x) - corner.x;
            toScreen.ty += std::round(corner.y) - corner.y;
        }
        return LabelPlacement{cached, toScreen, Rect{x, y, width, height}};
    }

    void drawLabel(const DrawItem& item) {
        if (!showsAnything(item) && !reachesIntoPart(item)) {
            return;
        }
        const std::optional<LabelPlacement> placed = placeLabel(item);
        if (!placed) {
            return;
        }
        const SDL_Color alpha{255, 255, 255, toByte(item.color.a)};
        setState(placed->cached->texture, SDL_BLENDMODE_BLEND, item.clipped ? &item.clip : nullptr);
        quad(placed->toScreen, placed->rect, UvRect{}, 0, 0, 1, 1, alpha);
    }

    // Text may reach outside its label's rectangle: a label shown on this frame whose
    // rectangle misses the part redrawn may still have text in it.
    bool reachesIntoPart(const DrawItem& item) {
        if (!area || !showsAnything(item, item.screenRect, std::nullopt)) {
            return false;
        }
        const std::optional<LabelPlacement> placed = placeLabel(item);
        return placed && showsAnything(item, boundsOf(*placed), area);
    }

    // The screen pixels the label's text covers as drawLabel draws it, its clip applied; empty
    // when it draws nothing.
    Rect labelBounds(const DrawItem& item) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        outputWidth = w;
        outputHeight = h;
        // Like drawLabel: a label whose rectangle is not on screen is not drawn at all.
        if (item.label == nullptr || !showsAnything(item, item.screenRect, std::nullopt)) {
            return {};
        }
        const std::optional<LabelPlacement> placed = placeLabel(item);
        if (!placed) {
            return {};
        }
        const Rect bounds = boundsOf(*placed);
        return item.clipped ? bounds.intersect(item.clip) : bounds;
    }

    static Rect boundsOf(const LabelPlacement& placed) {
        const Rect& r = placed.rect;
        float left = 0, right = 0, bottom = 0, top = 0;
        bool firstCorner = true;
        for (const Vec2 local :
             {Vec2{r.x, r.y}, Vec2{r.right(), r.y}, Vec2{r.x, r.top()}, Vec2{r.right(), r.top()}}) {
            const Vec2 p = placed.toScreen.apply(local);
            left = firstCorner ? p.x : std::min(left, p.x);
            right = firstCorner ? p.x : std::max(right, p.x);
            bottom = firstCorner ? p.y : std::min(bottom, p.y);
            top = firstCorner ? p.y : std::max(top, p.y);
            firstCorner = false;
        }
        return Rect{left, bottom, right - left, top - bottom};
    }

    void dropIdleLabels() {
        if (frame % 60 != 0) {
            return;
        }
        for (auto it = labels.begin(); it != labels.end();) {
            if (frame - it->second.lastUsed > kLabelIdleFrames) {
                stretches.forget(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
                it = labels.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- frame ----------------------------------------------------------------------------
    // True when it let art go or packed some. Packing a few sprites a frame keeps any frame
    // from paying for all of them.
    bool tidy() {
        frameMs = clock ? clock() : SDL_GetTicks64();
        const bool dropped = pages.trim(frameMs);
        return pages.packIdle(frameMs) || dropped;
    }

    // A partial frame clears and draws only its part, every item through a clip to it: copies are
    // one to one and triangles are filled pixel by pixel, so the part gets the pixels of a whole
    // frame.
    void beginFrame(Color clear, std::optional<Rect> part) {
        flush();
        ++frame;
        stats.drawCalls = 0;
        stats.quads = 0;
        dropIdleLabels();
        stretches.trim(frame, kStretchIdleFrames);
        tidy();
        stats.stretchedCopies = stretches.size();
        stats.stretchedPixels = stretches.pixels();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        outputWidth = w;
        outputHeight = h;
        // Stretched copies may hold twice the screen's pixels between frames.
        stretches.setBudget(2 * static_cast<std::size_t>(std::max(w, 1)) *
                            static_cast<std::size_t>(std::max(h, 1)));
        batchTexture = nullptr;
        const SDL_Color c = toSdl(clear);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        area = part;
        partPixels.reset();
        batchClip.reset();
        if (!area) {
            applyClip();
            SDL_RenderClear(renderer);
            return;
        }
        const Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
        const Rect inside = area->intersect(screen);
        partPixels = inside.empty() ? SDL_Rect{0, 0, 0, 0} : pixelRect(inside);
        batchClip = partPixels;
        applyClip();
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &*partPixels);
    }

    // A rectangle of screen pixels (y up) as SDL's (y down), widened to whole pixels.
    SDL_Rect pixelRect(const Rect& rect) const {
        const float top = static_cast<float>(outputHeight) - rect.top();
        return SDL_Rect{static_cast<int>(std::floor(rect.x)), static_cast<int>(std::floor(top)),
                        static_cast<int>(std::ceil(rect.width)),
                        static_cast<int>(std::ceil(rect.height))};
    }

    SDL_Renderer* renderer;
    bool software;  // SDL's software renderer: sprites are cut out, rectangles copied
    AtlasPages pages;
    AtlasIndex atlas;
    std::vector<std::string> names;
    std::set<std::string, std::less<>> reportedSprites;
    std::optional<FontSet> fonts;
    bool fontsFailed = false;
    std::unordered_map<std::string, CachedLabel, StringHash, std::equal_to<>> labels;
    std::string labelKey;
    std::vector<TextPiece> pieces;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Vec2> radialPoints;
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    std::optional<SDL_Rect> batchClip;  // the clip rectangle set on the renderer
    std::optional<Rect> area;  // the part of the screen this frame redraws; empty: all of it
    std::optional<SDL_Rect> partPixels;  // that part in SDL's pixels, cut to the screen
    StretchCache stretches;
    std::function<std::uint64_t()> clock;  // milliseconds; SDL's ticks when empty
    std::uint64_t frameMs = 0;             // the clock at the start of the frame
    int outputWidth = 1;
    int outputHeight = 1;
    std::int64_t frame = 0;
    RenderStats stats;
};

std::unique_ptr<SdlRenderer> makeSdlRenderer(SDL_Renderer* renderer) {
    return std::make_unique<SdlRenderer>(std::make_unique<SdlRenderer::Impl>(renderer));
}

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    m_impl->outputWidth = w;
    m_impl->outputHeight = h;
}
SdlRenderer::~SdlRenderer() = default;

Status SdlRenderer::loadAtlas(const std::filesystem::path& indexFile) {
    return m_impl->loadAtlas(indexFile);
}

const AtlasIndex& SdlRenderer::atlas() const {
    return m_impl->atlas;
}

const std::vector<std::string>& SdlRenderer::spriteNames() const {
    return m_impl->names;
}

void SdlRenderer::setPageSource(PageSource source) {
    m_impl->pages.setSource(std::move(source));
}

void SdlRenderer::beginFrame(Color clear, std::optional<Rect> area) {
    m_impl->beginFrame(clear, area);
}

void SdlRenderer::setClock(std::function<std::uint64_t()> milliseconds) {
    m_impl->clock = std::move(milliseconds);
}

void SdlRenderer::setArtScale(float pixelsPerTexel) {
    m_impl->pages.setShownScale(pixelsPerTexel);
}

SdlRenderer::Tidied SdlRenderer::tidy() {
    Tidied tidied;
    tidied.freed = m_impl->tidy();
    tidied.artChanged = m_impl->pages.recutOnePage();
    tidied.freed = tidied.freed || tidied.artChanged;
    return tidied;
}

void SdlRenderer::render(const DrawList& list) {
    drawItems(list.items());
}

void SdlRenderer::drawItems(std::span<const DrawItem> items) {
    const auto draw = [this](const DrawItem& item) {
        if (item.kind == DrawKind::Sprite) {
            m_impl->drawSprite(item);
        } else if (item.label != nullptr) {
            m_impl->drawLabel(item);
        }
    };
    for (const DrawItem& item : items) {
        draw(item);
    }
}

Rect SdlRenderer::labelBounds(const DrawItem& item) {
    return m_impl->labelBounds(item);
}

void SdlRenderer::flush() {
    m_impl->flush();
    m_impl->stats.cachedLabels = m_impl->labels.size();
    m_impl->stats.pagesLoaded = m_impl->pages.decodes();
    m_impl->stats.stretchedCopies = m_impl->stretches.size();
    m_impl->stats.stretchedPixels = m_impl->stretches.pixels();
    m_impl->stats.packedBytes = m_impl->pages.packedBytes();
    SDL_RenderFlush(m_impl->renderer);
}

ScreenSize SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return {w, h};
}

std::vector<std::uint32_t> SdlRenderer::readPixels() {
    flush();
    const ScreenSize size = outputSize();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) *
                                      static_cast<std::size_t>(size.height));
    if (pixels.empty() || SDL_RenderReadPixels(m_impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                               pixels.data(), size.width * 4) != 0) {
        return {};
    }
    return pixels;
}

Status SdlRenderer::savePng(const std::filesystem::path& file) {
    std::vector<std::uint32_t> pixels = readPixels();
    const ScreenSize size = outputSize();
    if (pixels.empty()) {
        return Error{std::string("the frame cannot be read back: ") + SDL_GetError()};
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), size.width, size.height, 32, size.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return Error{SDL_GetError()};
    }
    const int saved = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0) {
        return Error{std::string("cannot write ") + file.string() + ": " + IMG_GetError()};
    }
    return {};
}

const RenderStats& SdlRenderer::stats() const {
    return m_impl->stats;
}

}  // namespace tovos::platform
