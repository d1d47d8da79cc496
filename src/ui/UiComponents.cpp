/*
 * Turns the component entries of UI assets into live components. Registration ties each type name
 * to a small maker, which calls the reader for that type. A reader constructs the component first,
 * then overwrites its fields from the asset, passing the current value as the fallback, so
 * defaults live in the component classes alone. Errors travel through the FieldReader and not
 * through the return value: a reader hands back a component even after a field has failed. Each
 * reader ends by rejecting the keys it does not list.
 */
#include "ui/UiComponents.h"

#include <string_view>

#include "platform/scene/ComponentRegistry.h"
#include "platform/tween/AssetFields.h"
#include "ui/NumberDrawer.h"
#include "ui/QuillTypewriterEffect.h"
#include "ui/ShowAnimUIEffect.h"
#include "ui/ShowSimpleUIEffect.h"
#include "ui/StageNumber.h"

namespace tovos {

using platform::ClipLibrary;
using platform::Component;
using platform::FieldReader;

namespace {

// Shared by the three effect readers, which pass their own type as its base. An asset that gives
// only "Delay": 0.5 changes that one setting and leaves the other three as the constructor set
// them.
void readEffectSettings(FieldReader& fields, UIEffectPlayer& effect) {
    effect.Delay = fields.number("Delay", effect.Delay);
    effect.StateTimeOut = fields.number("StateTimeOut", effect.StateTimeOut);
    effect.PlayWhileShowWindow = fields.boolean("PlayWhileShowWindow", effect.PlayWhileShowWindow);
    effect.PlayWhileHideWindow = fields.boolean("PlayWhileHideWindow", effect.PlayWhileHideWindow);
}

// The clip named by the key, or none when the key is absent; a missing clip file is an error.
std::shared_ptr<const platform::Clip> readClip(FieldReader& fields, ClipLibrary& clips,
                                               std::string_view key) {
    // Absence is checked first because it is legal and means no clip, whereas a name that is
    // present must resolve.
    if (!fields.has(key)) {
        return nullptr;
    }
    const std::string name = fields.string(key);
    // A key that could not be read as a string gives no usable name, so the library is not asked
    // and the error already recorded stands.
    if (!fields.ok()) {
        return nullptr;
    }
    auto clip = clips.require(name);
    if (!clip) {
        // The library's own message is reported against the key that named the clip, so the load
        // error points at the field to correct.
        fields.failAt(key, clip.error().message);
        return nullptr;
    }
    return clip.value();
}

std::unique_ptr<Component> readBase(FieldReader& fields, const RealTimeSource& realTime) {
    auto effect = std::make_unique<UIEffectPlayer>(realTime);
    readEffectSettings(fields, *effect);
    // "type" is listed although no reader fetches it, since it is part of the same entry. The list
    // must stay in step with the reads, those of readEffectSettings included: a key that is read
    // but not listed would make each asset using it fail to load.
    platform::rejectUnknownKeys(
        fields, {"type", "Delay", "StateTimeOut", "PlayWhileShowWindow", "PlayWhileHideWindow"});
    return effect;
}

std::unique_ptr<Component> readShowAnim(FieldReader& fields, const RealTimeSource& realTime,
                                        ClipLibrary& clips) {
    auto effect = std::make_unique<ShowAnimUIEffect>(realTime);
    readEffectSettings(fields, *effect);
    // The three clips are independent: leaving one out stores null for it and does not affect the
    // others.
    effect->ShowAnim = readClip(fields, clips, "ShowAnim");
    effect->HideAnim = readClip(fields, clips, "HideAnim");
    effect->IdleAnim = readClip(fields, clips, "IdleAnim");
    platform::rejectUnknownKeys(
        fields, {"type", "Delay", "StateTimeOut", "PlayWhileShowWindow", "PlayWhileHideWindow",
                 "ShowAnim", "HideAnim", "IdleAnim"});
    return effect;
}

std::unique_ptr<Component> readShowSimple(FieldReader& fields, const RealTimeSource& realTime,
                                          ClipLibrary& clips) {
    auto effect = std::make_unique<ShowSimpleUIEffect>(realTime);
    readEffectSettings(fields, *effect);
    // Switches, end points and timing fall back one by one, so an asset may override "duration"
    // alone and keep the rest of the constructed tween.
    effect->bTweenAlpha = fields.boolean("bTweenAlpha", effect->bTweenAlpha);
    effect->bTweenScale = fields.boolean("bTweenScale", effect->bTweenScale);
    effect->bTweenPos = fields.boolean("bTweenPos", effect->bTweenPos);
    effect->bReverseYWhenHide = fields.boolean("bReverseYWhenHide", effect->bReverseYWhenHide);
    effect->from = fields.vec2("from", effect->from);
    effect->to = fields.vec2("to", effect->to);
    effect->duration = fields.number("duration", effect->duration);
    effect->startAlpah = fields.number("startAlpah", effect->startAlpah);
    effect->endAlpah = fields.number("endAlpah", effect->endAlpah);
    effect->startScale = fields.vec3("startScale", effect->startScale);
    effect->endScale = fields.vec3("endScale", effect->endScale);
    // This is the one clip key accepted here; "ShowAnim" and "HideAnim" are not in the list below
    // and fail as unknown keys.
    effect->IdleAnim = readClip(fields, clips, "IdleAnim");
    // Each of the four curves falls back to the one the component was constructed with, so forward
    // and backward motion can be overridden separately.
    effect->forwardPositionAnimationCurve = platform::readCurveField(
        fields, "forwardPositionAnimationCurve", effect->forwardPositionAnimationCurve);
    effect->backwardPositionAnimationCurve = platform::readCurveField(
        fields, "backwardPositionAnimationCurve", effect->backwardPositionAnimationCurve);
    effect->forwardScaleAnimationCurve = platform::readCurveField(
        fields, "forwardScaleAnimationCurve", effect->forwardScaleAnimationCurve);
    effect->backwardScaleAnimationCurve = platform::readCurveField(
        fields, "backwardScaleAnimationCurve", effect->backwardScaleAnimationCurve);
    platform::rejectUnknownKeys(fields, {"type",
                                         "Delay",
                                         "StateTimeOut",
                                         "PlayWhileShowWindow",
                                         "PlayWhileHideWindow",
                                         "bTweenAlpha",
                                         "bTweenScale",
                                         "bTweenPos",
                                         "bReverseYWhenHide",
                                         "from",
                                         "to",
                                         "duration",
                                         "startAlpah",
                                         "endAlpah",
                                         "startScale",
                                         "endScale",
                                         "IdleAnim",
                                         "forwardPositionAnimationCurve",
                                         "backwardPositionAnimationCurve",
                                         "forwardScaleAnimationCurve",
                                         "backwardScaleAnimationCurve"});
    return effect;
}

std::unique_ptr<Component> readNumberDrawer(FieldReader& fields, const RealTimeSource& realTime) {
    auto number = std::make_unique<NumberDrawer>(realTime);
    number->maxIntLenth = fields.integer("maxIntLenth", number->maxIntLenth);
    number->FilledWithZero = fields.boolean("FilledWithZero", number->FilledWithZero);
    number->SurName = fields.string("SurName", number->SurName);
    number->NumberInterval = fields.integer("NumberInterval", number->NumberInterval);
    number->Align = fields.choice("Align",
                                  {{"Left", NumberAlign::Left},
                                   {"Right", NumberAlign::Right},
                                   {"Center", NumberAlign::Center}},
                                  number->Align);
    // Paths are appended in the order of the asset's array. The list is optional, and without it
    // nothing is added to digitPaths.
    for (FieldReader& path : fields.array("digits", /*required=*/false)) {
        number->digitPaths.push_back(path.asString());
    }
    // The range is tested only when the reads so far succeeded, so this message never comes on top
    // of an earlier field error. A value of 0 fails and 1 passes; the constructed default is
    // tested too when the key is absent.
    if (fields.ok() && number->maxIntLenth < 1) {
        fields.failAt("maxIntLenth", "must be at least 1");
    }
    platform::rejectUnknownKeys(fields, {"type", "maxIntLenth", "FilledWithZero", "SurName",
                                         "NumberInterval", "Align", "digits"});
    return number;
}

// Takes no time source, unlike the other readers. The digit objects are named by three separate
// path keys instead of an array.
std::unique_ptr<Component> readStageNumber(FieldReader& fields) {
    auto number = std::make_unique<StageNumber>();
    number->SurName = fields.string("SurName", number->SurName);
    number->NumberInterval = fields.integer("NumberInterval", number->NumberInterval);
    number->onesPath = fields.string("ones", number->onesPath);
    number->tensPath = fields.string("tens", number->tensPath);
    number->hundredsPath = fields.string("hundreds", number->hundredsPath);
    platform::rejectUnknownKeys(fields,
                                {"type", "SurName", "NumberInterval", "ones", "tens", "hundreds"});
    return number;
}

// Reads a single setting; the four effect settings such as "Delay" are not accepted for this type.
std::unique_ptr<Component> readTypewriter(FieldReader& fields, const RealTimeSource& realTime) {
    auto typewriter = std::make_unique<QuillTypewriterEffect>(realTime);
    typewriter->charsPerSecond = fields.integer("charsPerSecond", typewriter->charsPerSecond);
    platform::rejectUnknownKeys(fields, {"type", "charsPerSecond"});
    return typewriter;
}

}  // namespace

void registerUiComponents(platform::ComponentRegistry& registry, RealTimeSource realTime,
                          std::shared_ptr<ClipLibrary> clips) {
    // The makers run long after this call has returned, so they hold the time source by shared
    // ownership and not by reference to the parameter. Five of the six share this one object.
    auto time = std::make_shared<const RealTimeSource>(std::move(realTime));
    registry.add("UIEffectPlayer", [time](FieldReader& fields) { return readBase(fields, *time); });
    // The clip library is captured as a shared pointer for the same reason: the reader receives a
    // plain reference, which stays valid because the maker keeps the library alive.
    registry.add("ShowAnimUIEffect", [time, clips](FieldReader& fields) {
        return readShowAnim(fields, *time, *clips);
    });
    registry.add("ShowSimpleUIEffect", [time, clips](FieldReader& fields) {
        return readShowSimple(fields, *time, *clips);
    });
    registry.add("NumberDrawer",
                 [time](FieldReader& fields) { return readNumberDrawer(fields, *time); });
    registry.add("StageNumber", [](FieldReader& fields) { return readStageNumber(fields); });
    registry.add("QuillTypewriterEffect",
                 [time](FieldReader& fields) { return readTypewriter(fields, *time); });
}

}  // namespace tovos
