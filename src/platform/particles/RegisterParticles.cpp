/*
 * Registers the factory that turns an asset's fields into a particle system: the effect name is
 * resolved through the library first, and a failure there is recorded on the "effect" field and
 * yields no component.
 */
#include "platform/particles/RegisterParticles.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/AssetFields.h"

namespace tovos::platform {

void registerParticleComponents(ComponentRegistry& registry,
                                std::shared_ptr<ParticleLibrary> effects) {
    registry.add("ParticleSystem", [effects](FieldReader& fields) -> std::unique_ptr<Component> {
        const std::string name = fields.string("effect");
        if (!fields.ok()) {
            return nullptr;
        }
        auto settings = effects->require(name);
        if (!settings) {
            fields.failAt("effect", settings.error().message);
            return nullptr;
        }
        // The system takes its own copy of the settings, so reseeding it leaves the library's
        // effect unchanged.
        auto system = std::make_unique<ParticleSystem>(*settings.value());
        system->setDepth(fields.integer("depth", 0));
        system->setAutoPlay(fields.boolean("autoPlay", false));
        rejectUnknownKeys(fields, {"type", "effect", "depth", "autoPlay"});
        return system;
    });
}

}  // namespace tovos::platform
