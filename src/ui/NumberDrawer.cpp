/*
 * Draws an integer by naming and placing digit sprites, and moves it toward a target frame by
 * frame. SetNumber either draws at once or records the target and the time; onFrame then hands
 * each new intermediate value to SetNumberRapid, which draws through showDigit and hideDigit. The
 * sprite list is looked up once, on the first draw while attached. m_curNumber is both the number
 * shown and the base of the next step.
 */
#include "ui/NumberDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/Sprite.h"

namespace tovos {

using platform::ObjectHandle;
using platform::SceneObject;

void NumberDrawer::SetNumber(int32_t number, float duration) {
    if (!(duration > 0.0f)) {
        // At once: a running count must not overwrite it on its next step, and the number becomes
        // the target so that later counts start from what is shown.
        m_counting = false;
        m_targetNumber = number;
        SetNumberRapid(number);
        return;
    }
    if (number == m_targetNumber) {
        return;
    }
    m_targetNumber = number;
    m_startNumber = m_curNumber;
    m_duration = duration;
    m_curMotionStartTime = readRealTime(m_realTime);
    m_lastChangeTime = m_curMotionStartTime;
    m_counting = true;
}

void NumberDrawer::onFrame(float) {
    if (!m_counting) {
        return;
    }
    const double now = readRealTime(m_realTime);
    // Capped, so a long frame lands on the target instead of overshooting it.
    const float fraction =
        std::min(1.0f, static_cast<float>((now - m_lastChangeTime) / m_duration));
    // Each step covers a share of the gap still left. From 0 toward 100 with a duration of 1 s, a
    // frame after 0.25 s shows 25, and one 0.25 s later gives 75 * 0.25 + 25 = 43.75, cut to 43.
    const auto next = static_cast<int32_t>(
        static_cast<float>(m_targetNumber - m_curNumber) * fraction + m_curNumber);
    if (next == m_targetNumber) {
        m_counting = false;
        SetNumberRapid(next);
    } else if (next != m_curNumber) {
        m_lastChangeTime = now;
        SetNumberRapid(next);
    }
    if (m_counting) {
        scene().requestFrame();
    }
}

void NumberDrawer::resolveDigits() {
    if (m_resolved || !isAttached()) {
        return;
    }
    // Set only once attached, so an earlier call does not settle on an empty list.
    m_resolved = true;
    const platform::Scene& s = scene();
    if (!digitPaths.empty()) {
        for (const std::string& path : digitPaths) {
            m_numbers.push_back(platform::findPath(s, object(), path));
        }
        return;
    }
    for (ObjectHandle child : owner().children()) {
        const SceneObject* o = s.get(child);
        if (o != nullptr && o->getComponent<platform::Sprite>() != nullptr) {
            m_numbers.push_back(child);
        }
    }
}

void NumberDrawer::showDigit(std::size_t index, int digit, int x) {
    if (index >= m_numbers.size()) {
        return;
    }
    SceneObject* o = scene().get(m_numbers[index]);
    if (o == nullptr) {
        return;
    }
    o->setActive(true);
    if (auto* sprite = o->getComponent<platform::Sprite>()) {
        sprite->setSpriteName(SurName + std::to_string(digit));
    }
    platform::Vec3 p = o->localPosition();
    p.x = static_cast<float>(x);
    o->setLocalPosition(p);
}

void NumberDrawer::hideDigit(std::size_t index) {
    if (index >= m_numbers.size()) {
        return;
    }
    if (SceneObject* o = scene().get(m_numbers[index])) {
        o->setActive(false);
    }
}

void NumberDrawer::SetNumberRapid(int32_t number) {
    // m_curNumber starts at -1, so a first 0 is still drawn.
    if (number == m_curNumber) {
        return;
    }
    m_curNumber = number;
    resolveDigits();
    if (!isAttached()) {
        return;
    }
    const int m = std::clamp(maxIntLenth, 0, 18);  // 18 digits fit a 64-bit weight
    // Counters never go below zero; a negative value shows as 0 rather than as broken digits.
    const int64_t value = std::max<int64_t>(0, number);
    if (value == 0 && !FilledWithZero) {
        showDigit(0, 0, 0);
        for (int i = 1; i < static_cast<int>(m_numbers.size()); ++i) {
            hideDigit(i);
        }
        return;
    }
    // Sprites run from the lowest digit to the highest, with the unused ones in front. For 25 with
    // m = 3, highest is 1 and first is 1: sprite 0 is hidden, sprite 1 shows 5 and sprite 2 shows
    // 2.
    int first = 0;
    if (!FilledWithZero) {
        int highest = 0;
        int64_t rest = value;
        for (int k = 0; k < m && rest > 0; ++k, rest /= 10) {
            if (rest % 10 != 0) {
                highest = k;
            }
        }
        first = m - 1 - highest;
    }
    const int interval = NumberInterval;
    int64_t weight = 1;
    for (int i = 0; i < m; ++i) {
        if (i < first) {
            hideDigit(i);
            continue;
        }
        const int digit = static_cast<int>((value / weight) % 10);
        weight *= 10;
        int x = 0;
        // x falls as i rises, which puts higher digits further left. For 25 at interval 20,
        // sprites 1 and 2 stand at 20 and 0 (Left), 0 and -20 (Right), or 10 and -10 (Center).
        switch (Align) {
            case NumberAlign::Left:
                x = (m - 1 - i) * interval;
                break;
            case NumberAlign::Right:
                x = (first - i) * interval;
                break;
            case NumberAlign::Center:
                x = interval * (m - first - 1) / 2 - interval * (i - first);
                break;
        }
        showDigit(i, digit, x);
    }
}

}  // namespace tovos
