// What the board shows: the cells' marks, the changes in how tovos look, particles (now, delayed,
// flying), sounds and music, recorded as BoardEvents for the host.

#include <cmath>
#include <utility>

#include "board/GameLogic.h"

namespace tovos {

// ---------------------------------------------------------------- stage presentation

void GameLogic::InitRes() {
    m_bReadyToStart = false;
    m_lastFrameMs = NowMs();
    PlayingStageData.CopyStageData(m_loadedStage);
    ComputeUsedArea(m_loadedStage, ScansWholeGrid());
    // Records of an earlier stage go: a cell of this one starts bare.
    for (auto& column : m_cellMarks) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_loadedStage.GridData[x][y] != 0) {
                m_cellMarks[x][y].emplace();
            }
        }
    }
    m_events.Add(StagePreparedEvent{});
    m_gameFlow = EGameState_UnStart;
}

void GameLogic::ReleaseAll() {
    Notify(BoardNotice::HideStageNotice, 0);
    for (auto& column : m_cellMarks) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
    m_bStopFTUE = false;
    m_events.Add(BoardReleasedEvent{});
}

const CellMarks* GameLogic::GetCellMarks(int32_t x, int32_t y) const {
    if (!CheckPosAvailable(Position(x, y)) || !m_cellMarks[x][y]) {
        return nullptr;
    }
    return &*m_cellMarks[x][y];
}

CellMarks* GameLogic::MarksOf(int32_t x, int32_t y) {
    return const_cast<CellMarks*>(std::as_const(*this).GetCellMarks(x, y));
}

void GameLogic::ProcessGridSprites(int32_t x, int32_t y) {
    // A rebuild of the same stage (restart) comes here without a teardown: the markers wait for
    // the build to set them again, and nothing is lit.
    auto& marks = m_cellMarks[x][y];
    const bool hitByNeighbour = marks && marks->hasProcessStoneAround;
    marks = CellMarks{.hasProcessStoneAround = hitByNeighbour};
}

// ---------------------------------------------------------------- drawing pass

void GameLogic::DrawGraphics() {
    // The fall animation is the rules' own: a tovo lands when its drawn fall reaches its cell.
    const float now = Now();
    if (m_counts.DropingBlockCount > 0) {
        AdvanceDrawnFalls(now);
    }
    if (m_drawn) {
        m_events.Add(BoardDrawnEvent{});
    }
}

GameLogic::EntryClip GameLogic::EnteringClip(const TovoBlock& block, int32_t x, int32_t y) const {
    if (block.y_move >= 0 || block.x_move != 0) {
        return {};  // at rest or sliding
    }
    // m rows above its cell; r is the row its drawn centre is in.
    const float m = static_cast<float>(-block.y_move) / m_tuning.BLOCKHEIGHT - 0.001f;
    const int32_t r = y - static_cast<int32_t>(std::ceil(m));
    if (r >= 0 && CellExists(x, r)) {
        return {};
    }
    if (r < -1 || !CellExists(x, r + 1)) {
        return {0.0f, 0.7f};
    }
    // Entering from above the board or out of a gap: only the part below the edge shows.
    const float fill = 1.0f - (m - std::floor(m));
    return {fill, fill > 0.25f ? (fill - 0.25f) * 0.45f / 0.75f + 0.55f : 0.7f, true};
}

// ---------------------------------------------------------------- particles and sounds

void GameLogic::AddPartile(std::string_view name, AudioEnum audio, int32_t x, int32_t y,
                           bool /*addToGameArea*/, float delay) {
    if (!m_drawn) {
        return;  // particles and their sounds are only shown: a board nobody draws keeps none
    }
    if (delay != 0.0f) {
        m_events.Add(DelayedParticleEvent{std::string(name), Position(x, y), Now() + delay, audio});
        return;
    }
    m_events.Add(ParticleEvent{std::string(name), Position(x, y)});
    PlaySoundNextFrame(audio);
}

void GameLogic::AddFlyParticle(std::string_view name, AudioEnum audio, Position from, Position to,
                               float duration, float delay) {
    if (!m_drawn) {
        return;
    }
    m_events.Add(FlyParticleEvent{std::string(name), from, to, duration, Now() + delay, audio});
}

void GameLogic::MakeSpriteFree(int32_t x, int32_t y) {
    TovoBlock* block = m_blocks[x][y];
    if (block == nullptr) {
        return;
    }
    block->EatProgressAdded = false;
    ShowLook(*block, TovoLook::Freed);
    m_tovoBlockFreeList.push_back(block);
    block->Reset();
    m_blocks[x][y] = nullptr;
}

void GameLogic::PlaySound(AudioEnum audio) {
    if (audio == Audio_None) {
        return;
    }
    if (m_drawn) {
        m_events.Add(SoundEvent{audio});
    }
}

void GameLogic::PlayMusic() {
    if (!m_drawn) {
        return;
    }
    const StageData& stage = CurStageData();
    std::string_view clip;
    switch (stage.Target) {
        case GameTarget::GetScore:
            clip = stage.StepLimit <= 0 ? "GameMusicTime" : "GameMusicScore";
            break;
        case GameTarget::BringFruitDown:
            clip = "GameMusicNuts";
            break;
        case GameTarget::ClearJelly:
            clip = "GameMusicJelly";
            break;
        case GameTarget::Collect:
            clip = "GameMusicCollect";
            break;
    }
    if (!clip.empty()) {
        m_events.Add(MusicEvent{clip});
    }
}

}  // namespace tovos
