#pragma once
// The board's design events, sent to the run's analytics service while the configuration's
// analytics switch is on.

#include <string_view>

#include "board/BoardAnalytics.h"
#include "config/TovosConfig.h"
#include "services/AnalyticsService.h"

namespace tovos {

class ServiceBoardAnalytics final : public BoardAnalytics {
  public:
    // Both must outlive the board that sends through this; null sends nothing.
    void connect(AnalyticsService* service, const TovosConfig* config) {
        m_service = service;
        m_config = config;
    }

    bool Enabled() const override {
        return m_service != nullptr && m_config != nullptr && m_config->EnableAnalytics;
    }
    void DesignEvent(std::string_view name) override {
        if (Enabled()) {
            m_service->DesignEvent(name);
        }
    }
    void DesignEvent(std::string_view name, float value) override {
        if (Enabled()) {
            m_service->DesignEvent(name, value);
        }
    }
    void DesignEvent(std::string_view name, float a, float b, float c) override {
        if (Enabled()) {
            m_service->DesignEvent(name, a, b, c);
        }
    }

  private:
    AnalyticsService* m_service = nullptr;
    const TovosConfig* m_config = nullptr;
};

}  // namespace tovos
