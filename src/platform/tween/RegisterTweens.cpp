/*
 * Registers a factory for each of the four tween kinds, so that UI assets can create them by type
 * name. A factory makes the tween, reads its two end values and passes it to finishTween, which
 * reads the shared settings and refuses stray keys. The tween is returned even when a field failed
 * to read; the failure stays in the reader.
 */
#include "platform/tween/RegisterTweens.h"

#include <memory>

#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/AssetFields.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"

namespace tovos::platform {
namespace {

// Reads the shared settings into the tween and checks for stray keys.
template <class T>
std::unique_ptr<Component> finishTween(FieldReader& fields, std::unique_ptr<T> tween) {
    bool autoPlay = false;
    readTweenSettings(fields, tween->tween(), autoPlay);
    tween->setAutoPlay(autoPlay);
    // Has to name the keys the factories read as well as those of readTweenSettings: a key that is
    // read but not listed here would fail the asset.
    rejectUnknownKeys(fields,
                      {"type", "from", "to", "duration", "delay", "style", "curve", "autoPlay"});
    return tween;
}

}  // namespace

void registerTweenComponents(ComponentRegistry& registry) {
    registry.add("TweenPosition", [](FieldReader& fields) {
        auto tween = std::make_unique<TweenPosition>();
        tween->setFrom(fields.vec3("from", tween->from()));
        tween->setTo(fields.vec3("to", tween->to()));
        return finishTween(fields, std::move(tween));
    });
    registry.add("TweenScale", [](FieldReader& fields) {
        auto tween = std::make_unique<TweenScale>();
        // Spelled out because a new TweenScale sets just its end to 1; its start is still a
        // default Vec3.
        tween->setFrom(fields.vec3("from", {1.0f, 1.0f, 1.0f}));
        tween->setTo(fields.vec3("to", {1.0f, 1.0f, 1.0f}));
        return finishTween(fields, std::move(tween));
    });
    registry.add("TweenAlpha", [](FieldReader& fields) {
        auto tween = std::make_unique<TweenAlpha>();
        tween->setFrom(fields.number("from", 0.0f));
        tween->setTo(fields.number("to", 1.0f));
        return finishTween(fields, std::move(tween));
    });
    registry.add("TweenColor", [](FieldReader& fields) {
        auto tween = std::make_unique<TweenColor>();
        tween->setFrom(fields.color("from", Color{}));
        tween->setTo(fields.color("to", Color{}));
        return finishTween(fields, std::move(tween));
    });
}

}  // namespace tovos::platform
