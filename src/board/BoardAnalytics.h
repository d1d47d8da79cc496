#pragma once
// Design events the board sends to the analytics service. The board only calls the hooks; the
// service side decides whether analytics are on (TovosConfig.EnableAnalytics) and where the events
// go. RecordingAnalytics keeps them for tests and for the simulator's report.

#include <string>
#include <string_view>
#include <vector>

namespace tovos {

class BoardAnalytics {
  public:
    virtual ~BoardAnalytics() = default;
    // Whether events are to be sent at all; the board builds no event while this is false.
    virtual bool Enabled() const = 0;
    virtual void DesignEvent(std::string_view name) = 0;
    virtual void DesignEvent(std::string_view name, float value) = 0;
    // An event with three values (the service's "position" form).
    virtual void DesignEvent(std::string_view name, float a, float b, float c) = 0;
};

class RecordingAnalytics : public BoardAnalytics {
  public:
    struct Event {
        std::string name;
        std::vector<float> values;
    };

    bool Enabled() const override { return on; }
    void DesignEvent(std::string_view name) override { events.push_back({std::string(name), {}}); }
    void DesignEvent(std::string_view name, float value) override {
        events.push_back({std::string(name), {value}});
    }
    void DesignEvent(std::string_view name, float a, float b, float c) override {
        events.push_back({std::string(name), {a, b, c}});
    }

    bool on = true;
    std::vector<Event> events;
};

}  // namespace tovos
