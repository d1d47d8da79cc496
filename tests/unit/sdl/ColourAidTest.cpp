// The colour-blind aid of the packed board atlas, drawn by the software renderer: the seven
// colours seen through simulated protanopia, deuteranopia and tritanopia stay apart pair by
// pair, and the aid leaves the specials' marks in view.
//
// Two pictures stay apart when either measure clears its margin:
//  - luminance: the mean relative luminance of the tovos differs by at least 0.10 (of 0..1),
//    about the step a dichromat still reads as lighter or darker at a glance;
//  - shape: in the symbol's disc at the tovo's centre, the dark pixels (luminance under 0.20)
//    of the two overlap by at most 65% of their union (Jaccard distance at least 0.35), which
//    no two different symbols come near, while one symbol against itself scores 0.
// Luminance alone cannot hold for all 21 pairs (green and cyan come within 0.003 of each other
// under protanopia and tritanopia, purple and blue within 0.013 under deuteranopia), so the
// symbol is what must carry them.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "platform/render/sdl/OffscreenCanvas.h"

namespace tovos::platform {
namespace {

using testing::spriteItem;

constexpr int kSide = 128;  // the tovo drawn at twice its art size
constexpr float kLuminanceMargin = 0.10f;
constexpr float kShapeMargin = 0.35f;
constexpr float kInkLuminance = 0.20f;
constexpr float kSymbolRadius = kSide * 10.0f / 64.0f;  // the symbol's halo on the art
constexpr float kTovoRadius = kSide * 25.0f / 64.0f;    // inside every colour's shape

using Matrix = std::array<std::array<float, 3>, 3>;

struct Deficiency {
    const char* name;
    Matrix toSeen;  // on linear RGB
};

// Machado, Oliveira and Fernandes (2009), severity 1: the dichromat's view of linear RGB.
const std::array<Deficiency, 3> kDeficiencies = {{
    {"protanopia",
     {{{0.152286f, 1.052583f, -0.204868f},
       {0.114503f, 0.786281f, 0.099216f},
       {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia",
     {{{0.367322f, 0.860646f, -0.227968f},
       {0.280085f, 0.672501f, 0.047413f},
       {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia",
     {{{1.255528f, -0.076749f, -0.178779f},
       {-0.078411f, 0.930809f, 0.147602f},
       {0.004733f, 0.691367f, 0.303900f}}}},
}};

float linear(std::uint32_t channel) {
    const float c = static_cast<float>(channel & 0xFFu) / 255.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// A tovo's picture as a dichromat sees it: the relative luminance of each pixel.
using Seen = std::vector<float>;

Seen seenThrough(const std::vector<std::uint32_t>& argb, const Matrix& m) {
    Seen out;
    out.reserve(argb.size());
    for (const std::uint32_t p : argb) {
        const float rgb[3] = {linear(p >> 16), linear(p >> 8), linear(p)};
        float seen[3];
        for (int row = 0; row < 3; ++row) {
            seen[row] = std::clamp(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2],
                                   0.0f, 1.0f);
        }
        out.push_back(0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2]);
    }
    return out;
}

float distanceFromCentre(int index) {
    const float x = static_cast<float>(index % kSide) + 0.5f - kSide / 2.0f;
    const float y = static_cast<float>(index / kSide) + 0.5f - kSide / 2.0f;
    return std::hypot(x, y);
}

float meanLuminance(const Seen& seen) {
    float sum = 0.0f;
    int count = 0;
    for (int i = 0; i < static_cast<int>(seen.size()); ++i) {
        if (distanceFromCentre(i) < kTovoRadius) {
            sum += seen[static_cast<std::size_t>(i)];
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// How little the dark pixels of the two symbol discs overlap: 0 the same, 1 none shared.
float symbolDistance(const Seen& a, const Seen& b) {
    int both = 0;
    int either = 0;
    for (int i = 0; i < static_cast<int>(a.size()); ++i) {
        if (distanceFromCentre(i) >= kSymbolRadius) {
            continue;
        }
        const bool inkA = a[static_cast<std::size_t>(i)] < kInkLuminance;
        const bool inkB = b[static_cast<std::size_t>(i)] < kInkLuminance;
        both += inkA && inkB ? 1 : 0;
        either += inkA || inkB ? 1 : 0;
    }
    return either == 0 ? 0.0f : 1.0f - static_cast<float>(both) / static_cast<float>(either);
}

class ColourAidTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path index =
            std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / "board.json";
        ASSERT_TRUE(std::filesystem::exists(index)) << index << " is made by the build";
        Result<std::unique_ptr<OffscreenCanvas>> made = OffscreenCanvas::create({kSide, kSide});
        ASSERT_TRUE(made.ok()) << made.error().message;
        canvas = std::move(made).value();
        ASSERT_TRUE(canvas->renderer().loadAtlas(index).ok());
    }

    // The sprites over a cell's slate blue, in order.
    std::vector<std::uint32_t> drawSprites(std::initializer_list<std::string> sprites) {
        SdlRenderer& renderer = canvas->renderer();
        renderer.beginFrame(Color{0.23f, 0.37f, 0.54f, 1.0f});
        std::vector<DrawItem> items;
        for (const std::string& sprite : sprites) {
            EXPECT_NE(renderer.atlas().find(sprite), nullptr) << sprite;
            items.push_back(spriteItem(sprite, {0, 0, kSide, kSide}));
        }
        renderer.drawItems(items);
        renderer.flush();
        return renderer.readPixels();
    }
    // The tovo, with its aid over it when `aided`.
    std::vector<std::uint32_t> draw(const std::string& sprite, bool aided) {
        return aided ? drawSprites({sprite, sprite + "Aid"}) : drawSprites({sprite});
    }

    // The pairs of colours (1..7) whose pictures do not clear either margin.
    std::vector<std::string> pairsTooClose(bool aided, const Deficiency& deficiency) {
        std::array<Seen, 8> seen;
        for (int colour = 1; colour <= 7; ++colour) {
            seen[static_cast<std::size_t>(colour)] =
                seenThrough(draw("Item" + std::to_string(colour), aided), deficiency.toSeen);
        }
        std::vector<std::string> close;
        for (std::size_t a = 1; a <= 7; ++a) {
            for (std::size_t b = a + 1; b <= 7; ++b) {
                const float luminance = std::abs(meanLuminance(seen[a]) - meanLuminance(seen[b]));
                const float shape = symbolDistance(seen[a], seen[b]);
                if (luminance < kLuminanceMargin && shape < kShapeMargin) {
                    close.push_back(std::to_string(a) + "-" + std::to_string(b) + " (luminance " +
                                    std::to_string(luminance) + ", shape " + std::to_string(shape) +
                                    ")");
                }
            }
        }
        return close;
    }

    std::unique_ptr<OffscreenCanvas> canvas;
};

TEST_F(ColourAidTest, EveryPairOfColoursStaysApartUnderEachDeficiency) {
    for (const Deficiency& deficiency : kDeficiencies) {
        const std::vector<std::string> close = pairsTooClose(true, deficiency);
        EXPECT_TRUE(close.empty()) << deficiency.name << ": " << ::testing::PrintToString(close);
    }
}

// Without the aid some pairs do come together under each deficiency, so the measure above has
// something to catch.
TEST_F(ColourAidTest, WithoutTheAidSomePairsComeTooClose) {
    for (const Deficiency& deficiency : kDeficiencies) {
        EXPECT_FALSE(pairsTooClose(false, deficiency).empty()) << deficiency.name;
    }
}

// The six kinds of one colour, each with its aid, still differ clearly from one another: in at
// least 5% of the picture by a luminance step of 0.15 (the closest pair, two line clearers of
// one colour, differ in about 10%).
TEST_F(ColourAidTest, TheSpecialsStayApartFromEachOtherAndTheirPlainTovoUnderTheAid) {
    const Matrix plainSight = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (int colour = 1; colour <= 7; ++colour) {
        const std::string n = std::to_string(colour);
        const std::array<std::string, 6> kinds = {"Item" + n,        "TimeAdded" + n,
                                                  "Line" + n + "_3", "Line" + n + "_1",
                                                  "Line" + n + "_2", "Bomb" + n};
        std::array<Seen, 6> seen;
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            seen[k] = seenThrough(draw(kinds[k], true), plainSight);
        }
        for (std::size_t a = 0; a < kinds.size(); ++a) {
            for (std::size_t b = a + 1; b < kinds.size(); ++b) {
                int differing = 0;
                for (std::size_t i = 0; i < seen[a].size(); ++i) {
                    differing += std::abs(seen[a][i] - seen[b][i]) >= 0.15f ? 1 : 0;
                }
                EXPECT_GT(static_cast<float>(differing) / static_cast<float>(seen[a].size()), 0.05f)
                    << kinds[a] << " and " << kinds[b] << " look alike with the aid";
            }
        }
    }
}

}  // namespace
}  // namespace tovos::platform
