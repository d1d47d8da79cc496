/*
 * Serves a sprite's texels to a renderer, decoding pages on demand and, in cut mode, keeping
 * sprites as textures of their own. Pages are registered first and sprites after them, because a
 * sprite is filed under its page's index. Drawing goes through find(), which returns a whole-page
 * texture or a cut, unpacking it or cutting it anew when needed. trim() and packIdle() later shed
 * cuts by the times stamped on them, and recutOnePage() redoes those made at an old scale. All of
 * them change one map of cuts without a lock, so they belong on one thread.
 */
#include "platform/render/sdl/AtlasPages.h"

#include <SDL_image.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace tovos::platform {

namespace {

constexpr std::uint64_t kLargeSpriteKeepMs = 60'000;    // a large sprite unused this long goes
constexpr std::size_t kLargeSpritePixels = 256 * 1024;  // a screen's background, not a button
constexpr float kSmallestShownScale = 1.0f / 8.0f;      // below it a sprite keeps too little
constexpr std::uint64_t kPackAfterMs = 5'000;           // a small sprite unused this long packs
// A sprite not drawn since its page was cut (a screen never needs all of its page) packs sooner,
// while the frames after the decode are still busy anyway.
constexpr std::uint64_t kPackUndrawnAfterMs = 1'000;
// Texels packed in one call at most (well under a millisecond), and at least one sprite.
constexpr std::size_t kPackTexelsPerCall = 64 * 1024;

// Sprites with the same place and stored size on a page share one cut, whatever their names. The
// order matters: other methods read the page from key[0] and the size from key[3] and key[4].
std::array<int, 5> cutKey(const AtlasSprite& s) {
    return {s.page, s.x, s.y, s.storedWidth(), s.storedHeight()};
}

// 512 x 512 is exactly the limit and counts as large; 512 x 511 does not. Negative sides become 0
// first, as they would turn into huge numbers when cast to size_t.
bool isLarge(int width, int height) {
    return static_cast<std::size_t>(std::max(width, 0)) *
               static_cast<std::size_t>(std::max(height, 0)) >=
           kLargeSpritePixels;
}

// Whether every pixel of the part of the 32-bit surface has full alpha.
bool isOpaque(const SDL_Surface* surface, int x, int y, int w, int h) {
    const Uint32 mask = surface->format->Amask;
    // A format without alpha bits cannot be transparent, so there is nothing to scan.
    if (mask == 0) {
        return true;
    }
    for (int row = y; row < y + h; ++row) {
        // The pitch counts bytes and may exceed the row's pixels, so the row is stepped in bytes,
        // and x is added only after the cast to whole pixels.
        const auto* line =
            reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                            row * surface->pitch) +
            x;
        for (int i = 0; i < w; ++i) {
            if ((line[i] & mask) != mask) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

AtlasPages::AtlasPages(SDL_Renderer* renderer, bool cutSprites)
    : m_renderer(renderer), m_cutSprites(cutSprites) {}

// Has to run while the SDL renderer still exists, since destroying that takes its textures along.
// The onDrop listener is not told of these textures.
AtlasPages::~AtlasPages() {
    for (auto& [key, cut] : m_cuts) {
        if (cut.texture != nullptr) {
            SDL_DestroyTexture(cut.texture);
        }
    }
    for (Page& page : m_pages) {
        if (page.texture != nullptr) {
            SDL_DestroyTexture(page.texture);
        }
    }
}

void AtlasPages::addFile(std::filesystem::path file, int width, int height) {
    m_pages.push_back(Page{std::move(file), width, height, nullptr, {}});
}

// The texture is handed over: the destructor destroys it. With no file to decode from, the page
// lives only as this texture.
void AtlasPages::addTexture(SDL_Texture* texture, int width, int height) {
    m_pages.push_back(Page{{}, width, height, texture, {}});
}

void AtlasPages::addSprite(const AtlasSprite& sprite) {
    if (sprite.page >= 0 && sprite.page < count()) {
        m_pages[static_cast<std::size_t>(sprite.page)].sprites.push_back(sprite);
    }
}

// The caller owns the returned surface and frees it. Failed attempts count in m_decodes too, but a
// page with no file returns before the count.
SDL_Surface* AtlasPages::decode(Page& page) {
    if (page.file.empty()) {
        return nullptr;
    }
    SDL_Surface* decoded = m_source ? m_source(page.file) : nullptr;
    if (decoded == nullptr) {
        decoded = IMG_Load(page.file.c_str());
    }
    ++m_decodes;
    // isOpaque() reads pixels as 32-bit words, so 24-bit or palette images are converted first. A
    // failed conversion leaves null and is reported below like a failed load.
    if (decoded != nullptr && decoded->format->BytesPerPixel != 4) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        decoded = converted;
    }
    if (decoded == nullptr) {
        logError("Atlas page " + page.file.string() + " cannot be loaded (" + IMG_GetError() + ")");
        page.file.clear();  // tried once
        return nullptr;
    }
    logInfo("Atlas page " + page.file.filename().string() + " decoded");
    return decoded;
}

// The page surface stays the caller's. A sprite reaching over the page's edge is clipped: stored
// 50 wide at x 1000 on a 1024 wide page, it is cut 24 wide. One that starts outside the page is
// not cut at all.
void AtlasPages::cut(SDL_Surface* page, const AtlasSprite& sprite, std::uint64_t nowMs,
                     std::optional<SDL_Point> size) {
    const CutKey key = cutKey(sprite);
    const int w = std::min(sprite.storedWidth(), page->w - sprite.x);
    const int h = std::min(sprite.storedHeight(), page->h - sprite.y);
    if (m_cuts.contains(key) || sprite.x < 0 || sprite.y < 0 || w <= 0 || h <= 0) {
        return;
    }
    if (!size && !isLarge(w, h)) {
        size = shrunk(sprite);
    }
    SDL_Surface* from = page;
    SDL_Rect part{sprite.x, sprite.y, w, h};
    SDL_Surface* stretched = nullptr;
    if (size) {
        // As SDL's software renderer stretches a sprite for a copy of another size.
        stretched = SDL_CreateRGBSurfaceWithFormat(0, size->x, size->y, 32, page->format->format);
        if (stretched == nullptr || SDL_SoftStretchLinear(page, &part, stretched, nullptr) != 0) {
            SDL_FreeSurface(stretched);
            return;
        }
        from = stretched;
        part = SDL_Rect{0, 0, size->x, size->y};
    }
    // Streaming, so that its texels can be read back to be packed.
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, from->format->format,
                                             SDL_TEXTUREACCESS_STREAMING, part.w, part.h);
    if (texture != nullptr) {
        // Points at the part's first texel. Passing the source's own pitch lets SDL step over the
        // rest of each page row, so the part needs no copy in between.
        const auto* pixels = static_cast<const std::uint8_t*>(from->pixels) + part.y * from->pitch +
                             part.x * from->format->BytesPerPixel;
        SDL_UpdateTexture(texture, nullptr, pixels, from->pitch);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // Judged by the size on the page, not the stretched one, so a 1000 x 1000 background shown
        // at 200 x 200 still falls under trim() and not under packing.
        const bool large = isLarge(w, h);
        m_cuts.emplace(key, Cut{texture,
                                part.w,
                                part.h,
                                nowMs,
                                isOpaque(from, part.x, part.y, part.w, part.h),
                                large && size.has_value(),
                                large ? 1.0f : m_scale,
                                {}});
        // Brings the next packing look forward; after a pass that found nothing to wait for,
        // m_nextPackMs is at its maximum and the new cut would never be looked at.
        m_nextPackMs = std::min(m_nextPackMs, nowMs + kPackUndrawnAfterMs);
    }
    SDL_FreeSurface(stretched);
}

std::optional<SDL_Point> AtlasPages::shrunk(const AtlasSprite& sprite) const {
    if (m_scale >= 1.0f) {
        return std::nullopt;
    }
    // As the renderer sizes an upright copy: its width truncated (a hair added for rounding).
    const auto side = [this](int texels) {
        // At scale 0.5, 101 texels become 50, and a single texel stays 1 instead of vanishing to a
        // zero-sized surface.
        return std::max(1, static_cast<int>(static_cast<float>(texels) * m_scale + 1e-3f));
    };
    return SDL_Point{side(sprite.storedWidth()), side(sprite.storedHeight())};
}

void AtlasPages::setShownScale(float scale) {
    // Written as a negation so that NaN also ends up as 1. A scale of 0.05 is then raised to 0.125
    // below.
    if (!(scale > 0.0f) || scale > 1.0f) {
        scale = 1.0f;
    }
    scale = std::max(scale, kSmallestShownScale);
    if (scale != m_scale) {
        m_scale = scale;
        // Existing cuts are only flagged here and go on being drawn at their old size until
        // recutOnePage() reaches them.
        m_mayHaveOldCuts = !m_cuts.empty();
    }
}

// Finds one small cut made at another scale and redoes the small cuts of its whole page, so one
// call costs at most one decode. Once a search finds none, the flag is cleared and later calls
// return at once.
bool AtlasPages::recutOnePage() {
    if (!m_mayHaveOldCuts) {
        return false;
    }
    int stale = -1;
    for (const auto& [key, cut] : m_cuts) {
        if (!isLarge(key[3], key[4]) && cut.scale != m_scale) {
            stale = key[0];
            break;
        }
    }
    if (stale < 0) {
        m_mayHaveOldCuts = false;
        return false;
    }
    Page& page = m_pages[static_cast<std::size_t>(stale)];
    SDL_Surface* decoded = decode(page);
    for (const AtlasSprite& sprite : page.sprites) {
        auto found = m_cuts.find(cutKey(sprite));
        if (found == m_cuts.end() || isLarge(sprite.storedWidth(), sprite.storedHeight())) {
            continue;
        }
        if (decoded == nullptr) {
            // Marking the cut as current keeps the search above from picking this undecodable page
            // again on every call.
            found->second.scale = m_scale;  // the page is gone: its cuts stay as they are
            continue;
        }
        // Read before drop() erases the entry. The new cut inherits the old time, so recutting
        // does not make an idle sprite look freshly used.
        const std::uint64_t lastUsed = found->second.lastUsedMs;
        drop(found);
        cut(decoded, sprite, lastUsed);
    }
    SDL_FreeSurface(decoded);
    return decoded != nullptr;
}

std::size_t AtlasPages::CutKeyHash::operator()(const CutKey& key) const {
    std::size_t hash = 0;
    for (const int value : key) {
        // The multiplication happens before the xor, which makes the order of the values count: x
        // 1, y 2 mixes differently from x 2, y 1.
        hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
    }
    return hash;
}

// Invalidates only the given iterator; others into the map stay valid, which trim() relies on.
void AtlasPages::drop(std::unordered_map<CutKey, Cut, CutKeyHash>::iterator it) {
    destroyTexture(it->second);
    forgetPacked(it->second);
    m_cuts.erase(it);
}

void AtlasPages::destroyTexture(Cut& cut) {
    if (cut.texture == nullptr) {
        return;
    }
    // The listener is told first, while the texture still exists, so it can let go of anything
    // that refers to it.
    if (m_dropping) {
        m_dropping(cut.texture);
    }
    SDL_DestroyTexture(cut.texture);
    cut.texture = nullptr;
}

bool AtlasPages::packIdle(std::uint64_t nowMs) {
    if (nowMs < m_nextPackMs) {
        return false;  // nothing can be idle long enough yet: frames skip the look
    }
    std::size_t budget = kPackTexelsPerCall;
    bool packedAny = false;
    // The next due time is rebuilt from nothing in this pass: each small cut left with its texture
    // lowers it to its own due time, or to the next millisecond if only the budget held it back.
    m_nextPackMs = std::numeric_limits<std::uint64_t>::max();
    for (auto& [key, cut] : m_cuts) {
        if (cut.texture == nullptr || isLarge(key[3], key[4])) {
            continue;
        }
        const std::uint64_t due = cut.lastUsedMs + (cut.drawn ? kPackAfterMs : kPackUndrawnAfterMs);
        if (nowMs < due || budget == 0) {
            m_nextPackMs = std::min(m_nextPackMs, std::max(due, nowMs + 1));
            continue;
        }
        const std::size_t texels =
            static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height);
        // The budget is 65,536 texels. A 300 x 300 sprite (90,000) still packs if it comes first,
        // and uses the budget up; coming second it waits, or it could never be packed.
        if (packedAny && texels > budget) {
            budget = 0;  // the rest waits for the next call
            m_nextPackMs = nowMs + 1;
            continue;
        }
        cut.packed = PackedTexels::pack(cut.texture);
        m_packedBytes += cut.packed ? cut.packed->bytes.size() : 0;
        if (!cut.packed) {
            // Restarting the idle time puts off another try, rather than repeating a failing pack
            // on every frame.
            cut.lastUsedMs = nowMs;  // not packable now: looked at again later
            m_nextPackMs = std::min(m_nextPackMs, nowMs + kPackUndrawnAfterMs);
            continue;
        }
        destroyTexture(cut);
        budget -= std::min(budget, texels);
        packedAny = true;
    }
    return packedAny;
}

// The returned texture belongs to this class and may be destroyed by a later find(), trim(),
// packIdle() or recutOnePage(), so it is for the current frame only.
AtlasPages::Texels AtlasPages::find(const AtlasSprite& sprite, std::uint64_t nowMs,
                                    std::optional<SDL_Point> shown) {
    const auto index = static_cast<std::size_t>(sprite.page);
    if (sprite.page < 0 || index >= m_pages.size()) {
        return {};
    }
    Page& page = m_pages[index];
    if (page.texture != nullptr) {
        return {page.texture, sprite.x, sprite.y, page.width, page.height};
    }
    if (!m_cutSprites) {
        SDL_Surface* decoded = decode(page);
        if (decoded == nullptr) {
            return {};
        }
        page.texture = SDL_CreateTextureFromSurface(m_renderer, decoded);
        SDL_FreeSurface(decoded);
        // With the file cleared, a failed texture creation is not retried: later calls get null
        // from decode().
        page.file.clear();  // kept for good
        if (page.texture == nullptr) {
            return {};
        }
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
        return {page.texture, sprite.x, sprite.y, page.width, page.height};
    }
    const CutKey key = cutKey(sprite);
    constexpr int kMaxSide = 8192;
    // The shown size counts only for a large sprite that has kept to one size so far; in all other
    // cases the sprite is looked up without it.
    if (!isLarge(sprite.storedWidth(), sprite.storedHeight()) || m_resized.contains(key) ||
        (shown && (shown->x <= 0 || shown->y <= 0 || shown->x > kMaxSide || shown->y > kMaxSide))) {
        shown.reset();
    }
    auto found = m_cuts.find(key);
    if (found != m_cuts.end() && found->second.texture == nullptr) {
        // Packed: unpacked, or cut again from its page should its bytes not unpack.
        found->second.texture =
            found->second.packed ? found->second.packed->unpack(m_renderer) : nullptr;
        forgetPacked(found->second);
        if (found->second.texture == nullptr) {
            m_cuts.erase(found);
            found = m_cuts.end();
        }
    }
    // Say a 720 x 1280 background was kept at 360 x 640 and is now asked for at 400 x 711. Its key
    // goes into m_resized, and from then on the check above ignores shown sizes, so dragging a
    // window does not decode the page at every step. A call without a shown size counts as a
    // change too.
    if (found != m_cuts.end() && found->second.atShownSize &&
        (!shown || shown->x != found->second.width || shown->y != found->second.height)) {
        // Shown at another size: from now on kept at its own.
        m_resized.insert(key);
        shown.reset();
        drop(found);
        found = m_cuts.end();
    }
    if (found == m_cuts.end()) {
        SDL_Surface* decoded = decode(page);
        if (decoded == nullptr) {
            return {};
        }
        // The wanted sprite goes first, with its shown size; in the loop its key is already
        // present and is skipped. The page's other small sprites are cut along, to spare each a
        // decode of its own.
        cut(decoded, sprite, nowMs, shown);
        for (const AtlasSprite& other : page.sprites) {
            if (!isLarge(other.storedWidth(), other.storedHeight())) {
                cut(decoded, other, nowMs);
            }
        }
        SDL_FreeSurface(decoded);
        // Looked up afresh, because cut() adds nothing when the sprite lies off the page or SDL
        // cannot make the texture.
        found = m_cuts.find(cutKey(sprite));
        if (found == m_cuts.end()) {
            return {};
        }
    }
    found->second.lastUsedMs = nowMs;
    found->second.drawn = true;
    m_nextPackMs = std::min(m_nextPackMs, nowMs + kPackAfterMs);
    return {found->second.texture, 0, 0, found->second.width, found->second.height,
            found->second.opaque};
}

bool AtlasPages::trim(std::uint64_t nowMs) {
    if (nowMs < m_nextTrimMs) {
        return false;
    }
    bool dropped = false;
    m_nextTrimMs = nowMs + 1'000;  // a look a second is soon enough for a minute's rule
    for (auto it = m_cuts.begin(); it != m_cuts.end();) {
        // Taken before drop() erases the current entry, after which that iterator could not be
        // advanced.
        const auto next = std::next(it);
        const Cut& cut = it->second;
        if (isLarge(it->first[3], it->first[4]) && nowMs > cut.lastUsedMs + kLargeSpriteKeepMs) {
            drop(it);
            dropped = true;
        }
        it = next;
    }
    return dropped;
}

// Packed cuts hold no texture and add nothing here; packedBytes() accounts for them.
std::size_t AtlasPages::pixels() const {
    std::size_t total = 0;
    for (const Page& page : m_pages) {
        if (page.texture != nullptr) {
            total += static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
        }
    }
    for (const auto& [key, cut] : m_cuts) {
        if (cut.texture != nullptr) {
            total += static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height);
        }
    }
    return total;
}

void AtlasPages::forgetPacked(Cut& cut) {
    if (cut.packed) {
        // The total is unsigned, so the subtraction is capped to stop at 0 instead of wrapping
        // round.
        m_packedBytes -= std::min(m_packedBytes, cut.packed->bytes.size());
        cut.packed.reset();
    }
}

}  // namespace tovos::platform
