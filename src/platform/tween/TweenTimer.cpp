#include "platform/tween/TweenTimer.h"

#include <algorithm>
#include <cmath>

namespace tovos::platform {

TweenTimer::TweenTimer(TweenSettings settings) : m_settings(std::move(settings)) {}

void TweenTimer::play(bool forward) {
    m_forward = forward;
    if (!m_started) {
        m_started = true;
        m_delayLeft = std::max(0.0f, m_settings.delay);
    }
    m_running = true;
}

void TweenTimer::restart() {
    m_running = false;
    m_started = false;
    m_delayLeft = 0.0f;
    m_forward = true;
    m_factor = 0.0f;
}

void TweenTimer::setFactor(float factor) {
    m_factor = std::isnan(factor) ? 0.0f : std::clamp(factor, 0.0f, 1.0f);
}

TweenStep TweenTimer::advance(float dt) {
    if (!m_running || !(dt >= 0.0f)) {
        return TweenStep::Unchanged;
    }
    if (m_delayLeft > 0.0f) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0.0f) {
            return TweenStep::Unchanged;
        }
        dt = -m_delayLeft;  // the part of the step after the delay ran out moves the tween
        m_delayLeft = 0.0f;
    }

    // Capped so that a stalled frame or a tiny duration cannot push the factor to infinity,
    // where looping styles would turn it into NaN.
    constexpr float kMaxAdvance = 1.0e6f;
    const float advance =
        m_settings.duration > 0.0f ? std::min(dt / m_settings.duration, kMaxAdvance) : 2.0f;
    float factor = m_factor + (m_forward ? advance : -advance);
    switch (m_settings.style) {
        case TweenStyle::Once:
            if (factor >= 1.0f || factor <= 0.0f) {
                m_factor = std::clamp(factor, 0.0f, 1.0f);
                if ((m_forward && m_factor == 1.0f) || (!m_forward && m_factor == 0.0f)) {
                    m_running = false;
                    return TweenStep::Arrived;
                }
                return TweenStep::Moved;
            }
            break;
        case TweenStyle::Loop:
            if (m_settings.duration <= 0.0f) {
                factor = m_forward ? 1.0f : 0.0f;
            } else if (factor > 1.0f || factor < 0.0f) {
                factor -= std::floor(factor);
            }
            break;
        case TweenStyle::PingPong:
            if (m_settings.duration <= 0.0f) {
                factor = m_forward ? 1.0f : 0.0f;
            } else if (factor > 1.0f || factor < 0.0f) {
                // Unfold the way there (0..1) and back (1..2) into one round trip of length 2.
                const float there = m_forward ? m_factor : 2.0f - m_factor;
                const float trip = std::fmod(there + advance, 2.0f);
                m_forward = trip <= 1.0f;
                factor = m_forward ? trip : 2.0f - trip;
            }
            break;
    }
    m_factor = factor;
    return TweenStep::Moved;
}

void TweenTimer::runFinished() {
    if (m_handlers.empty() || m_finishing) {
        return;
    }
    // Run from a moved-out list so handlers may add, replace or clear without invalidating it.
    std::vector<Handler> running = std::move(m_handlers);
    m_handlers.clear();
    m_handlersReplaced = false;
    m_finishing = true;
    for (const Handler& handler : running) {
        handler.run();
    }
    m_finishing = false;
    if (!m_handlersReplaced) {
        std::erase_if(running, [](const Handler& h) { return h.oneShot; });
        // Keep the surviving handlers ahead of any added while they ran.
        running.insert(running.end(), std::make_move_iterator(m_handlers.begin()),
                       std::make_move_iterator(m_handlers.end()));
        m_handlers = std::move(running);
    }
    m_handlersReplaced = false;
}

void TweenTimer::setOnFinished(TweenFinished handler) {
    m_handlers.clear();
    m_handlersReplaced = m_finishing;
    if (handler) {
        m_handlers.push_back({std::move(handler), false});
    }
}

void TweenTimer::addOnFinished(TweenFinished handler, bool oneShot) {
    if (handler) {
        m_handlers.push_back({std::move(handler), oneShot});
    }
}

void TweenTimer::clearOnFinished() {
    setOnFinished(nullptr);
}

}  // namespace tovos::platform
