#pragma once
// Helpers shared by the scenario tests of specials, scoring, hints and boosters: a board painted
// without any two matching neighbours, removal counts, and moves played through the real swipe.

#include <gtest/gtest.h>

#include "BoardFixture.h"

namespace tovos::testing {

class SpecialsFixture : public BoardFixture {
  protected:
    static constexpr const char* kFull9x9 =
        "o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / "
        "o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / o o o o o o o o o / "
        "o o o o o o o o o";

    // Three colours laid so that no two neighbours match: no line anywhere, whatever is swapped.
    // Colour of (x, y) = (y + x % 2) % 3 + 1.
    void paintNoNeighbourMatches() {
        for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
            for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
                if (at(x, y) != nullptr) {
                    board().ChangeColor(Position(x, y),
                                        static_cast<TBlockColor>((y + x % 2) % 3 + 1));
                }
            }
        }
    }

    bool eating(Position p) { return at(p.x, p.y) != nullptr && at(p.x, p.y)->IsEating(); }

    int eatingCount() {
        int count = 0;
        for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
            for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
                count += eating(Position(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // Swipes and runs frame by frame until the swap has been decided: every removal the swap
    // set off is then scheduled and none has emptied its cell yet.
    void swapAndFire(Position from, TDirection dir) {
        swipe(from, dir);
        for (int i = 0; i < 60 && board().State().timerMoveBlock.GetState() == ERunning; ++i) {
            runFrames(1);
        }
        ASSERT_NE(board().State().timerMoveBlock.GetState(), ERunning);
    }

    // Plays the move the hint search finds (first in scan order); false when there is none.
    bool playHintedMove() {
        if (!board().Help() || !board().State().m_saveHelpBlocks[2].IsAvailable()) {
            return false;
        }
        swipe(board().State().m_saveHelpBlocks[0], board().State().m_saveHelpBlockDir);
        return true;
    }
};

}  // namespace tovos::testing
