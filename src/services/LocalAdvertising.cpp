/*
 * Holds the callbacks of a shown advert until a test closes it, and takes them out of their fields
 * before calling them, so a callback may show the next advert without that advert's callbacks
 * being lost.
 */
#include "services/LocalAdvertising.h"

#include <utility>

namespace tovos {

bool LocalAdvertising::ShowInterstitial(std::function<void()> closed) {
    if (!m_loaded || m_onScreen) {
        return false;
    }
    m_loaded = false;
    ++m_interstitialsShown;
    // An empty callback becomes a do-nothing one, because InterstitialOnScreen tests this field
    // for emptiness.
    m_onScreen = closed ? std::move(closed) : [] {};
    return true;
}

void LocalAdvertising::ShowRewardedVideo(std::function<void()> rewarded,
                                         std::function<void()> closed) {
    if (!m_videoLoaded) {
        return;
    }
    m_videoLoaded = false;
    m_videoRewarded = std::move(rewarded);
    m_videoClosed = std::move(closed);
}

void LocalAdvertising::FinishVideo(bool rewarded) {
    std::function<void()> reward = std::exchange(m_videoRewarded, nullptr);
    std::function<void()> closed = std::exchange(m_videoClosed, nullptr);
    if (rewarded && reward) {
        reward();
    }
    if (closed) {
        closed();
    }
}

void LocalAdvertising::CloseInterstitial() {
    if (std::function<void()> closed = std::exchange(m_onScreen, nullptr)) {
        closed();
    }
}

}  // namespace tovos
