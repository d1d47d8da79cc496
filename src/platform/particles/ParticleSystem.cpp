/*
 * Drives one particle simulation per component and mirrors its live particles onto pooled sprite
 * objects kept under a holder child. Each frame steps the simulation, then syncQuads() copies the
 * particles onto the sprites; play() and stop() sync as well, so the picture follows without
 * waiting for a frame. The holder and its sprites are made only once there is a particle to show,
 * and quadHolder() finds or rebuilds them whenever the stored handle is dead.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Sprite.h"

namespace tovos::platform {

// The holder, the sprite handles and the auto-play latch keep their defaults: the original's
// handles would make both systems write to the same sprites, and a fresh latch lets the copy
// auto-play on its own first enable.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : ClonableComponent<ParticleSystem>(other),
      m_sim(other.m_sim),
      m_depth(other.m_depth),
      m_autoPlay(other.m_autoPlay) {}

template <class Self, class Visit>
void ParticleSystem::forEachSystem(Self& self, bool withChildren, Visit&& visit) {
    // Without a scene there is no tree to walk, so an unattached system answers for itself alone.
    if (!withChildren || !self.isAttached()) {
        visit(self);
        return;
    }
    // Every system on the object and below it, inactive objects included: a hidden pooled
    // effect is stopped as a whole before it is shown again.
    self.scene().walkFrom(self.object(), [&](SceneObject& node) {
        if (node.isPendingDestroy()) {
            return false;
        }
        for (const auto& component : node.components()) {
            if (auto* system = dynamic_cast<Self*>(component.get());
                system != nullptr && !system->isRemoved()) {
                visit(*system);
            }
        }
        return true;
    });
}

void ParticleSystem::play(bool withChildren) {
    forEachSystem(*this, withChildren, [](ParticleSystem& system) {
        system.m_sim.play();
        system.syncQuads();
    });
}

void ParticleSystem::stop(bool withChildren, ParticleStop how) {
    forEachSystem(*this, withChildren, [how](ParticleSystem& system) {
        system.m_sim.stop(how);
        system.syncQuads();
    });
}

void ParticleSystem::onFrame(float dt) {
    m_sim.step(dt);
    syncQuads();
    // Asks for another frame while playing even with no particles yet, as during a start delay,
    // and while the last ones live out after emission has ended.
    if (m_sim.isPlaying() || !m_sim.particles().empty()) {
        scene().requestFrame();
    }
}

void ParticleSystem::onDestroy() {
    if (isAttached() && !owner().isPendingDestroy()) {
        scene().destroy(m_holder);  // the component alone was removed
    }
}

ObjectHandle ParticleSystem::quadHolder() {
    if (scene().isAlive(m_holder)) {
        return m_holder;
    }
    // A copied object brings its holder along; take it over with its sprites.
    m_quads.clear();
    // The sprite list was cleared first because its handles belong to the dead holder; it is
    // refilled from the holder found by name, or stays empty for a new one.
    m_holder = findPath(scene(), object(), kQuadHolderName);
    if (const SceneObject* holder = scene().get(m_holder)) {
        for (ObjectHandle quad : holder->children()) {
            m_quads.push_back(quad);
        }
    } else {
        m_holder = scene().create(std::string(kQuadHolderName), object());
    }
    return m_holder;
}

void ParticleSystem::syncQuads() {
    if (!isAttached()) {
        return;
    }
    const auto& particles = m_sim.particles();
    // Looks the holder up directly, since quadHolder() would create one just to hide it.
    if (particles.empty()) {
        if (SceneObject* holder = scene().get(m_holder)) {
            holder->setActive(false);
        }
        return;
    }
    const ObjectHandle holderHandle = quadHolder();
    SceneObject* holder = scene().get(holderHandle);
    if (holder == nullptr) {
        return;
    }
    holder->setActive(true);
    const std::string& image = m_sim.settings().sprite;
    while (m_quads.size() < particles.size()) {
        const ObjectHandle quad = scene().create("Particle", holderHandle);
        Sprite& sprite = scene().get(quad)->addComponent<Sprite>();
        sprite.setSpriteName(image);
        m_quads.push_back(quad);
    }
    for (size_t i = 0; i < m_quads.size(); ++i) {
        SceneObject* quad = scene().get(m_quads[i]);
        if (quad == nullptr) {
            continue;
        }
        // With 5 particles after a peak of 8, sprites 0 to 4 are rewritten and 5 to 7 are hidden
        // for later use.
        if (i >= particles.size()) {
            quad->setActive(false);
            continue;
        }
        const Particle& p = particles[i];
        quad->setActive(true);
        quad->setLocalPosition({p.x, p.y, 0.0f});
        if (Sprite* sprite = quad->getComponent<Sprite>()) {
            const ParticleColor c = m_sim.colorOf(p);
            sprite->setSize({p.size, p.size});
            sprite->setColor({c.r, c.g, c.b, c.a});
            sprite->setDepth(m_depth);
        }
    }
}

bool ParticleSystem::isPlaying(bool withChildren) const {
    bool playing = false;
    forEachSystem(*this, withChildren, [&](const ParticleSystem& system) {
        playing = playing || system.m_sim.isPlaying();
    });
    return playing;
}

void ParticleSystem::onEnable() {
    // The latch keeps a later disable and enable from restarting the effect.
    if (m_autoPlay && !m_autoPlayed) {
        m_autoPlayed = true;
        m_sim.play();
    }
}

}  // namespace tovos::platform
