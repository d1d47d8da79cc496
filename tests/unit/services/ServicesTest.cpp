// The desktop's services: the product list and its faults, the sandbox store's reports and the
// local leaderboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/TextAssets.h"
#include "platform/settings/MemorySettings.h"
#include "services/InterstitialPacing.h"
#include "services/LocalLeaderboard.h"
#include "services/ProductList.h"
#include "services/SandboxStore.h"

namespace tovos {
namespace {

Result<ProductList> load(const std::string& text) {
    platform::MemoryTextAssets assets;
    assets.setText("IAPProducts", text);
    return ProductList::Load(assets);
}

const char* const kTwoPacks =
    "Product0_ID a.small\nProduct0_Type 0\nProduct0_Price 0.99\nProduct0_Value 100\n"
    "Product1_ID a.large\nProduct1_Type 0\nProduct1_Price 4.99\nProduct1_Value 600\n";

TEST(ProductList, ReadsProductsInIndexOrderUntilTheFirstGap) {
    const auto products = load(std::string(kTwoPacks) + "Product3_ID a.lost\n");
    ASSERT_TRUE(products.ok()) << products.error().message;
    ASSERT_EQ(products.value().Items().size(), 2u);
    EXPECT_EQ(products.value().At(1)->productID, "a.large");
    EXPECT_EQ(products.value().At(1)->value, 600);
    EXPECT_FLOAT_EQ(products.value().At(0)->price, 0.99f);
    EXPECT_EQ(products.value().At(2), nullptr);
    EXPECT_EQ(products.value().At(-1), nullptr);
    EXPECT_EQ(products.value().Find("a.small"), products.value().At(0));
}

TEST(ProductList, AMissingListIsEmpty) {
    const platform::MemoryTextAssets none;
    const auto products = ProductList::Load(none);
    ASSERT_TRUE(products.ok());
    EXPECT_TRUE(products.value().Items().empty());
}

TEST(ProductList, ABadEntryFailsTheLoadNamingTheKeyAndTheText) {
    struct Case {
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"Product0_Type 7", "Product0_Type"},    {"Product0_Type x", "Product0_Type"},
        {"Product0_Value -5", "Product0_Value"}, {"Product0_Value 99999999", "Product0_Value"},
        {"Product0_Price -1", "Product0_Price"}, {"Product0_Price lots", "Product0_Price"},
    };
    for (const Case& c : cases) {
        // The first definition of a key wins, so the bad line goes first.
        const auto products = load(std::string(c.line) + "\n" + kTwoPacks);
        ASSERT_FALSE(products.ok()) << c.line;
        EXPECT_NE(products.error().message.find(c.named), std::string::npos)
            << products.error().message;
        EXPECT_NE(products.error().message.find("IAPProducts"), std::string::npos);
    }
}

TEST(ProductList, TooManyProductsFailTheLoad) {
    std::string text;
    for (int i = 0; i <= ProductList::kMaxProducts; ++i) {
        text += "Product" + std::to_string(i) + "_ID p" + std::to_string(i) + "\n";
    }
    EXPECT_FALSE(load(text).ok());
}

TEST(SandboxStore, CompletesAPurchaseAtOnceWithAFreshTransactionEachTime) {
    SandboxStore store(load(kTwoPacks).value());
    std::vector<PurchaseReport> reports;
    store.SetOnPurchased([&reports](const PurchaseReport& report) { reports.push_back(report); });
    store.Buy(1);
    store.Buy(1);
    store.Buy(2);  // no such product: nothing is reported
    store.Buy(-1);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].index, 1);
    EXPECT_EQ(reports[0].product.productID, "a.large");
    EXPECT_NE(reports[0].transactionId, reports[1].transactionId);
}

TEST(LocalLeaderboard, KeepsTheBestScoreOfEachBoard) {
    platform::MemorySettings settings;
    LocalLeaderboard board(settings);
    EXPECT_TRUE(board.IsSignedIn());
    board.ReportScore("stage", 4);
    board.ReportScore("stage", 2);
    board.ReportScore("stars", 9);
    EXPECT_EQ(board.Best("stage"), 4);
    EXPECT_EQ(board.Best("stars"), 9);
    EXPECT_EQ(board.Best("never"), 0);
    (void)settings.setString("Leaderboard_stage", "12abc");
    EXPECT_EQ(board.Best("stage"), 0) << "a damaged stored score reads as none";
}

// Counts what the game asked of the advertising service.
class RecordingAdverts final : public AdvertisingService {
  public:
    bool loaded = true;
    int shown = 0;
    int requested = 0;
    void ShowBanner() override {}
    bool ShowInterstitial() override {
        shown += loaded ? 1 : 0;
        return loaded;
    }
    void RequestInterstitial() override { ++requested; }
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo(std::function<void()>) override {}
};

TEST(InterstitialPacing, AtMostOneInterstitialEveryFortySeconds) {
    platform::MemorySettings settings;
    RecordingAdverts adverts;
    EXPECT_TRUE(ShowInterstitialPaced(adverts, settings, 1000)) << "the first ever is due";
    EXPECT_FALSE(ShowInterstitialPaced(adverts, settings, 1030));
    EXPECT_TRUE(ShowInterstitialPaced(adverts, settings, 1040));
    EXPECT_EQ(adverts.shown, 2);
    EXPECT_EQ(settings.getString("show_ad_time"), "1040");
}

TEST(InterstitialPacing, NoneLoadedAsksForOneAndKeepsTheLastTime) {
    platform::MemorySettings settings;
    RecordingAdverts adverts;
    adverts.loaded = false;
    EXPECT_FALSE(ShowInterstitialPaced(adverts, settings, 500));
    EXPECT_EQ(adverts.requested, 1);
    EXPECT_EQ(settings.getString("show_ad_time"), "500") << "stored by the first request";
    EXPECT_FALSE(ShowInterstitialPaced(adverts, settings, 600));
    EXPECT_EQ(adverts.requested, 2);
    EXPECT_EQ(settings.getString("show_ad_time"), "500");
}

}  // namespace
}  // namespace tovos
