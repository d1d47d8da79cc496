// What special tovos do when they are removed, and what a swap of two specials (or of a colour
// clearer with any tovo) fires. Every removal goes through EatBlock, so a special reached by a
// sweep fires its own effect in turn.
//
//   sweeps         EatDirLine, EatALLDirLine
//   colour         EatAColor
//   bombs          the star of a bomb (in FireSpecial), BigBomb
//   single fire    FireSpecial: a special whose removal has just started
//   pairings       FireSpecialPair: the table of swapped specials

#include <string>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

namespace {

// Turns special tovos into timed removals. FireSpecial handles one special whose removal has
// started, and FireSpecialPair picks the effect for two swapped tovos. Both work through the line
// sweeps, the colour sweep and the bomb blasts, which find their cells and pass each to EatBlock
// with a delay, so the effect spreads over the board in time. Two pairings only remove what they
// use up and start a longer effect through BeginEffect, leaving its position and colour in members
// for the game flow.
bool IsLineClearer(TSpecialBlock special) {
    return special == ESpecial_EatLineDir0 || special == ESpecial_EatLineDir1 ||
           special == ESpecial_EatLineDir2;
}

// One axis of a sweep: the two directions swept from a cell, the two neighbours that make it
// three cells wide, and the particle names.
struct SweepAxis {
    // Compared with the dir argument of EatALLDirLine to pick a single axis.
    int32_t kind;  // the line clearer kind that sweeps this axis
    TDirection first;
    TDirection second;
    // These lie beside the swept axis: left and right of a vertical sweep, above and below a
    // diagonal one.
    Position extraOffsets[2];
    const char* bigParticle;
    const char* particle;
};

// In the order a sweep along all three axes runs them.
constexpr SweepAxis kSweepAxes[3] = {
    {ESpecial_EatLineDir1,
     EDir_UpRight,
     EDir_LeftDown,
     {{0, 1}, {0, -1}},
     "Dir1BigEffect",
     "Dir1Effect"},
    {ESpecial_EatLineDir0, EDir_Up, EDir_Down, {{1, 0}, {-1, 0}}, "Dir0BigEffect", "Dir0Effect"},
    {ESpecial_EatLineDir2,
     EDir_LeftUp,
     EDir_DownRight,
     {{0, 1}, {0, -1}},
     "Dir2BigEffect",
     "Dir2Effect"},
};

}  // namespace

// ---------------------------------------------------------------- sweeps

void GameLogic::EatDirLine(Position startPos, float startDelay, float intervalTime,
                           TDirection dir) {
    // The step count is bounded by the used area's width, also along the vertical axis.
    std::array<Position, kMaxRunCells> cells{};
    const int32_t count = LineBlast(startPos, dir, BlockAreaWidth, cells);
    // The delay grows with the distance, so the line clears outwards. With a start delay of 0.1
    // and an interval of 0.05, the third cell goes at 0.25 seconds.
    for (int32_t i = 0; i < count; ++i) {
        EatBlock(cells[static_cast<size_t>(i)], TovosConfig::LineEatEffect,
                 startDelay + static_cast<float>(i + 1) * intervalTime);
    }
}

void GameLogic::EatALLDirLine(Position startPos, bool extraEat, float startDelay,
                              float intervalTime, int32_t dir) {
    // A dir of -1 sweeps all three axes; a line clearer kind sweeps just its own.
    for (const SweepAxis& axis : kSweepAxes) {
        if (dir != -1 && dir != axis.kind) {
            continue;
        }
        EatDirLine(startPos, startDelay, intervalTime, axis.first);
        EatDirLine(startPos, startDelay, intervalTime, axis.second);
        if (extraEat) {
            for (const Position offset : axis.extraOffsets) {
                const Position extra(startPos.x + offset.x, startPos.y + offset.y);
                // The two neighbours go at once, while the sweeps starting from them keep the same
                // delays as the middle line. Together they clear a band three cells wide.
                EatBlock(extra, TovosConfig::LineEatEffect, 0.0f);
                EatDirLine(extra, startDelay, intervalTime, axis.first);
                EatDirLine(extra, startDelay, intervalTime, axis.second);
            }
            AddPartile(axis.bigParticle, Audio_Line1, startPos.x, startPos.y, true, startDelay);
        } else if (dir == -1) {
            // Only for the sweep along all axes. A single line clearer already shows this effect,
            // since FireSpecial sets it as the tovo's own eat effect.
            AddPartile(axis.particle, Audio_Line1, startPos.x, startPos.y, true, startDelay);
        }
    }
}

// ---------------------------------------------------------------- colour

void GameLogic::EatAColor(TBlockColor color, Position startPos, bool bExchange, float delay) {
    // EColor_None means every plain colour, used for two swapped colour clearers; it also selects
    // the separate set of timings below.
    const bool oneColor = color != EColor_None;
    const float s =
        oneColor ? TovosConfig::Rainbow_EffectStartDelay : TovosConfig::Rainbow_Rainbow_StartDelay;
    const float k = oneColor ? TovosConfig::Rainbow_EffectInterval
                             : TovosConfig::Rainbow_Rainbow_EffectInterval;
    const float f = oneColor ? TovosConfig::Rainbow_EffectFlyDuration
                             : TovosConfig::Rainbow_Rainbow_EffectFlyDuration;
    // Counts the targets found so far, which gives each its place in the staggered order and sets
    // the length of the effect at the end.
    int32_t c = 0;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            const TovoBlock* block = m_blocks[x][y];
            // Takes tovos that are at rest or locked and have a plain colour, so fruits are left
            // alone.
            if (block == nullptr ||
                (block->CurState != BlockState::Normal && block->CurState != BlockState::Locked) ||
                block->color < EColor_Purple || block->color > EColor_Cyan) {
                continue;
            }
            // When clearing one colour, other colour clearers are spared even if their colour
            // matches. The clearing of every colour takes them as well.
            if (oneColor && (block->special == ESpecial_EatAColor || block->color != color)) {
                continue;
            }
            const Position target(x, y);
            const auto step = static_cast<float>(c);
            if (oneColor && !bExchange) {
                // A clearer set off by another effect: all its targets go at once.
                EatBlock(target, TovosConfig::RainbowEatEffect, f + delay);
                AddFlyParticle("EatColorFlyEffect", Audio_None, startPos, target, f, delay);
            } else {
                // The removal is timed to the arrival of the flying particle. With s = 0.2, f =
                // 0.4 and k = 0.05, the third target has c = 2: its particle starts at 0.3, flies
                // for 0.4 and the tovo goes at 0.7.
                EatBlock(target, TovosConfig::RainbowEatEffect, s + f + k * step);
                AddFlyParticle("EatColorFlyEffect", Audio_None, startPos, target, f, s + k * step);
            }
            ++c;
        }
    }

    if (CheckPosAvailable(startPos)) {
        // The clearer itself is removed with Eat and not EatBlock, so its own effect is not fired
        // a second time.
        TovoBlock* start = GetBlock(startPos);
        if (start != nullptr) {
            start->EatAnimationName = TovosConfig::RainbowEatAnim;
            start->EatEffectName = "EatColorEffect";
            start->EatAudio = Audio_EatColor;
            start->Eat(delay, m_counts);
            RefreshLineColor(startPos);
        }
        AddDelayProceedGrid(startPos.x, startPos.y, delay, start);
    }

    if (bExchange) {
        // Only a swap opens a timed effect. It lasts one interval longer than the last removal:
        // with the numbers above and 10 targets, the last goes at 1.05 seconds and the effect ends
        // at about 1.1.
        BeginEffect(EEatAColor, static_cast<int32_t>((s + f + k * static_cast<float>(c)) * 1000.0f),
                    NowMs());
        m_curSpecialEffectPos = startPos;
    }
}

// ---------------------------------------------------------------- bombs

void GameLogic::BigBomb(Position pos) {
    EatBlock(pos, TovosConfig::BombEatEffect, 0.0f);
    const float start = TovosConfig::EatBigBombEffectStartInterval;
    const float interval = TovosConfig::BigBombEffectInterval;
    // Indexed by the wave of a hit, which therefore must lie between 0 and 3. With a start of 0.2
    // and an interval of 0.1, waves 1 to 3 go at 0.3, 0.4 and 0.5 seconds.
    const float ring[4] = {0.0f, start + interval, start + 2 * interval, start + 3 * interval};
    for (const BlastCell& hit : BigBombBlast(pos)) {
        EatBlock(hit.cell, TovosConfig::BombEatEffect, ring[hit.wave]);
    }
    AddPartile("BigBombEffect", Audio_Bomb, pos.x, pos.y, true, 0.0f);
}

// ---------------------------------------------------------------- single fire

void GameLogic::FireSpecial(Position pos, TovoBlock& block, float delay) {
    // The block's own removal has already begun, so the cases set how it looks and schedule the
    // other cells. The delay is added to those times, which keeps a chain of specials in sequence.
    switch (block.special) {
        case ESpecial_EatLineDir0:
        case ESpecial_EatLineDir1:
        case ESpecial_EatLineDir2: {
            const int32_t kind = block.special;
            block.EatAnimationName = TovosConfig::LineEatAnim;
            static constexpr std::string_view kLineEffects[3] = {"Dir0Effect", "Dir1Effect",
                                                                 "Dir2Effect"};
            // The subtraction works as an index only while the three line clearer kinds have
            // consecutive values starting with ESpecial_EatLineDir0.
            block.EatEffectName = kLineEffects[kind - ESpecial_EatLineDir0];
            EatALLDirLine(pos, false, TovosConfig::EatLineEffectStartInterval + delay,
                          TovosConfig::EatLineEffectInterval, kind);
            return;
        }
        case ESpecial_Bomb:
        case ESpecial_NormalPlus6: {  // a plus tovo explodes like a bomb at the end of a stage
            block.EatAnimationName = TovosConfig::BombEatAnim;
            block.EatEffectName = "BombEffect";
            block.EatAudio = Audio_Bomb;
            const float near =
                TovosConfig::BombEffectInterval + TovosConfig::EatBombEffectStartInterval + delay;
            const float far = 2 * TovosConfig::BombEffectInterval +
                              TovosConfig::EatBombEffectStartInterval + delay;
            // Wave 1 goes first and the remaining cells one interval later.
            for (const BlastCell& hit : BombBlast(pos)) {
                EatBlock(hit.cell, TovosConfig::BombEatEffect, hit.wave == 1 ? near : far);
            }
            return;
        }
        case ESpecial_EatAColor:
            // Set off by another effect, the clearer has no swap partner to give a colour, so one
            // is drawn. Passing false matters: a fruit result would be counted as a new fruit on
            // the board.
            EatAColor(GetRandomColor(false), pos, false, delay);
            return;
        case ESpecial_Normal:
            return;
    }
}

// ---------------------------------------------------------------- pairings

void GameLogic::FireSpecialPair(Position p0, Position p1) {
    // The order of the cases matters: pairs with a colour clearer are settled first, the special
    // ones before the general one. Effects of pairs without a clearer start from p1. A pair that
    // fits no case is left untouched.
    TovoBlock* partnerBlock = GetBlock(p0);
    TovoBlock* movedBlock = GetBlock(p1);
    if (partnerBlock == nullptr || movedBlock == nullptr) {
        return;
    }
    TovoBlock& partner = *partnerBlock;
    TovoBlock& moved = *movedBlock;
    // The paired specials are used up by the pairing: removed at once, without their own effect.
    const auto removeDirectly = [this](Position p, TovoBlock& block) {
        // Eat starts the removal, the line colour is refreshed to match, and the cell is queued so
        // that it gets processed afterwards.
        block.Eat(0.0f, m_counts);
        RefreshLineColor(p);
        AddDelayProceedGrid(p.x, p.y, 0.0f, &block);
    };
    const TSpecialBlock a = partner.special;
    const TSpecialBlock b = moved.special;
    const bool aColor = a == ESpecial_EatAColor;
    const bool bColor = b == ESpecial_EatAColor;

    if (aColor && bColor) {
        partner.EatAnimationName = TovosConfig::RainbowEatAnim;
        removeDirectly(p0, partner);
        removeDirectly(p1, moved);
        EatAColor(EColor_None, p1, true, 0.0f);
        // Set after EatAColor, because that call writes its own animation name into the tovo at
        // p1.
        moved.EatAnimationName = TovosConfig::Rainbow_Rainbow_EatAnim;
        return;
    }
    if ((aColor && IsLineClearer(b)) || (bColor && IsLineClearer(a))) {
        removeDirectly(p0, partner);
        moved.EatAnimationName = TovosConfig::Line_Rainbow_EatAnim;
        // The setting is in milliseconds and EatDuration in seconds. It is set before the removal
        // starts, so that the tovo stays for the whole large animation.
        moved.EatDuration = static_cast<float>(TovosConfig::EatAllDirBigAnimTime) / 1000.0f;
        removeDirectly(p1, moved);
        BeginEffect(EAllDirBig, TovosConfig::EffectAllDirBigTime, NowMs());
        m_curSpecialEffectPos = p1;
        return;
    }
    if ((aColor && b == ESpecial_Bomb) || (bColor && a == ESpecial_Bomb)) {
        // The bomb stays; the flow turns its colour into bombs and then sets them all off.
        const Position effectPos = aColor ? p0 : p1;
        // The colour comes from the bomb, not from the clearer.
        const TBlockColor bombColor = aColor ? moved.color : partner.color;
        if (aColor) {
            removeDirectly(p0, partner);
        } else {
            moved.EatAnimationName = TovosConfig::Rainbow_Bomb_EatAnim;
            removeDirectly(p1, moved);
        }
        BeginEffect(EEatAColorNDBomb, 0, NowMs());
        // Position, colour and start time are what the game flow needs to carry on this effect
        // over the following frames.
        m_curSpecialEffectPos = effectPos;
        m_colorToBomb = bombColor;
        m_colorToBombLastTime = Now();
        return;
    }
    if (aColor) {
        // The partner is not removed directly here: it has the chosen colour itself and goes with
        // the other targets, while the clearer at p0 is the start cell.
        EatAColor(moved.color, p0, true, 0.0f);
        return;
    }
    if (bColor) {
        EatAColor(partner.color, p1, true, 0.0f);
        return;
    }
    if (IsLineClearer(a) && IsLineClearer(b)) {
        removeDirectly(p0, partner);
        moved.EatAnimationName = TovosConfig::Line_Line_EatAnim;
        moved.EatDuration = m_tuning.EATBLOCK_TIME;
        removeDirectly(p1, moved);
        // The directions of the two clearers do not matter: the sweep always runs along all three
        // axes, one cell wide.
        EatALLDirLine(p1, false, TovosConfig::Line_Line_EffectStartDelay,
                      TovosConfig::Line_Line_EffectInterval, -1);
        return;
    }
    if (a == ESpecial_Bomb && IsLineClearer(b)) {
        removeDirectly(p0, partner);
        moved.EatAnimationName = TovosConfig::Line_Bomb_EatAnim;
        moved.EatDuration = m_tuning.EATBLOCK_TIME;
        removeDirectly(p1, moved);
        // The bomb widens the sweep to three cells, and the line clearer gives the axis. The next
        // case is the same pair the other way round and passes a instead.
        EatALLDirLine(p1, true, TovosConfig::Line_Bomb_EffectStartDelay,
                      TovosConfig::Line_Bomb_EffectInterval, b);
        return;
    }
    if (IsLineClearer(a) && b == ESpecial_Bomb) {
        removeDirectly(p0, partner);
        moved.EatAnimationName = TovosConfig::Line_Bomb_EatAnim;
        removeDirectly(p1, moved);
        EatALLDirLine(p1, true, TovosConfig::Line_Bomb_EffectStartDelay,
                      TovosConfig::Line_Bomb_EffectInterval, a);
        return;
    }
    if (a == ESpecial_Bomb && b == ESpecial_Bomb) {
        moved.EatAnimationName = TovosConfig::Bomb_Bomb_EatAnim;
        removeDirectly(p0, partner);
        removeDirectly(p1, moved);
        // Comes after both removals, so the two bombs are already being removed and the large
        // blast replaces their own.
        BigBomb(p1);
    }
}

}  // namespace tovos
