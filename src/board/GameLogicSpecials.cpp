// What special tovos do when they are removed, and what a swap of two specials (or of a colour
// clearer with any tovo) fires.
//
// Firing specials lands with the next milestone. Until then a removed special is removed like a
// plain tovo and its effect does not start, and a pairing swap only uses up its two tovos (the
// step every pairing begins with), so the cascade runs and ends as usual. The calls below are
// where the effects will go.

#include "board/GameLogic.h"

namespace tovos {

void GameLogic::EatDirLine(Position /*startPos*/, float /*startDelay*/, float /*intervalTime*/,
                           TDirection /*dir*/) {}

void GameLogic::EatALLDirLine(Position /*startPos*/, bool /*extraEat*/, float /*startDelay*/,
                              float /*intervalTime*/, int32_t /*dir*/) {}

void GameLogic::EatAColor(TBlockColor /*color*/, Position /*startPos*/, bool /*bExchange*/,
                          float /*delay*/) {}

void GameLogic::BigBomb(Position /*pos*/) {}

void GameLogic::FireSpecial(Position /*pos*/, TovoBlock& /*block*/, float /*delay*/) {}

void GameLogic::FireSpecialPair(Position p0, Position p1) {
    for (Position p : {p0, p1}) {
        TovoBlock* block = GetBlock(p);
        if (block != nullptr && !block->IsEating()) {
            block->Eat(0.0f);
            AddDelayProceedGrid(p.x, p.y, 0.0f, block);
        }
    }
}

}  // namespace tovos
