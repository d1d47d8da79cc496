#pragma once
// Interstitial adverts are rate-limited per action name: at most one every kMinimumGap seconds,
// the time of the last one stored under action + "_time" as decimal seconds since 1970.

#include <cstdint>
#include <string_view>

#include "platform/settings/Settings.h"
#include "services/AdvertisingService.h"

namespace tovos {

inline constexpr int64_t kInterstitialMinimumGap = 40;  // seconds

// Shows a loaded interstitial when the action is due; a first request ever counts as due. When
// none is loaded a new one is requested and nothing is stored. True when one was shown.
bool ShowInterstitialPaced(AdvertisingService& adverts, platform::Settings& settings,
                           int64_t nowSeconds, std::string_view action = "show_ad");

}  // namespace tovos
