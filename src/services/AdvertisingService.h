#pragma once
// Adverts: the banner, interstitials and the rewarded video the hearts prompt offers.

#include <functional>

namespace tovos {

class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;
    virtual void ShowBanner() = 0;
    // Shows a loaded interstitial: true when one was shown. `closed` runs on the main thread
    // once the player has closed it (maybe within the call); never when none was shown.
    virtual bool ShowInterstitial(std::function<void()> closed) = 0;
    virtual void RequestInterstitial() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    // Plays the rewarded video; on the main thread, `rewarded` runs once the player has earned
    // it, and `closed` once the video has gone, rewarded or not.
    virtual void ShowRewardedVideo(std::function<void()> rewarded,
                                   std::function<void()> closed) = 0;
};

}  // namespace tovos
