/*
 * Packs small textures made on an SDL software renderer and checks that unpacking gives back the
 * same texels and size with blending on, or nothing when the input cannot be read or does not fit.
 * The fixture holds the surface, the renderer and the expected texels; make() uploads those texels
 * and read() takes them back out of a texture for comparison. Reading works through locking, so it
 * needs a streaming texture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/render/sdl/PackedTexels.h"

namespace tovos::platform {
namespace {

// A software renderer, and texels of an odd width that no two rows share.
class PackedTexelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        for (std::uint32_t i = 0; i < kWidth * kHeight; ++i) {
            // The shift leaves 24 bits for the colour and the OR sets alpha to 0x80: texel 0 is
            // 0x80000000, texel 1 is 0x809E3779. A shifted or swapped row would therefore show.
            texels.push_back(0x80000000u | ((i * 2654435761u) >> 8));
        }
    }
    void TearDown() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Texture* make(int access) {
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, kWidth, kHeight);
        SDL_UpdateTexture(t, nullptr, texels.data(), kWidth * 4);
        return t;
    }
    std::vector<std::uint32_t> read(SDL_Texture* t) {
        void* pixels = nullptr;
        int pitch = 0;
        std::vector<std::uint32_t> out;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
            return out;
        }
        // A row of 13 texels takes 52 bytes, but the pitch may be larger, so rows are stepped by
        // the pitch and only their texels are copied.
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(pixels) + y * pitch);
            out.insert(out.end(), row, row + kWidth);
        }
        SDL_UnlockTexture(t);
        return out;
    }

    static constexpr int kWidth = 13, kHeight = 5;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<std::uint32_t> texels;
};

TEST_F(PackedTexelsTest, TexelsComeBackExactlyAsTheyWere) {
    SDL_Texture* texture = make(SDL_TEXTUREACCESS_STREAMING);
    const std::optional<PackedTexels> packed = PackedTexels::pack(texture);
    // The source is gone before unpacking, so the packed copy must stand on its own.
    SDL_DestroyTexture(texture);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(packed->width, kWidth);
    EXPECT_EQ(packed->height, kHeight);
    SDL_Texture* back = packed->unpack(renderer);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(read(back), texels);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(back, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    SDL_DestroyTexture(back);
}

TEST_F(PackedTexelsTest, WhatCannotBeReadOrUnpackedGivesNothing) {
    SDL_Texture* fixed = make(SDL_TEXTUREACCESS_STATIC);
    EXPECT_FALSE(PackedTexels::pack(fixed).has_value()) << "a static texture cannot be read";
    SDL_DestroyTexture(fixed);
    EXPECT_FALSE(PackedTexels::pack(nullptr).has_value());

    SDL_Texture* texture = make(SDL_TEXTUREACCESS_STREAMING);
    const std::optional<PackedTexels> packed = PackedTexels::pack(texture);
    SDL_DestroyTexture(texture);
    ASSERT_TRUE(packed.has_value());
    PackedTexels cutShort = *packed;
    cutShort.bytes.resize(cutShort.bytes.size() / 2);
    EXPECT_EQ(cutShort.unpack(renderer), nullptr);
    PackedTexels wrongSize = *packed;
    // Height 6 asks for 13 x 6 = 78 texels, while the bytes hold 65.
    wrongSize.height = kHeight + 1;
    EXPECT_EQ(wrongSize.unpack(renderer), nullptr) << "fewer texels than its size holds";
    PackedTexels garbage = *packed;
    garbage.bytes.assign(garbage.bytes.size(), 0x5A);
    EXPECT_EQ(garbage.unpack(renderer), nullptr);
}

}  // namespace
}  // namespace tovos::platform
