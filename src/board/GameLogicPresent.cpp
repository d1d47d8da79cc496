// What the board shows: the cells' layer records, the portal shadows, the changes in how tovos
// look, particles (now, delayed, flying), sounds and music, recorded as BoardEvents for the host.

#include <cmath>

#include "board/GameLogic.h"

namespace tovos {

// ---------------------------------------------------------------- stage presentation

void GameLogic::InitRes() {
    m_bReadyToStart = false;
    m_lastFrameMs = NowMs();
    PlayingStageData.CopyStageData(m_loadedStage);
    ComputeUsedArea(m_loadedStage, ScansWholeGrid());
    // Records of an earlier stage go: a cell of this one starts bare.
    for (auto& column : m_gridSprites) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
    for (int32_t x = BlockXStart; x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            if (m_loadedStage.GridData[x][y] != 0) {
                m_gridSprites[x][y].emplace();
            }
        }
    }
    m_events.Add(StagePreparedEvent{});
    m_gameFlow = EGameState_UnStart;
}

void GameLogic::ReleaseAll() {
    Notify(BoardNotice::HideStageNotice, 0);
    for (int shadow : m_freeShadowSpriteList) {
        m_shadowSprites[shadow].shown = false;
    }
    m_delayParticles.clear();
    for (auto& column : m_gridSprites) {
        for (auto& cell : column) {
            cell.reset();
        }
    }
    m_bStopFTUE = false;
    m_events.Add(BoardReleasedEvent{});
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
        cell.layer4 = {};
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
    // A rebuild of the same stage (restart) comes here without a teardown: a cover the cell no
    // longer has is hidden, and the markers wait for the build to set them again.
    cell.layer1.shown = false;
    for (const Cover& cover : kCovers) {
        if (stage.CheckFlag(x, y, cover.flag)) {
            cell.layer1 = {cover.image, true, 2};
            break;
        }
    }
    cell.portalMarker = false;
    cell.fruitExitMarker = false;
}

// ---------------------------------------------------------------- drawing pass

void GameLogic::DrawGraphics() {
    // The fall animation is the rules' own: a tovo lands when its drawn fall reaches its cell.
    const float now = Now();
    if (m_counts.DropingBlockCount > 0) {
        AdvanceDrawnFalls(now);
    }
    if (!m_drawn) {
        return;
    }
    // Only a tovo carrying a shadow has one to move or give back.
    const bool shadowsOut = m_freeShadowSpriteList.size() < static_cast<size_t>(kShadowSpriteCount);
    for (int32_t x = BlockXStart; shadowsOut && x <= BlockXEnd; ++x) {
        for (int32_t y = BlockYStart; y <= BlockYEnd; ++y) {
            TovoBlock* block = m_blocks[x][y];
            if (block == nullptr || block->IsEating() || !m_gridSprites[x][y]) {
                continue;
            }
            MoveShadow(*block, x, y);
        }
    }
    m_events.Add(BoardDrawnEvent{});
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

void GameLogic::MoveShadow(TovoBlock& block, int32_t x, int32_t y) {
    int& shadowIndex = m_tovoShadow[TovoHandle(block)];
    if (block.y_move >= 0 || block.x_move != 0) {
        // At rest or sliding: the tovo has left any portal, its shadow goes back to the pool.
        if (shadowIndex >= 0) {
            m_shadowSprites[shadowIndex].shown = false;
            m_freeShadowSpriteList.push_back(shadowIndex);
            shadowIndex = -1;
        }
        return;
    }
    const EntryClip clip = EnteringClip(block, x, y);
    if (!clip.overEdge || shadowIndex < 0 ||
        !PlayingStageData.CheckFlag(x, y, GridFlag::PortalEnd)) {
        return;
    }
    const auto portal = PlayingStageData.PortalToMap->find(Position(x, y).ToInt());
    if (portal == PlayingStageData.PortalToMap->end()) {
        return;
    }
    const Position from = portal->second.from;
    ShadowSprite& shadow = m_shadowSprites[shadowIndex];
    shadow.shown = true;
    shadow.sprite = TovoBlock::BodySprite(block.special, block.color);
    shadow.fill = 1.0f - clip.fill;
    shadow.posX = static_cast<float>(GetXPos(from.x));
    shadow.posY = static_cast<float>(-block.y_move - GetYPos(from.x, from.y + 1));
    shadow.scaleX = shadow.fill >= 0.5f ? 0.55f + 0.45f * shadow.fill : 1.0f - 0.45f * shadow.fill;
}

void GameLogic::ShowLook(const TovoBlock& block, TovoLook look) {
    if (m_drawn) {
        m_events.Add(TovoLookEvent{TovoHandle(block), look});
    }
}

void GameLogic::PlayClip(const TovoBlock& block, std::string_view clip, float landedAt) {
    if (m_drawn) {
        m_events.Add(TovoClipEvent{TovoHandle(block), clip, landedAt});
    }
}

// ---------------------------------------------------------------- particles and sounds

void GameLogic::AddPartile(std::string_view name, AudioEnum audio, int32_t x, int32_t y,
                           bool /*addToGameArea*/, float delay) {
    if (!m_drawn) {
        return;  // particles and their sounds are only shown: a board nobody draws keeps none
    }
    if (delay != 0.0f) {
        m_delayParticles.push_back({std::string(name), Position(x, y), Now() + delay, audio});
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
    int& shadow = m_tovoShadow[TovoHandle(*block)];
    if (shadow >= 0) {
        m_shadowSprites[shadow].shown = false;
        m_freeShadowSpriteList.push_back(shadow);
        shadow = -1;
    }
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
