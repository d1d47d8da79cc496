#pragma once
// The desktop's adverts: nothing is ever loaded, so nothing is shown, but every request is
// counted, so a test (or a curious player's log) can see what the game asked for. A test may
// load one interstitial and close it later, as a phone's service would.

#include <functional>

#include "services/AdvertisingService.h"

namespace tovos {

class LocalAdvertising final : public AdvertisingService {
  public:
    void ShowBanner() override { ++m_bannerRequests; }
    bool ShowInterstitial(std::function<void()> closed) override;
    void RequestInterstitial() override { ++m_interstitialRequests; }
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo(std::function<void()>) override {}

    // The next ShowInterstitial finds one loaded (one only).
    void LoadInterstitial() { m_loaded = true; }
    // The player closes the interstitial on screen; nothing when none is.
    void CloseInterstitial();
    bool InterstitialOnScreen() const { return static_cast<bool>(m_onScreen); }

    int BannerRequests() const { return m_bannerRequests; }
    int InterstitialsShown() const { return m_interstitialsShown; }
    int InterstitialRequests() const { return m_interstitialRequests; }

  private:
    bool m_loaded = false;
    std::function<void()> m_onScreen;  // the closed notice of the interstitial shown
    int m_bannerRequests = 0;
    int m_interstitialsShown = 0;
    int m_interstitialRequests = 0;
};

}  // namespace tovos
