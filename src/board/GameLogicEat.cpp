// Removal of tovos and what it does to the cell's obstacles.
//
//   removal          EatBlock, AddDelayProceedGrid
//   cell processing  ProcessEatChanges with the layer order cage, chocolate, iron, stone, jelly
//   neighbours       ClearChocolateAround, ClearStoneAround
//   fruit            EatFruit
//   opened cages     CheckCageAgain

#include <algorithm>
#include <array>
#include <string>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"

namespace tovos {

namespace {

// Pending points of a tovo that is really removed, and more for one that counts for a goal.
constexpr int32_t kRemovedTovoPoints = 50;
constexpr int32_t kCollectRemovedPoints = 300;
// Seconds a plus tovo adds to the stage clock.
constexpr int32_t kPlusTovoSeconds = 6;

// Iron levels from the lowest (one hit above stone) to the highest.
constexpr std::array<GridFlags, 9> kIronLadder = {
    GridFlag::Iron,  GridFlag::Iron1, GridFlag::Iron2, GridFlag::Iron3, GridFlag::Iron4,
    GridFlag::Iron5, GridFlag::Iron6, GridFlag::Iron7, GridFlag::Iron8,
};

}  // namespace

// ---------------------------------------------------------------- removal

void GameLogic::EatBlock(Position position, std::string_view eatEffectName, float delay) {
    if (!CheckPosAvailable(position)) {
        return;
    }
    TovoBlock* block = GetBlock(position);
    if (block != nullptr) {
        const bool alreadyEarlier = block->IsEating() && block->m_eatStartTime <= Now() + delay;
        if (block->CurState == BlockState::Moving || alreadyEarlier || isFruitColor(block->color)) {
            block = nullptr;
        }
    }
    if (block != nullptr) {
        // A tovo already being removed only has its removal brought forward: its effect was
        // started by the first hit and must not start again.
        const bool firstHit = !block->IsEating();
        block->EatEffectName = eatEffectName;
        block->Eat(delay, m_counts);
        RefreshLineColor(position);  // a tovo at the end of its fall takes part in lines again
        if (firstHit) {
            StartRemovalEffect(position, *block, delay);
        }
    }
    AddDelayProceedGrid(position.x, position.y, delay, block);
}

void GameLogic::StartRemovalEffect(Position position, TovoBlock& block, float delay) {
    switch (block.special) {
        case ESpecial_Normal:
            return;
        case ESpecial_NormalPlus6:
            if (m_gameFlow == EGameState_EndEatingSpecial) {
                FireSpecial(position, block, delay);
            } else {
                AddPlusTime();
            }
            return;
        case ESpecial_EatLineDir0:
        case ESpecial_EatLineDir1:
        case ESpecial_EatLineDir2:
        case ESpecial_Bomb:
        case ESpecial_EatAColor:
            FireSpecial(position, block, delay);
            return;
    }
}

void GameLogic::AddPlusTime() {
    // Only a running stage clock can gain time; a stopped one (0) would otherwise start far in
    // the past and end the stage at once.
    if (m_gameStartTime != 0) {
        AddGameTime(kPlusTovoSeconds);
    }
}

void GameLogic::AddDelayProceedGrid(int32_t x, int32_t y, float delay, TovoBlock* block) {
    DelayProceedGrid record;
    record.x = x;
    record.y = y;
    record.block = block;
    if (delay != 0.0f) {
        record.startTime = Now() + delay;  // only a record that waits reads its start
        m_delayProcessGrid.push_back(record);
        return;
    }
    record.bProceeChocolateAround = PlayingStageData.ChocolateCount >= 1;
    record.bProceeStoneAround = PlayingStageData.StoneCount >= 1;
    ProcessEatChanges(record, false, false);
}

// ---------------------------------------------------------------- cell processing

void GameLogic::ProcessEatChanges(const DelayProceedGrid& processGrid, bool showProgress,
                                  bool addBlockProgress) {
    // A delayed record may outlive its removal: an earlier hit may have freed the tovo from its
    // cage, or removed it and handed its record to a new tovo. Only a tovo still being removed
    // in the cell is the record's.
    TovoBlock* block = processGrid.block;
    if (block != nullptr && CheckPosAvailable(Position(processGrid.x, processGrid.y)) &&
        (GetBlock(processGrid.x, processGrid.y) != block || !block->IsEating())) {
        block = nullptr;
    }
    HitCell(processGrid, block, showProgress, addBlockProgress);
}

void GameLogic::HitCell(const DelayProceedGrid& processGrid, TovoBlock* block, bool showProgress,
                        bool addBlockProgress) {
    const int32_t x = processGrid.x;
    const int32_t y = processGrid.y;
    if (!CheckPosAvailable(Position(x, y)) || PlayingStageData.GridData[x][y] == 0) {
        return;
    }

    int32_t& cellScore = m_scoreToShow[x][y];
    // Most cells a removal hits have nothing on them: one test says so for every obstacle.
    constexpr GridFlags kObstacles = GridFlag::Cage | GridFlag::Chocolate | GridFlag::AnyIron |
                                     GridFlag::Stone | GridFlag::JellyDouble | GridFlag::Jelly;
    bool removalCancelled = true;
    if (!PlayingStageData.CheckFlag(x, y, kObstacles)) {
        removalCancelled = false;
    } else if (PlayingStageData.CheckFlag(x, y, GridFlag::Cage)) {
        OpenCage(x, y);
        cellScore += TovosConfig::EatCagePoint;
    } else if (PlayingStageData.CheckFlag(x, y, GridFlag::Chocolate)) {
        RemoveChocolate(x, y);
        cellScore += TovosConfig::EatChocolate;
    } else if (HitStoneLayer(x, y)) {
        cellScore += TovosConfig::EatStonePoint;
    } else if (PlayingStageData.CheckFlag(x, y, GridFlag::JellyDouble)) {
        PlayingStageData.ClearFlag(x, y, GridFlag::JellyDouble);
        PlayingStageData.AddFlag(x, y, GridFlag::Jelly);
        OnJellyHit(x, y);
        cellScore += TovosConfig::EatJellyDouble;
        removalCancelled = false;
    } else if (PlayingStageData.CheckFlag(x, y, GridFlag::Jelly)) {
        PlayingStageData.ClearFlag(x, y, GridFlag::Jelly);
        OnJellyHit(x, y);
        cellScore += TovosConfig::EatJelly;
        removalCancelled = false;
    } else {
        removalCancelled = false;
    }

    if (block != nullptr && removalCancelled) {
        // The obstacle took the hit: the tovo stays. A tovo that was only given a new special
        // was never being removed and is not counted out.
        if (block->IsEating()) {
            --m_counts.EatingBlockCount;
            block->CurState = BlockState::Normal;
            block->m_eatStartTime = 0.0f;
            RefreshLineColor(x, y);
        }
    } else if (block != nullptr) {
        if (addBlockProgress && !block->EatProgressAdded) {
            block->EatProgressAdded = true;
            cellScore += kRemovedTovoPoints;
            if (block->CollectIndex >= 0) {
                cellScore += kCollectRemovedPoints;
            }
        }
        ShowLook(*block, TovoLook::Settled);
        if (processGrid.bProceeChocolateAround) {
            ClearChocolateAround(x, y);
        }
        if (processGrid.bProceeStoneAround) {
            ClearStoneAround(x, y);
        }
    }

    if (showProgress && cellScore >= 1) {
        const int32_t points = cellScore;
        cellScore = 0;
        AddProgress(points, x, y);
    }
}

void GameLogic::OpenCage(int32_t x, int32_t y) {
    PlayingStageData.ClearFlag(x, y, GridFlag::Cage);
    m_cageCheckList.push_back(Position(x, y));
    AddPartile("CageEffect", Audio_Cage, x, y, true, 0.0f);
    // A caged tovo that the removal passed over (a fruit) is freed with its cage; a caged tovo
    // that was hit is freed by the cancelled removal.
    TovoBlock* block = GetBlock(x, y);
    if (block != nullptr && block->CurState == BlockState::Locked) {
        block->CurState = BlockState::Normal;
        RefreshLineColor(x, y);
    }
}

void GameLogic::RemoveChocolate(int32_t x, int32_t y) {
    PlayingStageData.ClearFlag(x, y, GridFlag::Chocolate | GridFlag::NotGenerateTovo);
    PlayingStageData.AddFlag(x, y, GridFlag::GenerateTovo);
    --PlayingStageData.ChocolateCount;
    AddPartile("ChocolateEffect", Audio_Chocolate, x, y, true, 0.0f);
    m_chocolateNeedGrow = false;
}

bool GameLogic::HitStoneLayer(int32_t x, int32_t y) {
    // Most cells a removal hits have no cover: one test says so for every level at once.
    if (!PlayingStageData.CheckFlag(x, y, GridFlag::AnyIron | GridFlag::Stone)) {
        return false;
    }
    for (size_t level = 0; level < kIronLadder.size(); ++level) {
        if (!PlayingStageData.CheckFlag(x, y, kIronLadder[level])) {
            continue;
        }
        PlayingStageData.ClearFlag(x, y, kIronLadder[level]);
        PlayingStageData.AddFlag(x, y, level == 0 ? GridFlag::Stone : kIronLadder[level - 1]);
        AddPartile("IronEffect", Audio_Stone, x, y, true, 0.0f);
        return true;
    }
    if (!PlayingStageData.CheckFlag(x, y, GridFlag::Stone)) {
        return false;
    }
    PlayingStageData.ClearFlag(x, y, GridFlag::Stone | GridFlag::NotGenerateTovo);
    PlayingStageData.AddFlag(x, y, GridFlag::GenerateTovo);
    --PlayingStageData.StoneCount;
    AddPartile("StoneEffect", Audio_Stone, x, y, true, 0.0f);
    return true;
}

void GameLogic::OnJellyHit(int32_t x, int32_t y) {
    AddPartile("JellyEffect", Audio_Jelly, x, y, true, 0.0f);
    ShowIceTip(TovosConfig::EffectIceTipInterval);
    Notify(BoardNotice::RefreshTarget, 0);
}

// ---------------------------------------------------------------- neighbours

void GameLogic::ClearChocolateAround(int32_t x, int32_t y) {
    for (int32_t direction = 0; direction < 6; ++direction) {
        const Position next = GoTo(Position(x, y), direction, 1);
        if (!CheckPosAvailable(next) ||
            !PlayingStageData.CheckFlag(next.x, next.y, GridFlag::Chocolate)) {
            continue;
        }
        RemoveChocolate(next.x, next.y);
        AddProgress(TovosConfig::EatChocolate, next.x, next.y);
    }
}

void GameLogic::ClearStoneAround(int32_t x, int32_t y) {
    for (int32_t direction = 0; direction < 6; ++direction) {
        const Position next = GoTo(Position(x, y), direction, 1);
        if (!CheckPosAvailable(next)) {
            continue;
        }
        CellMarks* marks = MarksOf(next.x, next.y);
        if (marks == nullptr || marks->hasProcessStoneAround) {
            continue;
        }
        if (!HitStoneLayer(next.x, next.y)) {
            continue;
        }
        marks->hasProcessStoneAround = true;
        AddProgress(TovosConfig::EatStonePoint, next.x, next.y);
    }
}

// ---------------------------------------------------------------- fruit

void GameLogic::EatFruit(int32_t x, int32_t y) {
    TovoBlock* block = GetBlock(x, y);
    if (block == nullptr || !isFruitColor(block->color)) {
        return;
    }
    if (block->color == EColor_Nut1) {
        ++PlayingStageData.Nut1Count;
        --m_nut1Count;
    } else {
        ++PlayingStageData.Nut2Count;
        --m_nut2Count;
    }
    m_scoreToShow[x][y] += TovosConfig::FruitDropDown;
    block->Eat(0.0f, m_counts);
    RefreshLineColor(x, y);
}

// ---------------------------------------------------------------- opened cages

bool GameLogic::CheckCageAgain() {
    bool lineRemoved = false;
    while (!m_cageCheckList.empty()) {
        const Position cell = m_cageCheckList.back();
        const TovoBlock* block = GetBlock(cell);
        if (block != nullptr && !block->IsEating() && EatLine(cell)) {
            lineRemoved = true;
        }
        const auto first = std::find(m_cageCheckList.begin(), m_cageCheckList.end(), cell);
        if (first != m_cageCheckList.end()) {
            m_cageCheckList.erase(first);
        }
    }
    m_cageCheckList.clear();
    return lineRemoved;
}

}  // namespace tovos
