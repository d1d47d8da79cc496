#include "services/InterstitialPacing.h"

#include <charconv>
#include <string>

namespace tovos {

namespace {

void storeTime(platform::Settings& settings, const std::string& key, int64_t seconds) {
    (void)settings.setString(key, std::to_string(seconds));
}

}  // namespace

bool ShowInterstitialPaced(AdvertisingService& adverts, platform::Settings& settings,
                           int64_t nowSeconds, std::string_view action) {
    const std::string key = std::string(action) + "_time";
    bool due = true;
    if (settings.hasKey(key)) {
        const std::string text = settings.getString(key);
        int64_t last = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), last);
        // An unreadable time counts as long ago.
        due = error != std::errc{} || end != text.data() + text.size() ||
              nowSeconds - last >= kInterstitialMinimumGap;
    } else {
        storeTime(settings, key, nowSeconds);
    }
    if (!due) {
        return false;
    }
    if (adverts.ShowInterstitial()) {
        storeTime(settings, key, nowSeconds);
        return true;
    }
    adverts.RequestInterstitial();
    return false;
}

}  // namespace tovos
