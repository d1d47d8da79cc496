#pragma once
// The atlas pages of an SdlRenderer and what of them is kept in memory. A page is decoded the
// first time a sprite on it is drawn. With SDL's software renderer, where a texture is plain
// memory, each sprite drawn is then cut out into a texture of its own and the decoded page is
// freed once no new sprite has been cut from it for a few seconds: a screen keeps only the
// sprites it shows (a stage shows a third of its page). A sprite not on a kept texture needs its
// page decoded again; large sprites (a screen's background) go when unused for a minute, small
// ones stay. Other renderers keep each page whole as one texture, drawn in batches.

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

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
    int count() const { return static_cast<int>(m_pages.size()); }

    // Where a sprite's stored texels are: the texture, their place on it and its size.
    struct Texels {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;
        int width = 1, height = 1;  // of the texture
    };
    // The sprite's texels, decoding its page when needed; a null texture when the page cannot be
    // decoded (reported once). `nowMs` is the time of the frame.
    Texels find(const AtlasSprite& sprite, std::uint64_t nowMs);

    // Frees what the keeping rules let go; `dropping` hears of each texture before it goes.
    void trim(std::uint64_t nowMs, const std::function<void(SDL_Texture*)>& dropping);

    int decodes() const { return m_decodes; }
    // Pixels held: decoded pages and their textures, cut sprites.
    std::size_t pixels() const;

  private:
    struct Page {
        std::filesystem::path file;  // empty: made in memory, or its decoding failed
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // the whole page, when kept whole
        SDL_Surface* decoded = nullptr;  // while sprites are cut from it
        std::uint64_t lastCutMs = 0;
    };
    struct Cut {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsedMs = 0;
    };
    bool decode(Page& page);

    SDL_Renderer* m_renderer;
    bool m_cutSprites;
    std::vector<Page> m_pages;
    std::map<std::array<int, 5>, Cut> m_cuts;  // by page, place and size on it
    int m_decodes = 0;
};

}  // namespace tovos::platform
