#pragma once
// How each tovo of a board is shown: one view record per record of the board's tovo pool, by the
// record's handle (its pool index). The records follow the board's tovo events as they come
// (clips, fades, glow, depth, flights) and its state at each drawing pass (in use, position,
// kind and colour, the entry clipping, the end of a landing's clip). A board nobody draws records
// no tovo events and has no view records.

#include <array>
#include <cstdint>
#include <string_view>

#include "board/BoardEvents.h"
#include "board/BoardState.h"

namespace tovos {

class GameLogic;

struct TovoView {
    enum class Fade { None, In, Out };

    bool visible = false;  // in use on the board
    float posX = 1000.0f;  // drawing position under the game area; parked off screen until placed
    float posY = 1000.0f;
    std::string_view sprite;      // "Item3", "Line5_1", "Rainbow", ...
    std::string_view glowSprite;  // the sprite name followed by "Additive"
    uint64_t spritesOf = ~0ull;   // the kind and colour the two names are of
    float spriteAlpha = 1.0f;     // 0 while the tovo waits hidden for a sweep
    float glowAlpha = 0.0f;
    // Entry clipping: the shown part of the sprite from its bottom edge, and its horizontal
    // squeeze, while the tovo comes in over the top of its column or out of a portal.
    float fill = 1.0f;
    float scaleX = 1.0f;
    int spriteDepth = 2;
    Fade fade = Fade::None;
    bool animationEnabled = true;
    std::string_view animation;  // the clip last played, empty when none plays
    float landedAt = 0.0f;       // the game clock at the landing whose clip plays, else 0
    bool flying = false;         // position and scale tweens toward a collection target run
    float flyToX = 0.0f;
    float flyToY = 0.0f;

    bool operator==(const TovoView&) const = default;
};

class TovoViews {
  public:
    static constexpr int kCount = BoardState::kPoolSize;

    // Events naming a handle outside the pool are ignored.
    void apply(const TovoLookEvent& event);
    void apply(const TovoClipEvent& event);
    void apply(const TovoFlightEvent& event);
    // The drawing pass over the board's state, at the game clock `now`.
    void draw(const GameLogic& board, float now);
    // Every record as new, for another board.
    void reset() { m_views = {}; }

    const TovoView& operator[](int handle) const { return m_views[static_cast<size_t>(handle)]; }
    // For tests that set a look by hand.
    TovoView& operator[](int handle) { return m_views[static_cast<size_t>(handle)]; }

  private:
    TovoView* find(int handle);

    std::array<TovoView, kCount> m_views{};
    std::array<bool, kCount> m_inUse{};  // scratch of draw
};

}  // namespace tovos
