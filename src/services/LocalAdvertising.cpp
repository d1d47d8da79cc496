#include "services/LocalAdvertising.h"

#include <utility>

namespace tovos {

bool LocalAdvertising::ShowInterstitial(std::function<void()> closed) {
    if (!m_loaded || m_onScreen) {
        return false;
    }
    m_loaded = false;
    ++m_interstitialsShown;
    m_onScreen = closed ? std::move(closed) : [] {};
    return true;
}

void LocalAdvertising::CloseInterstitial() {
    if (std::function<void()> closed = std::exchange(m_onScreen, nullptr)) {
        closed();
    }
}

}  // namespace tovos
