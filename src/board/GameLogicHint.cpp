// The idle hint (the first swap in scan order that makes a line), the reshuffle of a board that
// has no move, the jelly tip and the cell highlight.

#include <span>
#include <utility>

#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"

namespace tovos {

bool GameLogic::Help() {
    const auto scannedBefore = [this](Position p, Position cell) {
        const bool inArea =
            p.x >= BlockXStart && p.x <= BlockXEnd && p.y >= BlockYStart && p.y <= BlockYEnd;
        return inArea && (p.x < cell.x || (p.x == cell.x && p.y < cell.y));
    };
    m_lastHelpTime = Now();
    // Swaps are tried on a copy of the grid: the live board never changes for a hint.
    BlockGrid grid = m_blocks;
    const std::span<Position, 2> partners(&m_saveHelpBlocks[1], 2);
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            const Position cell(x, y);
            const TovoBlock* block = grid[x][y];
            if (block == nullptr || block->CurState != BlockState::Normal) {
                continue;
            }
            if (block->special == ESpecial_EatAColor) {
                return true;  // a colour clearer can always be swapped
            }
            for (int32_t d = 0; d < 6; ++d) {
                const Position p = GoTo(cell, d, 1);
                if (!CheckPosAvailable(p) || grid[p.x][p.y] == nullptr ||
                    grid[p.x][p.y]->CurState != BlockState::Normal ||
                    LineColorAt(grid, p) > EColor_Cyan) {
                    continue;
                }
                // A pair whose other cell came earlier in the scan was already tried from there,
                // in both ways, unless this tovo is a fruit (never tried as a partner).
                if (LineColorAt(grid, cell) <= EColor_Cyan && scannedBefore(p, cell)) {
                    continue;
                }
                std::swap(grid[cell.x][cell.y], grid[p.x][p.y]);
                m_saveHelpBlocks[0] = cell;
                // A line of fruit is no move: EatLine refuses it.
                if (LineColorAt(grid, p) <= EColor_Cyan && FindLinePartners(grid, p, partners)) {
                    m_saveHelpBlockDir = static_cast<TDirection>(d);
                    return true;
                }
                m_saveHelpBlocks[0] = p;
                if (FindLinePartners(grid, cell, partners)) {
                    m_saveHelpBlockDir = static_cast<TDirection>((d + 3) % 6);
                    return true;
                }
                std::swap(grid[cell.x][cell.y], grid[p.x][p.y]);
            }
        }
    }
    return false;
}

void GameLogic::ShowHelpAnim() {
    if (!m_saveHelpBlocks[2].IsAvailable() || GetBlock(m_saveHelpBlocks[2]) == nullptr) {
        return;
    }
    m_bHidingHelp = false;
    for (const Position& p : m_saveHelpBlocks) {
        if (!p.IsAvailable() || !CheckPosAvailable(p) || GetBlock(p) == nullptr) {
            continue;
        }
        TovoBlock& block = *GetBlock(p);
        PlayClip(block, "Help");
        ShowLook(block, TovoLook::Settled);  // the hint's clip loops until the hint goes
        ShowLook(block, TovoLook::GlowOn);
    }
    if (m_options.stageNumber <= 5) {
        Notify(BoardNotice::ShowHelpPointer, m_saveHelpBlockDir * 60 - 90);
    }
}

void GameLogic::StopHelpAnimation() {
    for (const Position& p : m_saveHelpBlocks) {
        // An emptied cell ends the loop without failing.
        if (!p.IsAvailable() || !CheckPosAvailable(p) || GetBlock(p) == nullptr) {
            break;
        }
        TovoBlock& block = *GetBlock(p);
        PlayClip(block, {});
        ShowLook(block, TovoLook::GlowOff);
    }
}

void GameLogic::HideHelp() {
    if (!m_saveHelpBlocks[2].IsAvailable()) {
        return;
    }
    StopHelpAnimation();
    m_bHidingHelp = true;
}

void GameLogic::ClearHelpPoint() {
    if (!m_saveHelpBlocks[2].IsAvailable()) {
        return;
    }
    StopHelpAnimation();
    for (Position& p : m_saveHelpBlocks) {
        p.MakeItUnAvailable();
    }
    if (m_options.stageNumber <= 5) {
        Notify(BoardNotice::HideHelpPointer, 0);
    }
    m_lastHelpTime = Now();
}

bool GameLogic::IsHaveLine_2() {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            // Fruit standing in a row are no line: no match would ever remove them.
            const Position p(x, y);
            if (m_blocks[x][y] != nullptr && GetBlockColor(p) <= EColor_Cyan &&
                IsHaveLine(p, false)) {
                return true;
            }
        }
    }
    return false;
}

void GameLogic::AutoResort() {
    posContainer.clear();
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            const TovoBlock* block = m_blocks[x][y];
            if (block != nullptr && block->CurState == BlockState::Normal &&
                block->color <= EColor_Cyan) {
                posContainer.emplace_back(x, y);
            }
        }
    }
    // The list is shuffled again at every attempt, and applied to the board the previous
    // attempt left.
    std::vector<Position> shuffled = posContainer;
    int attempts = 0;
    bool done = false;
    while (!done && attempts < 100) {
        ++attempts;
        m_random->shuffleAsOneCycle(std::span<Position>(shuffled));
        const auto grid = m_blocks;
        for (size_t k = 0; k < posContainer.size(); ++k) {
            m_blocks[posContainer[k].x][posContainer[k].y] = grid[shuffled[k].x][shuffled[k].y];
        }
        RefreshLineColors();
        if (Help() && !IsHaveLine_2()) {
            ClearHelpPoint();
            done = true;
        }
    }
    if (!done) {
        ResortFailed = true;
        EndGameFailed();
    }
    logInfo("Auto Resort, count = " + std::to_string(attempts));
}

void GameLogic::RevealAfterFailedResort() {
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || !block->Hidden) {
                continue;
            }
            block->m_resortEffectStartTime = 0;
            block->Hidden = false;
            PlayClip(*block, TovosConfig::ResortOutAnim);
            ShowLook(*block, TovoLook::FadeIn);
        }
    }
}

void GameLogic::ShowIceTip(int32_t interval) {
    const float now = Now();
    if (m_iceTipStartTime > 0.0f &&
        now - m_iceTipStartTime <
            static_cast<float>(m_curIceTipInterval * BlockAreaWidth * BlockAreaHeight + 1200) /
                1000.0f) {
        return;
    }
    m_iceTipStartTime = now;
    m_lastShowIceTipTime = now;
    m_curIceTipInterval = interval;
    m_iceTipBuild = m_buildCount;
}

void GameLogic::UpdateIceTip() {
    if (m_iceTipStartTime <= 0.0f) {
        return;
    }
    // The tip's look is worked out by whoever draws the board, from its start and interval.
    const float c = (Now() - m_iceTipStartTime) * 1000.0f;
    const float interval = static_cast<float>(m_curIceTipInterval);
    if (c > interval * static_cast<float>(BlockAreaWidth * BlockAreaHeight) + 1200.0f) {
        m_iceTipStartTime = 0.0f;
    }
}

void GameLogic::SetHighLight(bool bVal, int32_t x, int32_t y, bool bLightBackground,
                             bool bLightBlock) {
    if (!CheckPosAvailable(Position(x, y))) {
        return;
    }
    TovoBlock* block = GetBlock(x, y);
    CellMarks* cell = MarksOf(x, y);
    if (bVal) {
        if (bLightBackground) {
            if (block != nullptr) {
                ShowLook(*block, TovoLook::Raised);
            }
            if (cell != nullptr) {
                cell->highlighted = true;
            }
        }
        if (bLightBlock && block != nullptr) {
            ShowLook(*block, TovoLook::GlowOn);
        }
        return;
    }
    if (bLightBlock && block != nullptr) {
        ShowLook(*block, TovoLook::GlowOff);
    }
    if (bLightBackground) {
        if (block != nullptr) {
            ShowLook(*block, TovoLook::Lowered);
        }
        if (cell != nullptr) {
            cell->highlighted = false;
        }
    }
}

void GameLogic::SetHighLight(bool bVal, Position p, bool bLightBackground, bool bLightBlock) {
    SetHighLight(bVal, p.x, p.y, bLightBackground, bLightBlock);
}

}  // namespace tovos
