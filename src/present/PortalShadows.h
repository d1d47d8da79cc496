#pragma once
// The shadows of tovos falling through portals: a copy of the tovo drawn at the portal's entry,
// sinking into it while the tovo comes out at the exit. Worked out at each drawing pass from the
// portal entries the board tells of and the falls in its state.

#include <array>
#include <string_view>
#include <vector>

#include "board/GameLogic.h"

namespace tovos {

struct PortalShadow {
    bool shown = false;
    std::string_view sprite;
    float posX = 0.0f;
    float posY = 0.0f;
    float fill = 1.0f;  // the part still above the portal, from the sprite's top edge
    float scaleX = 1.0f;
};

class PortalShadows {
  public:
    // Shadows drawn at once at most; a tovo entering a portal while all are taken casts none.
    static constexpr int kCount = 10;

    PortalShadows();
    // Every shadow hidden and free: a new stage, or the board's teardown.
    void clear();
    // The tovo of the board's pool index `tovo` began its fall through a portal at startTime.
    void tovoEnteredPortal(int tovo, float startTime);
    // Brings the shadows up to date with the board after its drawing pass.
    void update(const GameLogic& board);
    const std::array<PortalShadow, kCount>& shadows() const { return m_shadows; }
    // The shadow a pool record carries, -1 when none.
    int shadowOf(int tovo) const;

  private:
    struct Carrier {
        int shadow = -1;
        float startTime = 0.0f;  // of the fall through the portal
    };
    void release(Carrier& carrier);

    std::array<Carrier, GameLogic::kPoolSize> m_carriers{};
    std::vector<int> m_free;  // taken from the back
    std::array<PortalShadow, kCount> m_shadows{};
    std::array<bool, GameLogic::kPoolSize> m_inUse{};  // scratch of update
};

}  // namespace tovos
