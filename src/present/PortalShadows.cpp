#include "present/PortalShadows.h"

namespace tovos {

PortalShadows::PortalShadows() {
    clear();
}

void PortalShadows::clear() {
    m_carriers.fill({});
    m_shadows.fill({});
    m_free.clear();
    for (int i = 0; i < kCount; ++i) {
        m_free.push_back(i);
    }
}

int PortalShadows::shadowOf(int tovo) const {
    return tovo >= 0 && tovo < GameLogic::kPoolSize ? m_carriers[tovo].shadow : -1;
}

void PortalShadows::tovoEnteredPortal(int tovo, float startTime) {
    if (tovo < 0 || tovo >= GameLogic::kPoolSize) {
        return;
    }
    Carrier& carrier = m_carriers[tovo];
    carrier.startTime = startTime;
    // A tovo that still carries a shadow from a portal just left keeps it.
    if (carrier.shadow < 0 && !m_free.empty()) {
        carrier.shadow = m_free.back();
        m_free.pop_back();
    }
}

void PortalShadows::release(Carrier& carrier) {
    m_shadows[carrier.shadow].shown = false;
    m_free.push_back(carrier.shadow);
    carrier.shadow = -1;
}

void PortalShadows::update(const GameLogic& board) {
    const BoardState& state = board.State();
    const auto& pool = board.TovoPool();
    m_inUse.fill(true);
    for (const TovoBlock* free : state.m_tovoBlockFreeList) {
        m_inUse[static_cast<size_t>(board.TovoHandle(*free))] = false;
    }
    // A tovo that was removed, or began another fall, has left its portal.
    for (int i = 0; i < GameLogic::kPoolSize; ++i) {
        Carrier& carrier = m_carriers[i];
        if (carrier.shadow >= 0 && (!m_inUse[i] || pool[i].DropingStartTime != carrier.startTime)) {
            release(carrier);
        }
    }
    if (m_free.size() == static_cast<size_t>(kCount)) {
        return;  // no tovo carries a shadow
    }
    for (int32_t x = state.BlockXStart; x <= state.BlockXEnd; ++x) {
        for (int32_t y = state.BlockYStart; y <= state.BlockYEnd; ++y) {
            const TovoBlock* block = state.m_blocks[x][y];
            // A tovo being removed keeps its shadow as it stands until it is gone.
            if (block == nullptr || block->IsEating() || !state.m_cellMarks[x][y]) {
                continue;
            }
            Carrier& carrier = m_carriers[board.TovoHandle(*block)];
            if (carrier.shadow < 0) {
                continue;
            }
            if (block->y_move >= 0 || block->x_move != 0) {
                release(carrier);  // at rest or sliding: out of the portal
                continue;
            }
            // The shadow follows only while the tovo comes in over an edge: out of the gap the
            // exit lies below.
            const GameLogic::EntryClip clip = board.EnteringClip(*block, x, y);
            if (!clip.overEdge || !state.PlayingStageData.CheckFlag(x, y, GridFlag::PortalEnd)) {
                continue;
            }
            const auto portal = state.PlayingStageData.PortalToMap->find(Position(x, y).ToInt());
            if (portal == state.PlayingStageData.PortalToMap->end()) {
                continue;
            }
            const Position from = portal->second.from;
            PortalShadow& shadow = m_shadows[carrier.shadow];
            shadow.shown = true;
            shadow.sprite = TovoBlock::BodySprite(block->special, block->color);
            shadow.fill = 1.0f - clip.fill;
            shadow.posX = static_cast<float>(board.GetXPos(from.x));
            shadow.posY = static_cast<float>(-block->y_move - board.GetYPos(from.x, from.y + 1));
            shadow.scaleX =
                shadow.fill >= 0.5f ? 0.55f + 0.45f * shadow.fill : 1.0f - 0.45f * shadow.fill;
        }
    }
}

}  // namespace tovos
