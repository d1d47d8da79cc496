// Lines: the line test through a cell and over the board, and the removal of the lines through one
// cell with the special it earns, its score and the combo.
//
//   line test       IsHaveLine (one cell, whole board)
//   line removal    EatLine: runs, placement, shape, special, removal, score, combo

#include <algorithm>
#include <array>
#include <string_view>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

namespace {

// Seconds between two combo sounds of one cascade.
constexpr float kComboSoundGap = 0.3f;
// Pending points of a removed tovo that counts for a collection target.
constexpr int32_t kCollectMatchPoints = 300;
constexpr int32_t kLinePointUnit = 50;

// The line scoring tables. They are fixed values of the configuration; a board run without one
// (tools, tests) scores with the same values.
struct ScoringTables {
    int32_t maxKQuanlity = 10;
    int32_t maxKCombo = 9;
    std::array<int32_t, 9> kQuanlity = {1, 2, 3, 3, 3, 3, 3, 3, 3};
    std::array<int32_t, 9> kCombo = {0, 1, 2, 3, 4, 5, 6, 6, 6};
};

}  // namespace

// ---------------------------------------------------------------- line test

bool GameLogic::IsHaveLine(Position position, bool saveBlocks) {
    if (!CheckPosAvailable(position)) {
        return false;  // no tovo off the grid
    }
    if (!saveBlocks) {
        return HasLineThrough(m_lineColors, position);
    }
    return FindLinePartners(m_blocks, position, std::span<Position, 2>(&m_saveHelpBlocks[1], 2));
}

bool GameLogic::IsHaveLine() {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_blocks[x][y] != nullptr && IsHaveLine(Position(x, y), false)) {
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------- line removal

bool GameLogic::CanTakeNewSpecial(Position p) const {
    const TovoBlock* block = GetBlock(p);
    // A caged tovo would stay locked under its new special, and one already being removed
    // would take the special away with it.
    return block != nullptr && block->special == ESpecial_Normal &&
           block->CurState != BlockState::Locked && !block->IsEating();
}

bool GameLogic::RemoveLinesThrough(Position position, TBlockColor color) {
    // Runs along the three axes; the match is the cell itself and every run of three or more.
    std::array<LineRun, 3>& runs = m_lineRuns;
    std::array<Position, kMaxMatchCells>& match = m_matchCells;
    int32_t matchSize = 1;
    match[0] = position;
    int32_t longest = 1;
    Position placement = Position::UnAvailablePos;
    for (int32_t axis = 0; axis < 3; ++axis) {
        LineRun& run = runs[axis];
        run.length = ListRun(m_lineColors, position, color, axis, run.cells);
        if (run.length > longest && run.length >= 4) {
            for (int32_t i = 0; i < run.length; ++i) {
                if (CanTakeNewSpecial(run.cells[i])) {
                    placement = run.cells[i];
                    break;
                }
            }
        }
        longest = std::max(longest, run.length);
        if (run.length >= 3) {
            for (int32_t i = 1; i < run.length; ++i) {
                match[matchSize++] = run.cells[i];
            }
        }
    }
    if (longest < 3) {
        return false;
    }

    // Each match hits a neighbouring stone at most once. Marks left by removals outside a
    // match (a pairing, the hammer) must not shield a stone from this one.
    if (PlayingStageData.StoneCount >= 1) {
        ClearStoneMarks();
    }

    const auto [earned, bonus] = SpecialEarnedBy(longest, matchSize, m_moveDirection);

    TovoBlock* self = GetBlock(position);
    if (earned != ESpecial_Normal) {
        if (self->special == ESpecial_NormalPlus6) {
            AddPlusTime();
        }
        if (!placement.IsAvailable()) {
            const LineRun& last = runs[2];
            for (int32_t i = 0; i < last.length; ++i) {
                if (CanTakeNewSpecial(last.cells[i])) {
                    placement = last.cells[i];
                    break;
                }
            }
        }
        if (placement.IsAvailable()) {
            CreateEarnedSpecial(placement, earned);
        }
    }

    for (int32_t i = 0; i < matchSize; ++i) {
        const Position cell = match[i];
        if (cell == placement) {
            continue;
        }
        const TovoBlock* block = GetBlock(cell);
        if (block == nullptr) {
            continue;
        }
        EatBlock(cell, TovoBlock::FlowerEffectName(block->color), 0.0f);
    }
    for (int32_t i = 0; i < matchSize; ++i) {
        const TovoBlock* block = GetBlock(match[i]);
        if (block != nullptr && block->CollectIndex >= 0) {
            m_scoreToShow[match[i].x][match[i].y] += kCollectMatchPoints;
        }
    }

    if (PlayingStageData.StoneCount >= 1) {
        ClearStoneMarks();
    }

    m_scoreToShow[position.x][position.y] += LineScore(matchSize, bonus);
    CountComboStep();
    return true;
}

void GameLogic::CreateEarnedSpecial(Position cell, TSpecialBlock special) {
    TovoBlock& block = *GetBlock(cell);
    block.special = special;
    block.RefreshBlockSprite(PlayingStageData.GridData[cell.x][cell.y], CurStageData());
    RefreshLineColor(cell);  // a colour clearer takes part in no line
    AddPartile(TovosConfig::AddSpecialEffect, Audio_itemBirth, cell.x, cell.y, true, 0.0f);

    // The cell is processed as if its tovo had been removed: its jelly goes and neighbouring
    // stone and chocolate are hit, but the new special stays and nothing is scored yet.
    DelayProceedGrid record;
    record.x = cell.x;
    record.y = cell.y;
    record.startTime = Now();
    record.bProceeStoneAround = PlayingStageData.StoneCount >= 1;
    record.bProceeChocolateAround = PlayingStageData.ChocolateCount >= 1;
    record.block = &block;
    HitCell(record, &block, false, false);
}

int32_t GameLogic::LineScore(int32_t matchSize, int32_t bonus) const {
    const TovosConfig* config = TovosConfig::Instance();
    const ScoringTables tables = config != nullptr
                                     ? ScoringTables{config->MaxKQuanlity, config->MaxKCombo,
                                                     config->KQuanlityTable, config->KComboTable}
                                     : ScoringTables{};
    const int32_t sizeIndex =
        matchSize < tables.maxKQuanlity ? matchSize - 3 : tables.maxKQuanlity - 3;
    const int32_t comboIndex =
        m_comboCount + 1 < tables.maxKCombo ? m_comboCount : tables.maxKCombo - 1;
    return tables.kQuanlity[sizeIndex] * (tables.kCombo[comboIndex] + bonus + 1) * kLinePointUnit;
}

void GameLogic::CountComboStep() {
    ++m_comboCount;
    if (m_comboCount == 1) {
        m_comboSoundCount = 0;
        m_comboSoundPlayTime = 0.0f;
        return;
    }
    const float now = Now();
    if (m_comboSoundCount < m_comboCount && now - m_comboSoundPlayTime > kComboSoundGap) {
        ++m_comboSoundCount;
        m_comboSoundPlayTime = now;
        const int32_t step = std::min(m_comboSoundCount, 8) - 1;
        PlaySoundNextFrame(static_cast<AudioEnum>(Audio_Combo1 + step));
    }
}

void GameLogic::ClearStoneMarks() {
    for (auto& column : m_cellMarks) {
        for (auto& cell : column) {
            if (cell) {
                cell->hasProcessStoneAround = false;
            }
        }
    }
}

}  // namespace tovos
