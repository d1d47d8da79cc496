// What the board shows: the cells' layer records, the drawing pass over the tovo records,
// particles (now, delayed, flying), sounds and music. The presenter turns these into scene calls.

#include "board/GameLogic.h"
#include "platform/input/TouchGestures.h"
#include "progress/GlobalVars.h"

namespace tovos {

// ---------------------------------------------------------------- stage presentation

void GameLogic::InitRes() {
    m_bReadyToStart = false;
    m_lastFrameMs = NowMs();
    PlayingStageData.CopyStageData(m_vars.CurStageData);
    const bool wholeGrid = !m_vars.CurStageData.FTUEMap->empty() || m_vars.DeveloperMode;
    ComputeUsedArea(m_vars.CurStageData, wholeGrid);
    for (auto& column : m_gridSprites) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_vars.CurStageData.GridData[x][y] != 0) {
                m_gridSprites[x][y].emplace();
            }
        }
    }
    RegisterTouchHandlers();
    m_gameFlow = EGameState_UnStart;
}

void GameLogic::RegisterTouchHandlers() {
    if (m_gestures == nullptr || !m_touchHandlers.empty()) {
        return;
    }
    using platform::Gesture;
    using platform::GestureKind;
    const auto point = [](const Gesture& g) {
        return TouchPoint{g.finger, g.position.x, g.position.y};
    };
    m_touchHandlers.push_back(m_gestures->addHandler(
        GestureKind::Tap, [this, point](const Gesture& g) { OnTap(point(g)); }));
    m_touchHandlers.push_back(m_gestures->addHandler(
        GestureKind::Swipe, [this, point](const Gesture& g) { OnTouchMove(point(g)); }));
    m_touchHandlers.push_back(m_gestures->addHandler(
        GestureKind::TouchStart, [this, point](const Gesture& g) { OnTouchBegin(point(g)); }));
    m_touchHandlers.push_back(m_gestures->addHandler(
        GestureKind::TouchEnd, [this, point](const Gesture& g) { OnTouchEnd(point(g)); }));
}

void GameLogic::RemoveTouchHandlers() {
    if (m_gestures != nullptr) {
        for (const platform::GestureHandlerId& id : m_touchHandlers) {
            m_gestures->removeHandler(id);
        }
    }
    m_touchHandlers.clear();
}

void GameLogic::ReleaseAll() {
    m_presenter.notify(BoardNotice::HideStageNotice, 0);
    RemoveTouchHandlers();
    m_delayParticles.clear();
    m_flyParticleList.clear();
    for (auto& column : m_gridSprites) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
}

GridSprites* GameLogic::GetGridSprites(int32_t x, int32_t y) {
    if (!CheckPosAvailable(Position(x, y)) || !m_gridSprites[x][y]) {
        return nullptr;
    }
    return &*m_gridSprites[x][y];
}

void GameLogic::ProcessGridSprites(int32_t x, int32_t y) {
    auto& slot = m_gridSprites[x][y];
    if (!slot) {
        slot.emplace();
    }
    GridSprites& cell = *slot;
    const StageData& stage = PlayingStageData;
    if (stage.CheckFlag(x, y, GridFlag::Jelly)) {
        cell.layer0.image = "Jelly";
        cell.layer4 = {"JellySpark", false, 1};
    } else if (stage.CheckFlag(x, y, GridFlag::JellyDouble)) {
        cell.layer0.image = "JellyDouble";
        cell.layer4 = {"JellyDoubleSpark", false, 1};
    } else {
        cell.layer0.image = "Grid" + std::to_string((y + x % 2) % 3);
    }
    cell.layer0.shown = true;
    cell.layer0.depth = 0;

    struct Cover {
        GridFlags flag;
        const char* image;
    };
    static constexpr Cover kCovers[] = {
        {GridFlag::Stone, "Stone"}, {GridFlag::Iron, "Iron"},           {GridFlag::Iron1, "Iron1"},
        {GridFlag::Iron2, "Iron2"}, {GridFlag::Iron3, "Iron3"},         {GridFlag::Iron4, "Iron4"},
        {GridFlag::Iron5, "Iron5"}, {GridFlag::Iron6, "Iron6"},         {GridFlag::Iron7, "Iron7"},
        {GridFlag::Iron8, "Iron8"}, {GridFlag::Chocolate, "Chocolate"}, {GridFlag::Cage, "Cage"},
    };
    for (const Cover& cover : kCovers) {
        if (stage.CheckFlag(x, y, cover.flag)) {
            cell.layer1 = {cover.image, true, 2};
            break;
        }
    }
}

// ---------------------------------------------------------------- drawing pass

void GameLogic::DrawGraphics() {
    const float now = Now();
    if (TovoBlock::DropingBlockCount > 0) {
        for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
            for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
                TovoBlock* block = m_blocks[x][y];
                if (block != nullptr && block->CurState == BlockState::Moving) {
                    ProcessDropPic(block->droppingFrom, Position(x, y));
                }
            }
        }
    }
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || block->IsEating() || !m_gridSprites[x][y]) {
                continue;
            }
            if (block->m_dropDownStartTime > 0.0f && now - block->m_dropDownStartTime > 1.0f) {
                block->view.animation.clear();
                block->view.animationEnabled = false;
                block->m_dropDownStartTime = 0.0f;
            }
            // A tovo at rest or sliding has left the portal: its shadow goes back to the pool.
            if ((block->y_move >= 0 || block->x_move != 0) && block->view.shadow >= 0) {
                m_freeShadowSpriteList.push_back(block->view.shadow);
                block->view.shadow = -1;
            }
            block->view.posX = static_cast<float>(GetXPos(x) + block->x_move);
            block->view.posY = static_cast<float>(-block->y_move - GetYPos(x, y));
        }
    }
}

// ---------------------------------------------------------------- particles and sounds

void GameLogic::AddPartile(std::string_view name, AudioEnum audio, int32_t x, int32_t y,
                           bool /*addToGameArea*/, float delay) {
    if (delay != 0.0f) {
        m_delayParticles.push_back({std::string(name), Position(x, y), Now() + delay, audio});
        return;
    }
    m_presenter.playParticle(name, Position(x, y));
    PlaySoundNextFrame(audio);
}

void GameLogic::AddFlyParticle(std::string_view name, AudioEnum audio, Position from, Position to,
                               float duration, float delay) {
    m_flyParticleList.push_back({std::string(name), from, to, duration, Now() + delay, audio});
}

void GameLogic::MakeSpriteFree(int32_t x, int32_t y) {
    TovoBlock* block = m_blocks[x][y];
    if (block == nullptr) {
        return;
    }
    block->view.glowAlpha = 0.0f;
    block->EatProgressAdded = false;
    block->view.animation.clear();
    block->view.animationEnabled = false;
    if (block->view.shadow >= 0) {
        m_freeShadowSpriteList.push_back(block->view.shadow);
        block->view.shadow = -1;
    }
    m_tovoBlockFreeList.push_back(block);
    block->view.posX = 1000.0f;
    block->view.posY = 1000.0f;
    block->Reset();
    m_blocks[x][y] = nullptr;
}

void GameLogic::PlaySound(AudioEnum audio) {
    m_presenter.playSound(audio);
}

void GameLogic::PlayMusic() {
    const StageData& stage = CurStageData();
    switch (stage.Target) {
        case GameTarget::GetScore:
            m_presenter.playMusic(stage.StepLimit <= 0 ? "GameMusicTime" : "GameMusicScore");
            break;
        case GameTarget::BringFruitDown:
            m_presenter.playMusic("GameMusicNuts");
            break;
        case GameTarget::ClearJelly:
            m_presenter.playMusic("GameMusicJelly");
            break;
        case GameTarget::Collect:
            m_presenter.playMusic("GameMusicCollect");
            break;
    }
}

}  // namespace tovos
