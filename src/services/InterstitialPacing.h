#pragma once
// Interstitial adverts, rate-limited per action name: one is shown only when at least
// kInterstitialMinimumGap whole seconds have passed since the last one was closed. That time is
// stored under action + "_time" as decimal UTC seconds with milliseconds ("1700000000.250"),
// written only when an advert was shown. A first request ever, an unreadable time and a time in
// the future (the clock was set back) count as due.
//
// Showing an interstitial (or a rewarded video) sends a phone's app to the background and back:
// that resume is the advert's own, and TakeResume tells the caller to show nothing for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/Settings.h"
#include "progress/WallClock.h"
#include "services/AdvertisingService.h"

namespace tovos {

inline constexpr int64_t kInterstitialMinimumGap = 40;  // seconds

// The stored form of a UTC time in milliseconds, and back; none for text that is not one.
std::string FormatAdvertTime(int64_t utcMilliseconds);
std::optional<int64_t> ParseAdvertTime(std::string_view text);

class InterstitialPacing {
  public:
    // All three must outlive the pacing.
    InterstitialPacing(AdvertisingService& adverts, platform::Settings& settings,
                       const WallClock& clock, std::string action = "show_ad");

    // Shows a loaded interstitial when the action is due; when none is loaded, a new one is
    // requested and nothing is stored. True when one was shown.
    bool Show();

    // A rewarded video covers the app until the returned notice runs (when it has gone): no
    // interstitial meanwhile, and its resume is an advert's own too.
    std::function<void()> VideoShown();

    // The app went to the background.
    void OnAppPaused();
    // The app came back: false when this resume is the one an advert caused (it was on screen
    // when the app went away, or still is), and nothing may be shown for it.
    bool TakeResume();

    bool AdvertOnScreen() const { return m_state->onScreen || m_state->videoOnScreen; }

  private:
    struct State {
        bool onScreen = false;  // an interstitial
        bool videoOnScreen = false;
        bool pausedByAdvert = false;
    };

    bool Due(int64_t now) const;
    void Store(int64_t now);

    AdvertisingService& m_adverts;
    platform::Settings& m_settings;
    const WallClock& m_clock;
    std::string m_key;
    // Shared with the closed notice, which may come after the pacing is gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace tovos
