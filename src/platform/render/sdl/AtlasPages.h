#pragma once
// The atlas pages of an SdlRenderer and what of them is kept in memory. A page is decoded the
// first time a sprite on it is drawn. With SDL's software renderer, where a texture is plain
// memory, every sprite of the page is then cut out into a texture of its own and the decoded
// page freed at once, so the room the packing left between sprites is not kept (a third of a
// page). Large sprites (a screen's background) are cut only when drawn, and go when unused for a
// minute: a screen not shown keeps no background, and the page is decoded again when it returns.
// A large sprite is kept stretched to the size it is shown at, as the software renderer would
// stretch it for each frame, rather than at its own larger size; shown at another size later (a
// resized window) it is cut again at its own size and kept so.
// Every other sprite stays, so nothing a screen can show mid-play waits for a decode. When the
// art is shown smaller than it is drawn (a window smaller than the phone screen the art was made
// for), those sprites are cut already shrunk to the size a sprite at its own scale is shown at:
// most are drawn at just that size, copied one to one, and the rest are stretched from the
// shrunk copy. After the scale changes, the pages cut at the old one are cut again one at a time
// while the screen stands still. A small sprite not drawn for five seconds (one never drawn
// since its page was cut, for a second) is packed, a few a frame (PackedTexels): the stage windows'
// art, say, holds a fraction of its room while the board is played, and a window opening unpacks
// its sprites in the frame that shows it, without decoding a page. Other renderers keep each page
// whole as one texture, drawn in batches.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/render/sdl/PackedTexels.h"
#include "platform/widgets/AtlasIndex.h"

namespace tovos::platform {

class AtlasPages {
  public:
    AtlasPages(SDL_Renderer* renderer, bool cutSprites);
    ~AtlasPages();
    AtlasPages(const AtlasPages&) = delete;
    AtlasPages& operator=(const AtlasPages&) = delete;

    // A page decoded on first use from a PNG of this size.
    void addFile(std::filesystem::path file, int width, int height);
    // A page made in memory, kept whole.
    void addTexture(SDL_Texture* texture, int width, int height);
    // A sprite on a page added before: cut out with the rest of its page.
    void addSprite(const AtlasSprite& sprite);
    // Where a page's pixels may come from instead of its file (SdlRenderer::setPageSource): the
    // surface of that page file, handed over, or null.
    using Source = std::function<SDL_Surface*(const std::filesystem::path& pageFile)>;
    void setSource(Source source) { m_source = std::move(source); }
    int count() const { return static_cast<int>(m_pages.size()); }

    // Where a sprite's stored texels are: the texture, their place on it and its size.
    struct Texels {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;
        int width = 1, height = 1;  // of the texture
        bool opaque = false;        // every stored texel is opaque (known for cut sprites)
    };
    // The sprite's texels, decoding its page when needed; a null texture when the page cannot be
    // decoded (reported once). `nowMs` is the time of the frame; `shown`, the size in pixels of
    // the whole sprite's copy on the screen when it is drawn upright and whole.
    Texels find(const AtlasSprite& sprite, std::uint64_t nowMs,
                std::optional<SDL_Point> shown = std::nullopt);

    // The screen pixels one texel covers when a sprite is drawn at its own scale; below one,
    // sprites other than the large ones are kept shrunk by it. Values outside (0, 1] mean one.
    void setShownScale(float scale);
    float shownScale() const { return m_scale; }

    // Lets large sprites unused for a minute go; true when any went.
    bool trim(std::uint64_t nowMs);
    // Cuts one page again whose sprites were cut at another shown scale; true when it did, and
    // the screen should then be drawn whole with the new cuts. For a still screen only: it
    // decodes the page.
    bool recutOnePage();
    // Packs small sprites not drawn for five seconds (never drawn since they were cut: for a
    // second), about 64 K texels a call (one sprite at least); true when it packed any.
    bool packIdle(std::uint64_t nowMs);
    // Hears of each texture before it goes.
    void onDrop(std::function<void(SDL_Texture*)> dropping) { m_dropping = std::move(dropping); }

    int decodes() const { return m_decodes; }
    // Pixels held in textures: whole pages and cut sprites.
    std::size_t pixels() const;
    // Bytes held by packed sprites: a running total, as every frame's stats read it.
    std::size_t packedBytes() const { return m_packedBytes; }

  private:
    struct Page {
        std::filesystem::path file;  // empty: made in memory, or its decoding failed
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // the whole page, when kept whole
        std::vector<AtlasSprite> sprites;
    };
    struct Cut {
        SDL_Texture* texture = nullptr;  // null while packed
        int width = 0, height = 0;
        std::uint64_t lastUsedMs = 0;
        bool opaque = false;
        bool atShownSize = false;  // a large sprite stretched to the size it is shown at
        float scale = 1.0f;        // the shown scale a small sprite was cut at
        std::optional<PackedTexels> packed;
        bool drawn = false;  // asked for since it was cut
    };
    using CutKey = std::array<int, 5>;  // page, place and size on it
    struct CutKeyHash {
        std::size_t operator()(const CutKey& key) const;
    };
    SDL_Surface* decode(Page& page);
    // Cuts the sprite out of the decoded page (stretched to `size`, if given) unless it is cut.
    void cut(SDL_Surface* page, const AtlasSprite& sprite, std::uint64_t nowMs,
             std::optional<SDL_Point> size = std::nullopt);
    void drop(std::unordered_map<CutKey, Cut, CutKeyHash>::iterator it);
    // Lets the cut's packed bytes go, and takes them off the running total.
    void forgetPacked(Cut& cut);
    // Destroys the cut's texture (after telling the listener), keeping the cut.
    void destroyTexture(Cut& cut);
    // The size a small sprite is kept at under the shown scale; none when at its own.
    std::optional<SDL_Point> shrunk(const AtlasSprite& sprite) const;

    SDL_Renderer* m_renderer;
    bool m_cutSprites;
    std::vector<Page> m_pages;
    std::unordered_map<CutKey, Cut, CutKeyHash> m_cuts;
    std::unordered_set<CutKey, CutKeyHash>
        m_resized;  // large sprites shown at more than one size: kept at their own
    Source m_source;
    std::function<void(SDL_Texture*)> m_dropping;
    int m_decodes = 0;
    std::uint64_t m_nextTrimMs = 0;
    std::uint64_t m_nextPackMs = 0;  // no sprite comes due for packing before then
    std::size_t m_packedBytes = 0;   // bytes held by packed sprites
    float m_scale = 1.0f;
    bool m_mayHaveOldCuts = false;  // the scale changed since the pages were last all cut at it
};

}  // namespace tovos::platform
