/*
 * Hands out floating numbers from a pool of scene objects and takes them back when their time is
 * up. A handle moves between two lists: show takes one from m_free, or copies the template when
 * that list is empty, starts its tweens and enters it in m_showing with its start time. step,
 * given the same clock, returns the ended ones, and releaseAll returns them all at once. Objects
 * are hidden and reused, not destroyed here.
 */
#include "present/ScoreNumbers.h"

#include <string>

#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Label.h"

namespace tovos {

using platform::ObjectHandle;

// Channels are scaled from 0..255 to 0..1, so purple's red is 217 / 255, about 0.85. The result is
// opaque; show replaces its alpha.
platform::Color scoreColor(TBlockColor color) {
    const auto rgb = [](int r, int g, int b) {
        return platform::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                               static_cast<float>(b) / 255.0f, 1.0f};
    };
    switch (color) {
        case EColor_Purple:
            return rgb(217, 46, 211);
        case EColor_Green:
            return rgb(7, 219, 63);
        case EColor_Blue:
            return rgb(3, 92, 230);
        case EColor_Yellow:
            return rgb(243, 227, 68);
        case EColor_Red:
            return rgb(230, 57, 78);
        case EColor_Orange:
            return rgb(239, 146, 32);
        case EColor_Cyan:
            return rgb(41, 208, 210);
        default:
            return platform::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}

ScoreNumbers::ScoreNumbers(platform::Scene& scene, ObjectHandle numberTemplate)
    : m_scene(scene), m_template(numberTemplate) {}

// Returns an empty handle when the template is gone, which fillIfEmpty and show both take as no
// number. The copy starts inactive, as a free number must be, and show activates it.
ObjectHandle ScoreNumbers::make() {
    const platform::SceneObject* source = m_scene.get(m_template);
    if (source == nullptr) {
        return {};
    }
    const ObjectHandle object = m_scene.instantiate(m_template, source->parent());
    m_scene.get(object)->setActive(false);
    return object;
}

// A single free number is enough to skip the filling, so this is no top-up to `count`. It stops at
// the first copy that can't be made, since the template is missing then.
void ScoreNumbers::fillIfEmpty(int count) {
    if (!m_free.empty()) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        const ObjectHandle object = make();
        if (!object) {
            return;
        }
        m_free.push_back(object);
    }
}

void ScoreNumbers::show(int number, float x, float y, TBlockColor color, int64_t nowMs) {
    // The scene may have destroyed pooled objects in the meantime; their handles go first so that
    // back() below gives a live one.
    std::erase_if(m_free, [&](ObjectHandle h) { return !m_scene.isAlive(h); });
    ObjectHandle object;
    if (m_free.empty()) {
        object = make();
    } else {
        object = m_free.back();
        m_free.pop_back();
    }
    platform::SceneObject* o = m_scene.get(object);
    if (o == nullptr) {
        return;
    }
    if (auto* label = o->getComponent<platform::Label>()) {
        platform::Color tint = scoreColor(color);
        // scoreColor's alpha is 1; keeping the label's own leaves the fade in charge of it.
        tint.a = label->alpha();
        label->setColor(tint);
        label->setText(std::to_string(number));
    }
    o->setActive(true);
    if (auto* rise = o->getComponent<platform::TweenPosition>()) {
        // For x 100 and y 200 the number goes from (100, -200) to (100, -170): y is negated, so
        // rising means a larger scene y.
        rise->setFrom({x, -y, -120.0f});
        rise->setTo({x, kRise - y, -120.0f});
        // A reused number has already played its tweens, so each is restarted before it plays.
        rise->restart();
        rise->playForward();
    }
    if (auto* fade = o->getComponent<platform::TweenAlpha>()) {
        fade->restart();
        fade->playForward();
    }
    if (auto* grow = o->getComponent<platform::TweenScale>()) {
        grow->restart();
        grow->playForward();
    }
    o->setLocalPosition({x, -y, -120.0f});
    m_showing.push_back({object, nowMs});
}

// The comparison is strict: with a 0.5 s fade a number started at 1000 is still shown at 1500 and
// ends at 1501. One whose object or alpha tween is missing has duration 0 and ends as soon as the
// clock has moved past its start.
bool ScoreNumbers::isEnd(const Showing& number, int64_t nowMs) const {
    const platform::SceneObject* o = m_scene.get(number.trans);
    const auto* fade = o != nullptr ? o->getComponent<platform::TweenAlpha>() : nullptr;
    const float seconds = fade != nullptr ? fade->duration() : 0.0f;
    return nowMs - number.startTime > static_cast<int64_t>(seconds * 1000.0f);
}

// Leaves m_showing alone, so the caller must drop the entry, or the handle would be in both lists.
// A destroyed object is not put back.
void ScoreNumbers::setFree(ObjectHandle object) {
    if (platform::SceneObject* o = m_scene.get(object)) {
        o->setActive(false);
        m_free.push_back(object);
    }
}

void ScoreNumbers::step(int64_t nowMs) {
    // The predicate frees as it goes; that touches only m_free, not the list being erased from.
    // The remaining entries keep their order.
    std::erase_if(m_showing, [&](const Showing& number) {
        if (!isEnd(number, nowMs)) {
            return false;
        }
        setFree(number.trans);
        return true;
    });
}

void ScoreNumbers::releaseAll() {
    for (const Showing& number : m_showing) {
        setFree(number.trans);
    }
    m_showing.clear();
}

std::vector<ObjectHandle> ScoreNumbers::showing() const {
    std::vector<ObjectHandle> objects;
    for (const Showing& number : m_showing) {
        objects.push_back(number.trans);
    }
    return objects;
}

}  // namespace tovos
