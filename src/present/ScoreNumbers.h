#pragma once
// Floating score numbers: copies of the scene template "NumberInstance" (a label with position,
// alpha and scale tweens) that rise 30 units from a cell while they fade, tinted by the colour of
// the tovo that scored. Shown numbers go back to the free list once their fade is over.

#include <cstdint>
#include <vector>

#include "platform/scene/Math.h"
#include "platform/scene/ObjectHandle.h"
#include "stage/BlockTypes.h"

namespace tovos::platform {
class Scene;
}

namespace tovos {

// The colour of a score number for a tovo colour; white for none and the fruit.
platform::Color scoreColor(TBlockColor color);

class ScoreNumbers {
  public:
    // How far a number rises while it fades, in UI units.
    static constexpr float kRise = 30.0f;

    ScoreNumbers(platform::Scene& scene, platform::ObjectHandle numberTemplate);

    // Makes `count` hidden numbers when none is free.
    void fillIfEmpty(int count);
    // Shows a number at (x, -y) under the template's parent; nowMs is the game clock.
    void show(int number, float x, float y, TBlockColor color, int64_t nowMs);
    // Frees every shown number whose fade (the alpha tween's duration) is over at nowMs.
    void step(int64_t nowMs);
    // Hides every shown number and frees it.
    void releaseAll();

    int freeCount() const { return static_cast<int>(m_free.size()); }
    int showingCount() const { return static_cast<int>(m_showing.size()); }
    // The objects of the shown numbers, oldest first.
    std::vector<platform::ObjectHandle> showing() const;

  private:
    struct Showing {
        platform::ObjectHandle trans;
        int64_t startTime = 0;
    };

    platform::ObjectHandle make();
    bool isEnd(const Showing& number, int64_t nowMs) const;
    void setFree(platform::ObjectHandle object);

    platform::Scene& m_scene;
    platform::ObjectHandle m_template;
    std::vector<platform::ObjectHandle> m_free;
    std::vector<Showing> m_showing;
};

}  // namespace tovos
