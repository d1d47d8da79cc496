// Creating the board engine, the pool of tovo records, building a stage's board, generating new
// tovos, and clearing the board when a stage ends, restarts or is left.

#include <string>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"

namespace tovos {

// ---------------------------------------------------------------- creation and pool

Result<std::unique_ptr<GameLogic>> GameLogic::Create(const GameLogicServices& services) {
    return std::unique_ptr<GameLogic>(new GameLogic(services));
}

GameLogic::GameLogic(const GameLogicServices& services)
    : m_loadedStage(services.loadedStage),
      m_drawn(services.drawn),
      m_logicalWidth(services.logicalWidth),
      m_logicalHeight(services.logicalHeight),
      m_screenPixelHeight(services.screenPixelHeight),
      m_secondsSinceSceneLoad(services.secondsSinceSceneLoad),
      m_playTime(services.playTime),
      m_gameSpeed(services.gameSpeed) {
    SetTuning(services.tuning);
    // A token for the life of this object: Later keeps only a weak pointer to it, so actions still
    // waiting when the board is destroyed do nothing.
    m_self = std::make_shared<GameLogic*>(this);
    // An x of -1 stands for no selection, the same value ClearSelected writes.
    m_selectedPos[0].Set(-1, 0);
    m_selectedPos[1].Set(-1, 0);
    touchBeginPos.MakeItUnAvailable();
    touchBeginGrid.MakeItUnAvailable();
    m_slopeDropLock.fill(kNoSlopeLock);
    for (Position& p : m_saveHelpBlocks) {
        p.MakeItUnAvailable();
    }
    m_tovoBlockFreeList.reserve(kPoolSize);
    // The free list holds raw pointers into m_tovoPool, so the pool must stay where it is as long
    // as the board lives. At this point every record is free, which is the state InitLogic looks
    // for through FreeTovoCount().
    for (int i = 0; i < kPoolSize; ++i) {
        TovoBlock& block = m_tovoPool[i];
        m_tovoBlockFreeList.push_back(&block);
        block.Reset();
    }
    posContainer.reserve(BlockCountX * BlockCountY);
    m_delayProcessGrid.reserve(BlockCountX * BlockCountY);
}

GameLogic::~GameLogic() = default;

// The cell size is held twice, in the tuning and in the layout. Change it through here, or the two
// drift apart.
void GameLogic::SetTuning(const BoardTuning& tuning) {
    m_tuning = tuning;
    m_layout.BLOCKWIDTH = m_tuning.BLOCKWIDTH;
    m_layout.BLOCKHEIGHT = m_tuning.BLOCKHEIGHT;
}

// Runs the action after the delay if the board object still exists. The action gets the board as
// its argument and should use that rather than a captured pointer, which this check would not
// protect. The check covers the life of the object only; it does not tell one stage from the next.
void GameLogic::Later(float seconds, std::function<void(GameLogic&)> action) {
    Timer::AddDelayFunc(seconds,
                        [self = std::weak_ptr<GameLogic*>(m_self), action = std::move(action)] {
                            if (const std::shared_ptr<GameLogic*> board = self.lock()) {
                                action(**board);
                            }
                        });
}

// Takes the last record of the free list, or returns null when the list is empty, so callers have
// to test the result. Colour and cell are left to the caller.
TovoBlock* GameLogic::GetFreeTovoBlock(TBlockColor /*color*/) {
    if (m_tovoBlockFreeList.empty()) {
        logError("GameLogic: the pool of tovo records is empty");
        return nullptr;
    }
    TovoBlock* block = m_tovoBlockFreeList.back();
    m_tovoBlockFreeList.pop_back();
    // FireSpecial and the pairings overwrite these fields on the record they remove, so a reused
    // record needs its plain defaults back.
    block->EatAnimationName = TovosConfig::EatAnim;
    block->EatEffectName = TovosConfig::EatEffect;
    block->EatAudio = Audio_Eat;
    block->EatDuration = m_tuning.EATBLOCK_TIME;
    return block;
}

// ---------------------------------------------------------------- building a stage

Status GameLogic::Init(const BoardOptions& options, int32_t seed) {
    // Stored before InitLogic runs, which reads the stage number for its messages and the start
    // event.
    m_options = options;
    m_hammerTarget.MakeItUnAvailable();
    m_bAvailable = true;
    InitRes();
    Status built = InitLogic(seed);
    if (!built) {
        // Nothing of a stage that could not be built stays: no handlers, no cells, no pass.
        ReleaseAll();
        m_bAvailable = false;
        return built;
    }
    // Music and the banner come only after a successful build; a failed one has already returned
    // its error.
    PlayMusic();
    if (m_options.stageNumber > 4) {
        Notify(BoardNotice::ShowBannerAdvert, 0);
    }
    return built;
}

// Builds the board in a fixed order: working copy of the stage, random generator, cell marks,
// fill, pre-placed specials, boosters. The fill draws from m_random and reads counts in
// PlayingStageData, so both must be ready before it. On failure it frees the tovos and returns an
// error, and Init then releases the rest.
Status GameLogic::InitLogic(int32_t seed) {
    // A build over a board that was not cleared would lose the records still in its cells.
    if (FreeTovoCount() != kPoolSize) {
        FreeAllBlocks();
        m_counts.EatingBlockCount = 0;
        m_counts.DropingBlockCount = 0;
    }
    m_gameStartTime = 0;
    m_lastShowIceTipTime = 0.0f;
    m_nextPlus5Step = 0;
    ++m_buildCount;
    // Play changes this copy, while m_loadedStage keeps the original goals and limits.
    // GetRandomColor needs both, for instance to work out the moves used as the difference of the
    // two step limits.
    PlayingStageData.CopyStageData(m_loadedStage);
    m_random.emplace(MyRandom::forBoardBuild(PlayingStageData.Seed, seed,
                                             static_cast<double>(m_secondsSinceSceneLoad())));

    const bool fruitStage = PlayingStageData.Target == GameTarget::BringFruitDown;
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (PlayingStageData.GridData[x][y] == 0) {
                continue;
            }
            ProcessGridSprites(x, y);
            CellMarks* marks = MarksOf(x, y);
            if (marks != nullptr && fruitStage) {
                marks->fruitExitMarker = PlayingStageData.CheckFlag(x, y, GridFlag::FruitExit);
            }
        }
    }
    for (const auto& [key, portal] : *PlayingStageData.PortalToMap) {
        if (portal.flag != Portal::kVisible) {
            continue;
        }
        for (Position end : {portal.from, portal.to}) {
            // Portal ends come from the stage data and may lie off the grid, so each end is tested
            // before its marks are looked up.
            if (CheckPosAvailable(end)) {
                if (CellMarks* marks = MarksOf(end.x, end.y)) {
                    marks->portalMarker = true;
                }
            }
        }
    }
    for (Position& p : m_saveHelpBlocks) {
        p.MakeItUnAvailable();
    }
    // The copy arrives with the goals in these fields, but during play they count fruits already
    // brought down. Left at a goal of 2 and 1, GetRandomColor would see 3 fruits as made out of 3
    // and never produce one.
    if (fruitStage) {
        PlayingStageData.Nut1Count = 0;
        PlayingStageData.Nut2Count = 0;
    }

    // One draw serves both ways of choosing the column, so a fruit stage uses up as many random
    // numbers here as another stage.
    const int32_t c = m_random->Next();
    int32_t startColumn = BlockXStart + c % BlockAreaWidth;
    if (fruitStage) {
        std::vector<int32_t> birthColumns;
        for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
            for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
                if (PlayingStageData.CheckFlag(x, y, GridFlag::Birth) &&
                    !PlayingStageData.CheckFlag(x, y, GridFlag::Cage)) {
                    // A column is added once per free birth cell, so it weighs more with several
                    // of them. With the list 3, 3, 7 and c = 10, the index is 10 % 3 = 1 and
                    // column 3 is chosen.
                    birthColumns.push_back(x);
                }
            }
        }
        // A fruit stage without a free birth cell keeps the plain start column.
        if (!birthColumns.empty()) {
            startColumn = birthColumns[c % static_cast<int32_t>(birthColumns.size())];
        }
    }

    if (!FillBoard(startColumn)) {
        // FillBoard leaves the tovos of its last attempt in place when it gives up, so they go
        // back to the pool here.
        FreeAllBlocks();
        m_nut1Count = 0;
        m_nut2Count = 0;
        std::string message = "Stage " + std::to_string(m_options.stageNumber) +
                              ": no board without a ready-made line after " +
                              std::to_string(kMaxFillAttempts) + " fills; key \"ColorCount\" " +
                              std::to_string(PlayingStageData.ColorCount) +
                              " may be too few colours for this grid";
        logError(message);
        return Error{std::move(message)};
    }

    // Specials are set after the fill, because a failed attempt frees its tovos and would lose
    // them. A key whose cell is off the grid or empty is logged and skipped, and the stage still
    // starts.
    for (const auto& [key, special] : *PlayingStageData.SpecialBlock) {
        const Position p = Position::FromInt(key);
        TovoBlock* block = CheckPosAvailable(p) ? GetBlock(p) : nullptr;
        if (block == nullptr) {
            logWarning("Stage " + std::to_string(m_options.stageNumber) +
                       ": pre-placed special at " + std::to_string(key) + " has no tovo");
            continue;
        }
        block->special = special;
        block->RefreshBlockSprite(PlayingStageData.GridData[p.x][p.y], m_loadedStage);
        // The line colour depends on the record, so it is refreshed after the special is set.
        // StaleLineColorCell finds cells where this was forgotten.
        RefreshLineColor(p);
    }

    Notify(BoardNotice::ResetHeadDisplay, 0);
    ClearSelected();
    SendStageStartEvent();
    Notify(BoardNotice::ResetTutorialStep, 0);
    ApplyPreGameBoosters();
    // As with the fruits, the copied goals are cleared so that the field counts what has been
    // collected. IsStageFinish compares it with the goal.
    if (PlayingStageData.Target == GameTarget::Collect) {
        PlayingStageData.CollectCount.fill(0);
    }
    SetGameSpeed(1.0f);
    return {};
}

// Fills column by column, wrapping round so that each of the BlockAreaWidth columns is visited
// once. One cell that cannot be filled without a line makes the whole board start again, up to
// kMaxFillAttempts fills.
bool GameLogic::FillBoard(int32_t startColumn) {
    int attempts = 1;
    int32_t i = 0;
    while (i < BlockAreaWidth) {
        const int32_t x = BlockXStart + (startColumn + i) % BlockAreaWidth;
        bool failed = false;
        for (int32_t y = BlockYStart; y <= BlockYEnd && !failed; ++y) {
            if (PlayingStageData.CheckFlag(x, y, GridFlag::GenerateTovo)) {
                failed = !CreateBlock(x, y, true);
            }
        }
        if (!failed) {
            ++i;
            continue;
        }
        // Every attempt redraws each colour; a stage where every arrangement has a line would
        // never finish, so the fill gives up after a bounded number of attempts.
        if (++attempts > kMaxFillAttempts) {
            return false;
        }
        // A new attempt starts from an empty board. The fruit counts go back to 0 with it, or the
        // fruits of the dropped attempt would still count as made and be missing from the next
        // one.
        FreeAllBlocks();
        m_nut1Count = 0;
        m_nut2Count = 0;
        i = 0;
    }
    return true;
}

// Puts a new tovo into the cell and returns false if the pool is empty or, with avoidLine, if each
// colour tried makes a line. In the second case the tovo stays in its cell and the caller has to
// clear it, as FillBoard does.
bool GameLogic::CreateBlock(int32_t x, int32_t y, bool avoidLine) {
    // Fruits may appear only at a birth cell that has no cage.
    const bool mayProduceFruit = PlayingStageData.CheckFlag(x, y, GridFlag::Birth) &&
                                 !PlayingStageData.CheckFlag(x, y, GridFlag::Cage);
    TBlockColor color = GetRandomColor(mayProduceFruit);
    TovoBlock* block = GetFreeTovoBlock(color);
    if (block == nullptr) {
        return false;
    }
    m_blocks[x][y] = block;
    block->color = color;
    // A record from the pool is a plain tovo at rest: it counts as its colour. A plus tovo or a
    // cage below does not change that.
    m_lineColors.set({x, y}, color);
    block->EatDuration = m_tuning.EATBLOCK_TIME;

    if (m_gameFlow == EGameState_UnStart ||
        (m_gameFlow == EGameState_EffectTime && m_curSpecialEffect == ERestartEffect)) {
        block->Hidden = true;
    }

    if (PlayingStageData.TimeLimit >= 1 &&
        NowMs() - m_gameStartTime > static_cast<int64_t>(PlayingStageData.PlusStartTime) * 1000 &&
        m_nextPlus5Step == 0) {
        block->special = ESpecial_NormalPlus6;
        // The upper end is not reached: with a minimum of 5 and a maximum of 8, the span is 3 and
        // the result is 5, 6 or 7. A span of 1 or less always gives the minimum, which also keeps
        // the modulo away from 0.
        const int32_t span = PlayingStageData.PlusStepMax - PlayingStageData.PlusStepMin;
        const int32_t r = span > 1 ? span : 1;
        m_nextPlus5Step = PlayingStageData.PlusStepMin + m_random->Next() % r;
    }

    if (avoidLine && !RecolourAgainstLines(x, y, *block)) {
        return false;
    }

    // Comes last because the recolouring above may have changed the colour.
    block->RefreshBlockSprite(PlayingStageData.GridData[x][y], m_loadedStage);
    return true;
}

// Moves the tovo on to the next colour until it is in no line. With 5 colours and a plain start
// colour it tests that colour and 4 others, then gives up when the fifth test still finds a line.
bool GameLogic::RecolourAgainstLines(int32_t x, int32_t y, TovoBlock& block) {
    int32_t tries = 0;
    while (IsHaveLine(Position(x, y), false)) {
        ++tries;
        if (tries >= PlayingStageData.ColorCount) {
            return false;
        }
        const TBlockColor next = GetNextColor(block.color);
        // A fruit recoloured to a plain colour no longer counts as a fruit on the board.
        if (block.color == EColor_Nut1) {
            --m_nut1Count;
        } else if (block.color == EColor_Nut2) {
            --m_nut2Count;
        }
        block.color = next;
        // The cell's line colour has to follow the new colour before the next test, or the loop
        // would judge the old one.
        RefreshLineColor(x, y);
    }
    return true;
}

// Returns a fruit when one may be made here and is due, otherwise a plain colour from 1 to
// ColorCount. A returned fruit is already added to the on-board count, so call it with true only
// for a tovo that will be placed.
TBlockColor GameLogic::GetRandomColor(bool bGenerateNut) {
    const StageData& P = PlayingStageData;
    const StageData& C = m_loadedStage;
    if (bGenerateNut && P.Target == GameTarget::BringFruitDown) {
        const int32_t onBoard = m_nut1Count + m_nut2Count;
        const int32_t made = onBoard + P.Nut1Count + P.Nut2Count;
        const int32_t movesUsed = C.StepLimit - P.StepLimit;
        const bool owed = made < C.Nut1Count + C.Nut2Count;
        // A fruit is due while the initial number is not reached, while too few are on the board,
        // or when enough moves have passed and the maximum allows it. With NutStep 8, NutInitCount
        // 1 and 1 made, the last rule needs more than 8 moves used; with 2 made, more than 16.
        const bool due =
            owed && (made < P.NutInitCount || (P.NutMinCount >= 1 && onBoard < P.NutMinCount) ||
                     ((P.NutMaxCount == 0 || onBoard < P.NutMaxCount) &&
                      movesUsed > P.NutStep * (made - P.NutInitCount + 1)));
        if (due) {
            TBlockColor fruit;
            // If one kind has reached its goal, the other must still be short, because the total
            // made is below the total goal.
            if (m_nut1Count + P.Nut1Count >= C.Nut1Count) {
                fruit = EColor_Nut2;
            } else if (m_nut2Count + P.Nut2Count >= C.Nut2Count) {
                fruit = EColor_Nut1;
            } else {
                fruit = m_random->Next() % 2 == 1 ? EColor_Nut2 : EColor_Nut1;
            }
            if (fruit == EColor_Nut1) {
                ++m_nut1Count;
            } else {
                ++m_nut2Count;
            }
            return fruit;
        }
    }
    const int32_t colorCount = P.ColorCount;
    // Drawn before the guard below, so the random sequence moves on by one whichever return is
    // taken.
    const int32_t draw = m_random->Next();
    // Fewer than one colour (the level's -1) makes every tovo colour 1; 0 would divide by zero.
    if (colorCount < 1) {
        return EColor_Purple;
    }
    return static_cast<TBlockColor>(draw % colorCount + 1);
}

// Steps through 1 to ColorCount in a circle: with 5 colours, 1 gives 2 and 5 gives 1.
TBlockColor GameLogic::GetNextColor(TBlockColor color) const {
    const int32_t colorCount = PlayingStageData.ColorCount;
    if (colorCount < 1) {
        return EColor_Purple;
    }
    return static_cast<TBlockColor>(color % colorCount + 1);
}

Position GameLogic::FindRandomPos(TBlockColor excludeColor,
                                  const std::vector<Position>* /*excludePos*/,
                                  bool excludeSpecial) {
    const int32_t r = m_random->Next();
    // Collects the cells that qualify, then picks one by the number drawn above. Fruits, colour
    // clearers and tovos that are not at rest never qualify. If no cell does, UnAvailablePos is
    // returned, so test the result before using it.
    posContainer.clear();
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            const TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || block->color < EColor_Purple || block->color > EColor_Cyan ||
                block->color == excludeColor || block->special == ESpecial_EatAColor ||
                block->CurState != BlockState::Normal ||
                (excludeSpecial && block->special != ESpecial_Normal)) {
                continue;
            }
            posContainer.emplace_back(x, y);
        }
    }
    if (posContainer.empty()) {
        return Position::UnAvailablePos;
    }
    return posContainer[r % static_cast<int32_t>(posContainer.size())];
}

// ---------------------------------------------------------------- clearing

void GameLogic::FreeAllBlocks() {
    // The whole grid, not only the used area: a record left outside it would never come back.
    for (int32_t x = 0; x < BlockCountX; ++x) {
        for (int32_t y = 0; y < BlockCountY; ++y) {
            if (m_blocks[x][y] != nullptr) {
                FreeCell(x, y);
            }
        }
    }
}

void GameLogic::FreeCell(int32_t x, int32_t y) {
    MakeSpriteFree(x, y);
    m_lineColors.set({x, y}, EColor_None);
}

// A consistency check between the stored line colours and the tovos in the cells. Returns the
// first cell that differs, going column by column, or nothing when they agree.
std::optional<Position> GameLogic::StaleLineColorCell() const {
    for (int32_t x = 0; x < BlockCountX; ++x) {
        for (int32_t y = 0; y < BlockCountY; ++y) {
            if (m_lineColors.at({x, y}) != LineColor(m_blocks[x][y])) {
                return Position(x, y);
            }
        }
    }
    return std::nullopt;
}

void GameLogic::ClearSelected() {
    m_selectedPos[0].x = -1;
    m_selectedPos[1].x = -1;
}

// Resets the board and the per-stage state without loading anything new. With RestartEffectClear
// true, m_curStateStartTime is kept, so the timing of the current state goes on across the
// clearing.
void GameLogic::ClearLogic(bool RestartEffectClear) {
    FreeAllBlocks();
    m_cageCheckList.clear();
    ClearPreGameItems();
    m_progress = 0;
    m_nut1Count = 0;
    m_nut2Count = 0;
    ResortFailed = false;
    if (!RestartEffectClear) {
        m_curStateStartTime = 0;
    }
    m_bHurryAnimPlayed = false;
    m_lastStepRewardTime = 0;
    m_lastHelpTime = 0.0f;
    m_gettingExtraScore = false;
    IsStopingChocoGrow = false;
    m_stoppingChocoGrowStepLeft = 0;
    IsStoppingTime = false;
    m_stoppingTimeStepLeft = 0;
    // Tovos freed in mid-fall or while being eaten will not finish, so their counters are set to 0
    // by hand.
    m_counts.DropingBlockCount = 0;
    m_counts.EatingBlockCount = 0;
    m_slopeDropLock.fill(kNoSlopeLock);
    Notify(BoardNotice::HideHelpPointer, 0);
    for (auto& column : m_cellMarks) {
        for (auto& cell : column) {
            if (cell) {
                // Only this passing flag is reset; the other marks of the cell stay.
                cell->hasProcessStoneAround = false;
            }
        }
    }
    // Nothing of a left stage may act on the next one.
    m_delayProcessGrid.clear();
    timerMoveBlock.Stop();
    m_changeBack = false;
    for (auto& column : m_scoreToShow) {
        column.fill(0);
    }
    m_comboCount = 0;
    m_refillRounds = 0;
    m_comboSoundCount = 0;
    m_comboSoundPlayTime = 0.0f;
}

void GameLogic::ClearGame() {
    ReleaseAll();
    ClearLogic(false);
    m_bAvailable = false;
}

}  // namespace tovos
