#pragma once
// Adverts: the banner, interstitials and the rewarded video the hearts prompt offers.

#include <functional>

namespace tovos {

class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;
    virtual void ShowBanner() = 0;
    // True when a loaded interstitial was shown.
    virtual bool ShowInterstitial() = 0;
    virtual void RequestInterstitial() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    // Plays the rewarded video; `rewarded` runs on the main thread once the player has earned it.
    virtual void ShowRewardedVideo(std::function<void()> rewarded) = 0;
};

// The desktop has no adverts: nothing is ever loaded or shown.
class NoAdvertising final : public AdvertisingService {
  public:
    void ShowBanner() override {}
    bool ShowInterstitial() override { return false; }
    void RequestInterstitial() override {}
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo(std::function<void()>) override {}
};

}  // namespace tovos
