/*
 * Keeps one record per pool handle and fills it from two sides. The apply overloads write what the
 * board announces, such as clips, glow, depth and flights, while draw derives visibility, sprites,
 * clipping and position from the board's current state. The two meet in landedAt: a clip event
 * sets it, and draw ends the clip by it unless a Settled event has cleared it first. Records are
 * reused together with the pool entries, so Freed has to undo what the last tovo left behind.
 */
#include "present/TovoViews.h"

#include "board/GameLogic.h"

namespace tovos {

namespace {

// Depths of a tovo's sprites: at rest, on its way to a collection target, over highlighted cells.
constexpr int kRestDepth = 2;
constexpr int kFlightDepth = 3;
constexpr int kRaisedDepth = 5;
// Seconds after a landing its clip is let go.
constexpr float kLandingClipSeconds = 1.0f;

// A kind and colour in one value: the sprite names are looked up again only when it changes.
uint64_t lookKey(const TovoBlock& block) {
    return static_cast<uint64_t>(static_cast<uint32_t>(block.special)) << 32 |
           static_cast<uint32_t>(block.color);
}

}  // namespace

// Null for a handle outside 0..kCount - 1; each apply returns on it without a change.
TovoView* TovoViews::find(int handle) {
    return handle >= 0 && handle < kCount ? &m_views[static_cast<size_t>(handle)] : nullptr;
}

void TovoViews::apply(const TovoLookEvent& event) {
    TovoView* view = find(event.tovo);
    if (view == nullptr) {
        return;
    }
    switch (event.look) {
        case TovoLook::Freed:
            view->glowAlpha = 0.0f;
            view->animation = {};
            view->animationEnabled = false;
            view->fade = TovoView::Fade::None;
            // Only a flight's depth is put back here, so this test must come before flying is
            // cleared. A depth set by Raised stays until Lowered.
            if (view->flying) {
                view->spriteDepth = kRestDepth;
            }
            view->flying = false;
            // draw places only tovos standing in cells, so without parking, a reused record would
            // show at its old place until it gets a cell.
            view->posX = 1000.0f;
            view->posY = 1000.0f;
            break;
        case TovoLook::FadeIn:
            view->fade = TovoView::Fade::In;
            break;
        case TovoLook::FadeOut:
            view->fade = TovoView::Fade::Out;
            break;
        case TovoLook::GlowOn:
            view->glowAlpha = 1.0f;
            break;
        case TovoLook::GlowOff:
            view->glowAlpha = 0.0f;
            break;
        case TovoLook::Raised:
            view->glowAlpha = 0.0f;
            view->spriteDepth = kRaisedDepth;
            break;
        case TovoLook::Lowered:
            view->spriteDepth = kRestDepth;
            break;
        case TovoLook::Settled:
            // Stops the landing timer only; the clip itself plays on.
            view->landedAt = 0.0f;
            break;
    }
}

void TovoViews::apply(const TovoClipEvent& event) {
    TovoView* view = find(event.tovo);
    if (view == nullptr) {
        return;
    }
    // The record holds a view of the clip's name, not a copy, so the characters must outlive it.
    // An empty name stops the animation.
    view->animation = event.clip;
    view->animationEnabled = !event.clip.empty();
    // A clip without a landing time leaves an earlier one standing, and draw still counts from
    // that.
    if (event.landedAt > 0.0f) {
        view->landedAt = event.landedAt;
    }
}

// Records the target and the depth but leaves posX and posY as they are. Of the events only Freed
// ends the flight.
void TovoViews::apply(const TovoFlightEvent& event) {
    TovoView* view = find(event.tovo);
    if (view == nullptr) {
        return;
    }
    view->flying = true;
    view->flyToX = static_cast<float>(event.screenTarget.x);
    view->flyToY = static_cast<float>(event.screenTarget.y);
    view->spriteDepth = kFlightDepth;
}

void TovoViews::draw(const GameLogic& board, float now) {
    const BoardState& state = board.State();
    // The pool doesn't say which records are in use, so all are assumed to be and those on the
    // free list are then struck out.
    m_inUse.fill(true);
    for (const TovoBlock* free : state.m_tovoBlockFreeList) {
        m_inUse[static_cast<size_t>(board.TovoHandle(*free))] = false;
    }
    const auto& pool = board.TovoPool();
    for (int i = 0; i < kCount; ++i) {
        TovoView& view = m_views[static_cast<size_t>(i)];
        const TovoBlock& block = pool[static_cast<size_t>(i)];
        view.visible = m_inUse[static_cast<size_t>(i)];
        if (!view.visible) {
            continue;
        }
        if (const uint64_t look = lookKey(block); look != view.spritesOf) {
            view.sprite = TovoBlock::BodySprite(block.special, block.color);
            view.glowSprite = TovoBlock::GlowSprite(block.special, block.color);
            view.spritesOf = look;
        }
        // A hidden tovo stays visible in the record's sense and is merely drawn with alpha 0.
        view.spriteAlpha = block.Hidden ? 0.0f : 1.0f;
    }
    for (int32_t x = state.BlockXStart; x <= state.BlockXEnd; ++x) {
        for (int32_t y = state.BlockYStart; y <= state.BlockYEnd; ++y) {
            const TovoBlock* block = state.m_blocks[x][y];
            // Tovos being eaten and those in unmarked cells keep their last position and clipping.
            if (block == nullptr || block->IsEating() || !state.m_cellMarks[x][y]) {
                continue;
            }
            TovoView& view = m_views[static_cast<size_t>(board.TovoHandle(*block))];
            // A landing at 12.0 keeps its clip through 13.0 and loses it at the first pass after
            // that. Zero means no landing is being timed.
            if (view.landedAt > 0.0f && now - view.landedAt > kLandingClipSeconds) {
                view.animation = {};
                view.animationEnabled = false;
                view.landedAt = 0.0f;
            }
            const GameLogic::EntryClip clip = board.EnteringClip(*block, x, y);
            view.fill = clip.fill;
            view.scaleX = clip.scaleX;
            view.posX = static_cast<float>(board.GetXPos(x) + block->x_move);
            // Both parts are negated: a cell y of 100 with a y_move of 20 draws at -120.
            view.posY = static_cast<float>(-block->y_move - board.GetYPos(x, y));
        }
    }
}

}  // namespace tovos
