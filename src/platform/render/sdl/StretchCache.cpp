/*
 * Keeps copies of texture parts already stretched to a wanted size, so that drawing one again
 * needs no scaling. A lookup returns a kept copy or, once the same request has come back soon
 * enough, renders a new one into a target texture. Lookups stamp copies with the frame number, and
 * trimming uses those stamps to drop idle copies and then the oldest while the pixel total is over
 * budget. Frame numbers must therefore not run backwards between calls.
 */
#include "platform/render/sdl/StretchCache.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace tovos::platform {

std::size_t StretchCache::KeyHash::operator()(const Key& k) const {
    std::size_t hash = std::hash<const void*>{}(k.source);
    for (const int value : {k.x, k.y, k.w, k.h, k.width, k.height}) {
        hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
    }
    return hash;
}

// The copies belong to the cache and must be destroyed while their SDL renderer still exists.
StretchCache::~StretchCache() {
    for (auto& [key, copy] : m_copies) {
        SDL_DestroyTexture(copy.texture);
    }
}

StretchCache::Stretched StretchCache::find(SDL_Texture* source, const SDL_Rect& from, int width,
                                           int height, std::int64_t frame, bool now) {
    const Key key{source, from.x, from.y, from.w, from.h, width, height};
    if (const auto it = m_copies.find(key); it != m_copies.end()) {
        it->second.lastUsed = frame;
        return {it->second.texture, false};
    }
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The budget here bounds a single copy; the total may pass it until the next trim.
    if (width <= 0 || height <= 0 || pixels > m_budget) {
        return {};
    }
    if (!now) {
        const auto [seen, first] = m_seen.try_emplace(key, frame);
        // A copy is made only on a second request in the same or the next frame, so a size that
        // changes every frame costs none. First asked in frame 10, it is made in 11, but asking
        // next in 12 starts the wait again.
        if (first || seen->second < frame - 1) {
            seen->second = frame;
            return {};
        }
        m_seen.erase(seen);
    }
    SDL_Texture* texture = make(source, from, width, height);
    if (texture == nullptr) {
        return {nullptr, true};
    }
    m_copies.emplace(key, Copy{texture, pixels, frame});
    m_pixels += pixels;
    return {texture, true};
}

SDL_Texture* StretchCache::make(SDL_Texture* source, const SDL_Rect& from, int width, int height) {
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_Texture* const target = SDL_GetRenderTarget(m_renderer);
    if (SDL_SetRenderTarget(m_renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // The texels as they are: no tint, no blending; the copy takes those when it is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    // Without blending this overwrites every pixel of the new texture, whose contents start
    // undefined.
    SDL_RenderCopy(m_renderer, source, &from, nullptr);
    SDL_SetRenderTarget(m_renderer, target);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void StretchCache::trim(std::int64_t frame, std::int64_t idleFrames) {
    std::erase_if(m_seen, [&](const auto& seen) { return seen.second < frame - 1; });
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        // With idleFrames 60, a copy last used in frame 100 survives frame 160 and goes in 161.
        if (frame - it->second.lastUsed > idleFrames) {
            m_pixels -= it->second.pixels;
            SDL_DestroyTexture(it->second.texture);
            it = m_copies.erase(it);
        } else {
            ++it;
        }
    }
    if (m_pixels <= m_budget) {
        return;
    }
    std::vector<std::pair<std::int64_t, Key>> byAge;
    for (const auto& [key, copy] : m_copies) {
        // Copies used in this frame stay, even if the total then remains over budget.
        if (copy.lastUsed < frame) {
            byAge.emplace_back(copy.lastUsed, key);
        }
    }
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUsed, key] : byAge) {
        if (m_pixels <= m_budget) {
            break;
        }
        const auto it = m_copies.find(key);
        m_pixels -= it->second.pixels;
        SDL_DestroyTexture(it->second.texture);
        m_copies.erase(it);
    }
}

// Keys hold the bare pointer, so a copy left behind could answer for a later texture at the same
// address.
void StretchCache::forget(SDL_Texture* source) {
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        if (it->first.source == source) {
            m_pixels -= it->second.pixels;
            SDL_DestroyTexture(it->second.texture);
            it = m_copies.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tovos::platform
