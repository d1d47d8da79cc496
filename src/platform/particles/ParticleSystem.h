#pragma once
// A particle effect on a scene object. The particles live in the object's local space (they
// move, turn and scale with it) and simulate while the object is active. Playing, stopping
// and asking include every particle system below the object unless told otherwise, so an
// effect made of several systems acts as one.
//
// Particles are drawn as sprites: the system keeps a child object "ParticleQuads" holding one
// sprite per live particle, grown to the most particles seen at once and reused from then on,
// so they take their panel's depth, alpha and clipping like any widget. The holder is hidden
// while no particle lives. An object carries at most one particle system (the holder is
// found by name); an effect of several systems puts each on its own child object.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/particles/ParticleSim.h"
#include "platform/scene/Component.h"

namespace tovos::platform {

class ParticleSystem : public ClonableComponent<ParticleSystem> {
  public:
    explicit ParticleSystem(ParticleSettings settings = {}) : m_sim(std::move(settings)) {}
    // A copy simulates on its own and draws with the holder copied along with its object.
    ParticleSystem(const ParticleSystem& other);

    // The name of the child object that holds the particle sprites.
    static constexpr std::string_view kQuadHolderName = "ParticleQuads";

    std::string_view typeName() const override { return "ParticleSystem"; }

    // Starts from the beginning (see ParticleSim::play).
    void play(bool withChildren = true);
    void stop(bool withChildren = true, ParticleStop how = ParticleStop::Clear);
    bool isPlaying(bool withChildren = true) const;

    // Multipliers on the size and speed of particles born from now on; this system only.
    float startSizeMultiplier() const { return m_sim.startSizeMultiplier(); }
    void setStartSizeMultiplier(float multiplier) { m_sim.setStartSizeMultiplier(multiplier); }
    float startSpeedMultiplier() const { return m_sim.startSpeedMultiplier(); }
    void setStartSpeedMultiplier(float multiplier) { m_sim.setStartSpeedMultiplier(multiplier); }

    // Drawing depth of the particles within their panel, as a widget's depth.
    int depth() const { return m_depth; }
    void setDepth(int depth) { m_depth = depth; }

    const ParticleSim& simulation() const { return m_sim; }
    ParticleSim& simulation() { return m_sim; }

    // Plays the first time the component goes live (set from UI assets).
    bool autoPlay() const { return m_autoPlay; }
    void setAutoPlay(bool autoPlay) { m_autoPlay = autoPlay; }

  protected:
    void onFrame(float dt) override;
    void onEnable() override;
    void onDestroy() override;

  private:
    // Calls visit on this system, or on every system from this object down.
    template <class Self, class Visit>
    static void forEachSystem(Self& self, bool withChildren, Visit&& visit);
    // Puts one sprite on every live particle and hides the rest.
    void syncQuads();
    ObjectHandle quadHolder();

    ParticleSim m_sim;
    int m_depth = 0;
    bool m_autoPlay = false;
    bool m_autoPlayed = false;
    ObjectHandle m_holder;
    std::vector<ObjectHandle> m_quads;
};

}  // namespace tovos::platform
