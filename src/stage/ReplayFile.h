#pragma once
// A finished game as a replay file: the stage, the seed its board was built with, the boosters
// chosen before it and every swap the player made, each at its time since play began. The text
// form is described in docs/replay.md; the reader refuses anything else with the file's name, the
// line and an excerpt of the bad text, and bounds every number and the file's size.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/PurchasedItem.h"
#include "platform/core/Result.h"
#include "stage/Position.h"

namespace tovos {

struct ReplayMove {
    int64_t milliseconds = 0;  // game clock since play began
    Position cell;             // the tovo swiped
    int32_t direction = 0;     // TDirection, 0..5

    friend bool operator==(const ReplayMove&, const ReplayMove&) = default;
};

struct Replay {
    static constexpr int32_t kFormatVersion = 1;
    static constexpr int32_t kMaxStage = 99999;
    static constexpr std::size_t kMaxMoves = 10000;
    static constexpr int64_t kMaxMilliseconds = 24LL * 60 * 60 * 1000;  // a day of play
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    int32_t stage = 1;
    int32_t seed = 1;  // a stage seed: 1 or more (a board seeded by the clock cannot be replayed)
    std::array<PurchasedItem, 3> pregame{PurchasedItem::None, PurchasedItem::None,
                                         PurchasedItem::None};
    std::vector<ReplayMove> moves;

    friend bool operator==(const Replay&, const Replay&) = default;
};

// The text form, ending in a line feed.
std::string writeReplay(const Replay& replay);
// Reads the text form; `fileName` names the file in the error.
Result<Replay> readReplay(std::string_view text, std::string_view fileName);

}  // namespace tovos
