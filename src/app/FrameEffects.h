#pragma once
// What a board asked to be played at the end of a frame: its delayed particles, kept until due,
// and its frame's sounds, each played once however often it was asked for. Whatever shows a
// board keeps one of these and hands it the board's events of that kind.

#include <bitset>
#include <functional>
#include <string_view>
#include <vector>

#include "board/BoardEvents.h"
#include "board/BoardTypes.h"

namespace tovos {

class FrameEffects {
  public:
    void delay(const DelayedParticleEvent& particle) { m_particles.push_back(particle); }
    void queueSound(AudioEnum audio);
    // The frame ended at the game clock `now`: plays, in the order they were asked for, each
    // delayed particle whose start has passed (its sound joins the frame's), then each of the
    // frame's sounds once, in the order of AudioEnum, and forgets them.
    void endFrame(float now, const std::function<void(std::string_view name, Position cell)>& play,
                  const std::function<void(AudioEnum)>& sound);
    // Drops the delayed particles (a released stage); the frame's sounds still play.
    void dropParticles() { m_particles.clear(); }
    // Drops everything (another board).
    void clear();
    size_t pendingParticles() const { return m_particles.size(); }

  private:
    std::vector<DelayedParticleEvent> m_particles;
    std::bitset<kAudioCount> m_sounds;
};

}  // namespace tovos
