#pragma once
// Shared by the SDL backend tests: no display and no sound device are needed (SDL's dummy
// drivers), and a small atlas is written on the fly so tests know every texel.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/DrawList.h"
#include "platform/scene/Math.h"
#include "support/TempDir.h"

namespace tovos::testing {

// Runs before any test: SDL must never look for a display or a sound card here.
inline const bool kHeadlessSdl = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return true;
}();

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The fixture atlas, one 64 x 32 page:
//   "Quad"         (0, 0)  16 x 16  quarters: top-left red, top-right green,
//                                   bottom-left blue, bottom-right white
//   "Frame"        (16, 0) 16 x 16  a 4-pixel red frame round a green centre, border 4 all round
//   "Item1"        (32, 0) 16 x 16  orange
//   "GlowAdditive" (48, 0) 16 x 16  green
//   "Spark"        (0, 16)  8 x 8   white
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kOrange{255, 128, 0}, kBlack{0, 0, 0};

class FixtureAtlas {
  public:
    FixtureAtlas() {
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
        auto fill = [&](int x, int y, int w, int h, Rgb c) {
            SDL_Rect r{x, y, w, h};
            SDL_FillRect(page, &r,
                         SDL_MapRGBA(page->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g),
                                     static_cast<Uint8>(c.b), 255));
        };
        fill(0, 0, 8, 8, kRed);
        fill(8, 0, 8, 8, kGreen);
        fill(0, 8, 8, 8, kBlue);
        fill(8, 8, 8, 8, kWhite);
        fill(16, 0, 16, 16, kRed);
        fill(20, 4, 8, 8, kGreen);
        fill(32, 0, 16, 16, kOrange);
        fill(48, 0, 16, 16, kGreen);
        fill(0, 16, 8, 8, kWhite);
        IMG_SavePNG(page, (m_dir.path() / "fixture_0.png").c_str());
        SDL_FreeSurface(page);
        std::ofstream(indexFile()) << R"({"pages": ["fixture_0.png"], "sprites": {
            "Quad": {"page": 0, "x": 0, "y": 0, "w": 16, "h": 16},
            "Frame": {"page": 0, "x": 16, "y": 0, "w": 16, "h": 16, "border": [4, 4, 4, 4]},
            "Item1": {"page": 0, "x": 32, "y": 0, "w": 16, "h": 16},
            "GlowAdditive": {"page": 0, "x": 48, "y": 0, "w": 16, "h": 16},
            "Spark": {"page": 0, "x": 0, "y": 16, "w": 8, "h": 8}}})";
    }

    std::filesystem::path indexFile() const { return m_dir.path() / "fixture.json"; }
    const std::filesystem::path& dir() const { return m_dir.path(); }

  private:
    TempDir m_dir;
};

// A sprite item drawn untransformed into the screen rectangle (pixels, origin bottom-left).
inline platform::DrawItem spriteItem(std::string_view name, platform::Rect rect,
                                     platform::Color color = {}) {
    platform::DrawItem item;
    item.kind = platform::DrawKind::Sprite;
    item.spriteName = name;
    item.localRect = rect;
    item.screenRect = rect;
    item.color = color;
    return item;
}

inline ::testing::AssertionResult colorNear(platform::Color actual, Rgb expected,
                                            int tolerance = 10) {
    const int r = static_cast<int>(std::lround(actual.r * 255));
    const int g = static_cast<int>(std::lround(actual.g * 255));
    const int b = static_cast<int>(std::lround(actual.b * 255));
    if (std::abs(r - expected.r) <= tolerance && std::abs(g - expected.g) <= tolerance &&
        std::abs(b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << r << ", " << g << ", " << b << ") is not near (" << expected.r << ", "
           << expected.g << ", " << expected.b << ")";
}

// A mono 16-bit WAV of `seconds` of a quiet square wave.
inline void writeWav(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) {
        u16((i / 50) % 2 == 0 ? 2000 : static_cast<std::uint16_t>(-2000));
    }
}

}  // namespace tovos::testing
