#pragma once
// Six coin packs bought through the platform's purchase service; each completed purchase is
// credited exactly once.

#include <set>
#include <string>
#include <string_view>

#include "screens/ScreenWindow.h"
#include "services/PurchaseService.h"

namespace tovos {

class UIStore final : public ScreenWindow {
  public:
    static constexpr std::string_view kWindowName = "UIStore";
    static constexpr int kPackCount = 6;
    // Above this price of the pending item the smallest pack cannot cover it.
    static constexpr int32_t kFirstPackCoverPrice = 60;

    // Hides the store, runs the opener's cancel notice and resumes a stage.
    void OnCloseBtn();
    // Asks the purchase service for product n - 1 (n = 1 .. 6).
    void OnBuyProduct(int n);
    // The purchase service's report: credits a known coin pack once per transaction.
    void onPurchased(const PurchaseReport& report);

    void OnCreate() override;
    void OnShow() override;
    void OnDestory() override;

  private:
    std::set<std::string> m_credited;
};

}  // namespace tovos
