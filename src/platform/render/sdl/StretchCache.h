#pragma once
// Sprites drawn at another size than their texels, kept stretched to that size. SDL's software
// renderer stretches a sprite into a temporary picture of its size on the screen and then copies
// that, so a stretched copy made once and kept draws the same pixels, copied one to one: a still
// screen's background costs a plain copy each frame, and a copy cut by a clip keeps exactly the
// pixels of the whole (a stretch cut by a clip would be sampled afresh over the part it keeps).
// A stretch seen once (a sprite growing frame by frame) is left to SDL unless the caller needs
// the copy at once; one seen again, in the same frame or the next, is kept. A copy goes when it
// has been unused for a while, the least recently used first when the copies hold more pixels
// than the budget.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace tovos::platform {

class StretchCache {
  public:
    explicit StretchCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    ~StretchCache();
    StretchCache(const StretchCache&) = delete;
    StretchCache& operator=(const StretchCache&) = delete;

    struct Stretched {
        SDL_Texture* texture = nullptr;  // null: not kept (yet), cannot be made, or over budget
        bool made = false;  // made just now: the render target was switched and back, and SDL
                            // forgets the clip rectangle on a switch
    };
    // The part `from` of `source` stretched to width x height with linear filtering, made on a
    // render target of its own when it is seen a second time, or at once with `now`; `frame`
    // marks it used.
    Stretched find(SDL_Texture* source, const SDL_Rect& from, int width, int height,
                   std::int64_t frame, bool now);

    // Drops copies unused for more than `idleFrames` frames before `frame`, then the least
    // recently used ones (never those of `frame` itself) while they hold more than the budget.
    void trim(std::int64_t frame, std::int64_t idleFrames);
    // The most pixels the copies may hold between frames; a single copy larger than that is never
    // made.
    void setBudget(std::size_t pixels) { m_budget = pixels; }

    std::size_t pixels() const { return m_pixels; }
    std::size_t size() const { return m_copies.size(); }
    // Drops every copy of `source` (before the source texture itself is destroyed).
    void forget(SDL_Texture* source);

  private:
    struct Key {
        SDL_Texture* source = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // the part of the source
        int width = 0, height = 0;       // its size on the screen
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::size_t pixels = 0;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* make(SDL_Texture* source, const SDL_Rect& from, int width, int height);

    SDL_Renderer* m_renderer;
    std::unordered_map<Key, Copy, KeyHash> m_copies;
    std::unordered_map<Key, std::int64_t, KeyHash> m_seen;  // stretches seen once, by frame
    std::size_t m_pixels = 0;
    std::size_t m_budget = 4u << 20;
};

}  // namespace tovos::platform
