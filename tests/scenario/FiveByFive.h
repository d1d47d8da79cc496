#pragma once
// The 5 x 5 board the line, swap and removal scenarios play on, and the paints they share.

#include <string_view>

#include "BoardFixture.h"

namespace tovos::testing {

// A 5 x 5 board without refill: removed cells stay empty.
inline constexpr std::string_view kFiveByFive =
    "o o o o o / o o o o o / o o o o o / o o o o o / o o o o o";
// No line, and no single swap makes one.
inline constexpr std::string_view kNoLines =
    "1 2 3 4 5 / 3 4 5 1 2 / 5 1 2 3 4 / 2 3 4 5 1 / 4 5 1 2 3";
// Colour 2 in column 2, rows 1..3.
inline constexpr std::string_view kThreeInColumn =
    "1 2 3 4 5 / 3 4 2 1 2 / 5 1 2 3 4 / 2 3 2 5 1 / 4 5 1 2 3";

// The 5 x 5 board built, playing and painted without lines.
class FiveByFiveFixture : public BoardFixture {
  protected:
    void SetUp() override {
        layout(kFiveByFive);
        build();
        startPlay();
        paint(kNoLines);
    }
};

}  // namespace tovos::testing
