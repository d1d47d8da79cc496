#pragma once
// The texels of a sprite not drawn for a while, compressed in memory (`packBytes`), so
// that it holds a fraction of its texture's room; made into a texture again when it is next
// drawn, in about a millisecond for the largest, without decoding its atlas page. Only textures
// made with streaming access can be packed: the software renderer's, whose pixels are readable.

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tovos::platform {

struct PackedTexels {
    int width = 0, height = 0;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    std::vector<std::uint8_t> bytes;

    // The texture's texels, or none when they cannot be read (not a 32-bit streaming texture).
    static std::optional<PackedTexels> pack(SDL_Texture* texture);
    // A streaming texture holding the texels again, blended and linearly filtered; null when
    // the bytes do not unpack to its size or no texture can be made.
    SDL_Texture* unpack(SDL_Renderer* renderer) const;
};

}  // namespace tovos::platform
