// Throwaway probe: per-frame instruction counts under callgrind.
#include <valgrind/callgrind.h>
#include <cstdio>
#include <cstring>
#include "BoardBench.h"

using namespace tovos;
using namespace tovos::boardbench;

// With "pair" as the first argument it fires a special pair, otherwise it clears the whole board;
// all three effects run on one board, each starting from what the last left.
int main(int argc, char** argv) {
    const bool pairing = argc > 1 && std::strcmp(argv[1], "pair") == 0;
    PlainBoard bench(pairing ? 100000 : 1000, pairing ? 41 : 99);
    for (int effect = 0; effect < 3; ++effect) {
        if (pairing) {
            for (const Position p : {Position(4, 4), Position(4, 3)}) {
                // Both blocks must exist here, as the pointer is used unchecked.
                bench.board->GetBlock(p)->special = ESpecial_EatAColor;
            }
            bench.board->FireSpecialPair(Position(4, 3), Position(4, 4));
        } else {
            removeEverything(*bench.board);
        }
        int frames = 0;
        // Drops the cost of setup and of starting the effect, so the first dump covers one frame.
        CALLGRIND_ZERO_STATS;
        do {
            bench.frame();
            char name[32];
            std::snprintf(name, sizeof name, "e%d-f%d", effect, frames);
            // Dumping also zeroes the counters, so e1-f0 holds just the second effect's first
            // frame.
            CALLGRIND_DUMP_STATS_AT(name);
            ++frames;
        } while (!(nothingFallsOrGoes(*bench.board) &&
                   bench.board->State().m_delayProcessGrid.empty() &&
                   bench.board->GetGameFlow() == EGameState_Playing) &&
                 frames < 6000);
        std::printf("effect %d: %d frames\n", effect, frames);
    }
}
