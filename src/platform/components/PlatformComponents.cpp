/*
 * Registers the widget, tween, animation and particle components in one registry. The two shared
 * libraries are moved on, clips to the animation components and effects to the particle ones;
 * widgets and tweens take neither.
 */
#include "platform/components/PlatformComponents.h"

#include "platform/anim/RegisterAnimation.h"
#include "platform/particles/RegisterParticles.h"
#include "platform/tween/RegisterTweens.h"
#include "platform/widgets/WidgetComponents.h"

namespace tovos::platform {

void registerPlatformComponents(ComponentRegistry& registry, std::shared_ptr<ClipLibrary> clips,
                                std::shared_ptr<ParticleLibrary> effects) {
    registerWidgetComponents(registry);
    registerTweenComponents(registry);
    registerAnimationComponents(registry, std::move(clips));
    registerParticleComponents(registry, std::move(effects));
}

}  // namespace tovos::platform
