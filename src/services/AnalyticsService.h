#pragma once
// Design events of the analytics service; the game sends them only while its analytics switch
// is on, which the desktop forces off at start-up.

#include <string_view>

namespace tovos {

class AnalyticsService {
  public:
    virtual ~AnalyticsService() = default;
    virtual void DesignEvent(std::string_view name) = 0;
    virtual void DesignEvent(std::string_view name, float value) = 0;
    virtual void DesignEvent(std::string_view name, float x, float y, float z) = 0;
};

}  // namespace tovos
