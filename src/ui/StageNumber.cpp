/*
 * Reads the number that follows the five-character prefix in the parent's name and shows it on up
 * to three digit sprites spread evenly about x = 0. The first onEnable calls draw, which finds the
 * sprites, parses the name, then hands each digit to place or hide. Both helpers skip a null
 * digit.
 */
#include "ui/StageNumber.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Sprite.h"

namespace tovos {

using platform::SceneObject;

namespace {

// The button's name is "Stage" followed by the number.
constexpr std::size_t kPrefixLength = 5;

// Only x changes; y and z stay as they were.
void place(SceneObject* digit, const std::string& prefix, int value, int x) {
    if (digit == nullptr) {
        return;
    }
    digit->setActive(true);
    if (auto* sprite = digit->getComponent<platform::Sprite>()) {
        sprite->setSpriteName(prefix + std::to_string(value));
    }
    platform::Vec3 p = digit->localPosition();
    p.x = static_cast<float>(x);
    digit->setLocalPosition(p);
}

void hide(SceneObject* digit) {
    if (digit != nullptr) {
        digit->setActive(false);
    }
}

}  // namespace

void StageNumber::onEnable() {
    if (!m_drawn) {
        // Later activations skip drawing, but draw can still be called directly after a rename.
        m_drawn = true;
        draw();
    }
}

void StageNumber::draw() {
    platform::Scene& s = scene();
    SceneObject* ones = s.get(platform::findPath(s, object(), onesPath));
    SceneObject* tens = s.get(platform::findPath(s, object(), tensPath));
    SceneObject* hundreds = s.get(platform::findPath(s, object(), hundredsPath));

    const SceneObject* parent = s.get(owner().parent());
    const std::string name = parent != nullptr ? parent->name() : std::string();
    int n = 0;
    if (name.size() > kPrefixLength) {
        const char* begin = name.data() + kPrefixLength;
        const char* end = name.data() + name.size();
        const auto [last, error] = std::from_chars(begin, end, n);
        // "Stage12b" parses as 12 but stops before the end, so it counts as no number; an
        // out-of-range number reports an error.
        if (error != std::errc() || last != end) {
            n = 0;
        }
    }
    StageNum = n;
    if (n < 1) {
        logWarning("StageNumber: no stage number in the button name \"" + name + "\"");
        hide(ones);
        hide(tens);
        hide(hundreds);
        return;
    }
    const int interval = NumberInterval;
    if (n < 10) {
        hide(hundreds);
        hide(tens);
        place(ones, SurName, n, 0);
    } else if (n < 100) {
        hide(hundreds);
        // Adding the whole interval to the left position keeps the gap exact for odd values: 15
        // gives -7 and 8.
        place(tens, SurName, n / 10, -interval / 2);
        place(ones, SurName, n % 10, -interval / 2 + interval);
    } else {
        // With the interval 20, 347 puts 3 at -20, 4 at 0 and 7 at 20.
        place(hundreds, SurName, n / 100, -interval);
        place(tens, SurName, (n / 10) % 10, 0);
        place(ones, SurName, n % 10, interval);
    }
}

}  // namespace tovos
