#pragma once
// The four outside services of a run. A host hands in the ones it has; the application fills
// the rest with the desktop's local forms.

#include <memory>

#include "services/AdvertisingService.h"
#include "services/AnalyticsService.h"
#include "services/LeaderboardService.h"
#include "services/PurchaseService.h"

namespace tovos {

struct ServiceSet {
    std::shared_ptr<LeaderboardService> leaderboard;
    std::shared_ptr<AdvertisingService> advertising;
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<PurchaseService> purchase;
};

}  // namespace tovos
