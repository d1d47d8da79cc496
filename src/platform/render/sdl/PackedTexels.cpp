/*
 * Turns a streaming texture into compressed bytes and back. Packing copies the rows out under a
 * lock and compresses them with the size and format kept beside them; unpacking expands them into
 * a new texture. Both directions count four bytes a texel, so they must agree on the row size.
 */
#include "platform/render/sdl/PackedTexels.h"

#include "platform/core/BytePacking.h"

#include <cstring>

namespace tovos::platform {

namespace {

constexpr int kBytesPerTexel = 4;

std::size_t rowBytes(int width) {
    return static_cast<std::size_t>(width) * kBytesPerTexel;
}

}  // namespace

std::optional<PackedTexels> PackedTexels::pack(SDL_Texture* texture) {
    PackedTexels packed;
    int access = 0;
    // The query must come first: the later conditions read the values it fills in.
    if (texture == nullptr ||
        SDL_QueryTexture(texture, &packed.format, &access, &packed.width, &packed.height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING ||
        SDL_BYTESPERPIXEL(packed.format) != kBytesPerTexel || packed.width <= 0 ||
        packed.height <= 0) {
        return std::nullopt;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        return std::nullopt;
    }
    // Rows one after the other, without the padding a pitch may add.
    const std::size_t row = rowBytes(packed.width);
    // With 3 texels a row takes 12 bytes; at a pitch of 16 the last 4 are skipped.
    std::vector<std::uint8_t> texels(row * static_cast<std::size_t>(packed.height));
    for (int y = 0; y < packed.height; ++y) {
        std::memcpy(
            texels.data() + row * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, row);
    }
    SDL_UnlockTexture(texture);
    packed.bytes = packBytes(texels);
    packed.bytes.shrink_to_fit();
    return packed;
}

// The caller owns the returned texture and must destroy it; the packed bytes stay unchanged.
SDL_Texture* PackedTexels::unpack(SDL_Renderer* renderer) const {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::size_t row = rowBytes(width);
    const std::optional<std::vector<std::uint8_t>> texels =
        unpackBytes(bytes, row * static_cast<std::size_t>(height));
    if (!texels) {
        return nullptr;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (texture == nullptr) {
        return nullptr;
    }
    // The pitch is the bare row size, since packing removed the padding.
    SDL_UpdateTexture(texture, nullptr, texels->data(), static_cast<int>(row));
    // Packing records neither blend nor scale mode, so both are set anew.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace tovos::platform
