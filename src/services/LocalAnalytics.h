#pragma once
// The desktop's analytics: events are kept in memory (the most recent kMaxEvents) instead of
// being sent anywhere. The desktop switches analytics off at start-up, so in a plain run it
// receives nothing; a test that switches them on reads what was sent.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "services/AnalyticsService.h"

namespace tovos {

class LocalAnalytics final : public AnalyticsService {
  public:
    static constexpr std::size_t kMaxEvents = 1000;

    struct Event {
        std::string name;
        std::vector<float> values;
    };

    void DesignEvent(std::string_view name) override { Keep({std::string(name), {}}); }
    void DesignEvent(std::string_view name, float value) override {
        Keep({std::string(name), {value}});
    }
    void DesignEvent(std::string_view name, float x, float y, float z) override {
        Keep({std::string(name), {x, y, z}});
    }

    const std::deque<Event>& Events() const { return m_events; }
    void Clear() { m_events.clear(); }

  private:
    void Keep(Event event) {
        if (m_events.size() == kMaxEvents) {
            m_events.pop_front();
        }
        m_events.push_back(std::move(event));
    }

    std::deque<Event> m_events;
};

}  // namespace tovos
