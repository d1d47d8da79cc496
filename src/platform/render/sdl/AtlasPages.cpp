#include "platform/render/sdl/AtlasPages.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace tovos::platform {

namespace {

constexpr std::uint64_t kPageKeepMs = 3'000;            // a page goes this long after its last cut
constexpr std::uint64_t kLargeSpriteKeepMs = 60'000;    // a large sprite unused this long goes
constexpr std::size_t kLargeSpritePixels = 256 * 1024;  // a screen's background, not a button

std::array<int, 5> cutKey(const AtlasSprite& s) {
    return {s.page, s.x, s.y, s.storedWidth(), s.storedHeight()};
}

}  // namespace

AtlasPages::AtlasPages(SDL_Renderer* renderer, bool cutSprites)
    : m_renderer(renderer), m_cutSprites(cutSprites) {}

AtlasPages::~AtlasPages() {
    for (auto& [key, cut] : m_cuts) {
        SDL_DestroyTexture(cut.texture);
    }
    for (Page& page : m_pages) {
        if (page.texture != nullptr) {
            SDL_DestroyTexture(page.texture);
        }
        if (page.decoded != nullptr) {
            SDL_FreeSurface(page.decoded);
        }
    }
}

void AtlasPages::addFile(std::filesystem::path file, int width, int height) {
    m_pages.push_back(Page{std::move(file), width, height});
}

void AtlasPages::addTexture(SDL_Texture* texture, int width, int height) {
    Page page;
    page.width = width;
    page.height = height;
    page.texture = texture;
    m_pages.push_back(std::move(page));
}

bool AtlasPages::decode(Page& page) {
    if (page.file.empty()) {
        return false;
    }
    SDL_Surface* decoded = IMG_Load(page.file.c_str());
    ++m_decodes;
    if (decoded == nullptr) {
        logError("Atlas page " + page.file.string() + " cannot be loaded (" + IMG_GetError() + ")");
        page.file.clear();  // tried once
        return false;
    }
    logInfo("Atlas page " + page.file.filename().string() + " decoded");
    if (decoded->format->BytesPerPixel != 4) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(decoded);
        if (converted == nullptr) {
            page.file.clear();
            return false;
        }
        decoded = converted;
    }
    if (m_cutSprites) {
        page.decoded = decoded;
        return true;
    }
    page.texture = SDL_CreateTextureFromSurface(m_renderer, decoded);
    SDL_FreeSurface(decoded);
    page.file.clear();  // kept for good
    if (page.texture != nullptr) {
        SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    }
    return page.texture != nullptr;
}

AtlasPages::Texels AtlasPages::find(const AtlasSprite& sprite, std::uint64_t nowMs) {
    const auto index = static_cast<std::size_t>(sprite.page);
    if (index >= m_pages.size()) {
        return {};
    }
    Page& page = m_pages[index];
    if (page.texture != nullptr) {
        return {page.texture, sprite.x, sprite.y, page.width, page.height};
    }
    if (!m_cutSprites) {
        return decode(page) ? Texels{page.texture, sprite.x, sprite.y, page.width, page.height}
                            : Texels{};
    }
    const std::array<int, 5> key = cutKey(sprite);
    if (const auto it = m_cuts.find(key); it != m_cuts.end()) {
        it->second.lastUsedMs = nowMs;
        return {it->second.texture, 0, 0, it->second.width, it->second.height};
    }
    if (page.decoded == nullptr && !decode(page)) {
        return {};
    }
    SDL_Surface* from = page.decoded;
    const int w = std::min(sprite.storedWidth(), from->w - sprite.x);
    const int h = std::min(sprite.storedHeight(), from->h - sprite.y);
    if (sprite.x < 0 || sprite.y < 0 || w <= 0 || h <= 0) {
        return {};
    }
    page.lastCutMs = nowMs;
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, from->format->format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        return {};
    }
    const auto* pixels = static_cast<const std::uint8_t*>(from->pixels) + sprite.y * from->pitch +
                         sprite.x * from->format->BytesPerPixel;
    SDL_UpdateTexture(texture, nullptr, pixels, from->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_cuts.emplace(key, Cut{texture, w, h, nowMs});
    return {texture, 0, 0, w, h};
}

void AtlasPages::trim(std::uint64_t nowMs, const std::function<void(SDL_Texture*)>& dropping) {
    for (Page& page : m_pages) {
        if (page.decoded != nullptr && nowMs - page.lastCutMs > kPageKeepMs) {
            SDL_FreeSurface(page.decoded);
            page.decoded = nullptr;
        }
    }
    for (auto it = m_cuts.begin(); it != m_cuts.end();) {
        const Cut& cut = it->second;
        const bool large =
            static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height) >=
            kLargeSpritePixels;
        if (large && nowMs - cut.lastUsedMs > kLargeSpriteKeepMs) {
            dropping(cut.texture);
            SDL_DestroyTexture(cut.texture);
            it = m_cuts.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t AtlasPages::pixels() const {
    std::size_t total = 0;
    for (const Page& page : m_pages) {
        if (page.texture != nullptr || page.decoded != nullptr) {
            total += static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height);
        }
    }
    for (const auto& [key, cut] : m_cuts) {
        total += static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height);
    }
    return total;
}

}  // namespace tovos::platform
