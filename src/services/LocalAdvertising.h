#pragma once
// The desktop's adverts: nothing is ever loaded, so nothing is shown, but every request is
// counted, so a test can see what the game asked for. A test may load one interstitial or video
// and close it later, as a phone's service would.

#include <functional>

#include "services/AdvertisingService.h"

namespace tovos {

class LocalAdvertising final : public AdvertisingService {
  public:
    void ShowBanner() override { ++m_bannerRequests; }
    bool ShowInterstitial(std::function<void()> closed) override;
    void RequestInterstitial() override { ++m_interstitialRequests; }
    bool IsRewardedVideoReady() const override { return m_videoLoaded; }
    void ShowRewardedVideo(std::function<void()> rewarded, std::function<void()> closed) override;

    // The next ShowInterstitial finds one loaded (one only).
    void LoadInterstitial() { m_loaded = true; }
    // The player closes the interstitial on screen; nothing when none is.
    void CloseInterstitial();
    bool InterstitialOnScreen() const { return static_cast<bool>(m_onScreen); }
    // The same for the rewarded video; the player may close it before earning the reward.
    void LoadRewardedVideo() { m_videoLoaded = true; }
    void FinishVideo(bool rewarded);

    int BannerRequests() const { return m_bannerRequests; }
    int InterstitialsShown() const { return m_interstitialsShown; }
    int InterstitialRequests() const { return m_interstitialRequests; }

  private:
    bool m_loaded = false;
    std::function<void()> m_onScreen;  // the closed notice of the interstitial shown
    bool m_videoLoaded = false;
    std::function<void()> m_videoRewarded;
    std::function<void()> m_videoClosed;
    int m_bannerRequests = 0;
    int m_interstitialsShown = 0;
    int m_interstitialRequests = 0;
};

}  // namespace tovos
