// The desktop's services: the product list and its faults, the sandbox store's reports, the
// local leaderboard and the pacing of interstitial adverts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/TextAssets.h"
#include "platform/settings/MemorySettings.h"
#include "progress/WallClock.h"
#include "services/InterstitialPacing.h"
#include "services/LocalAdvertising.h"
#include "services/LocalLeaderboard.h"
#include "services/ProductList.h"
#include "services/SandboxStore.h"

namespace tovos {
namespace {

// Parses a product list held in memory, stored under the asset name that the loader's errors are
// expected to mention.
Result<ProductList> load(const std::string& text) {
    platform::MemoryTextAssets assets;
    assets.setText("IAPProducts", text);
    return ProductList::Load(assets);
}

// Two valid entries at indices 0 and 1, each line ending in a newline, so a test can put one more
// line before or after them.
const char* const kTwoPacks =
    "Product0_ID a.small\nProduct0_Type 0\nProduct0_Price 0.99\nProduct0_Value 100\n"
    "Product1_ID a.large\nProduct1_Type 0\nProduct1_Price 4.99\nProduct1_Value 600\n";

// Index 2 is absent, so reading stops there: Product3 is never reached, two items remain and At(2)
// is null, as it is for a negative index.
TEST(ProductList, ReadsProductsInIndexOrderUntilTheFirstGap) {
    const auto products = load(std::string(kTwoPacks) + "Product3_ID a.lost\n");
    ASSERT_TRUE(products.ok()) << products.error().message;
    ASSERT_EQ(products.value().Items().size(), 2u);
    EXPECT_EQ(products.value().At(1)->productID, "a.large");
    EXPECT_EQ(products.value().At(1)->value, 600);
    EXPECT_FLOAT_EQ(products.value().At(0)->price, 0.99f);
    EXPECT_EQ(products.value().At(2), nullptr);
    EXPECT_EQ(products.value().At(-1), nullptr);
    // Compares addresses: looking up by ID and by index must lead to the same entry, not to equal
    // copies.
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

// The inclusive bound writes kMaxProducts + 1 entries. Their indices run on without a gap, because
// a gap would end the list before the limit was reached.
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
    // The reports are counted straight after the Buy calls with nothing run in between, so the
    // callback has to fire inside Buy.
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
    // The later, lower score of 2 leaves the 4 in place, and the other board keeps its own value.
    EXPECT_EQ(board.Best("stage"), 4);
    EXPECT_EQ(board.Best("stars"), 9);
    EXPECT_EQ(board.Best("never"), 0);
    (void)settings.setString("Leaderboard_stage", "12abc");
    // The whole stored text must be a number: the leading 12 is not salvaged.
    EXPECT_EQ(board.Best("stage"), 0) << "a damaged stored score reads as none";
}

TEST(AdvertTime, IsStoredAsDecimalSecondsThatReadBackExactly) {
    // The 7 ms case needs a padded fraction: .007 reads back as 7, while .7 would be 700. In the
    // negative case the sign has to cover the fraction too, or -1.500 would not return as -1500.
    for (const int64_t ms : {int64_t{1'700'000'000'250}, int64_t{1'700'000'000'000},
                             int64_t{1'700'000'000'007}, int64_t{0}, int64_t{-1'500}}) {
        EXPECT_EQ(ParseAdvertTime(FormatAdvertTime(ms)), ms) << FormatAdvertTime(ms);
    }
    EXPECT_EQ(FormatAdvertTime(1'700'000'000'250), "1700000000.250");
    EXPECT_EQ(ParseAdvertTime("1700000000"), 1'700'000'000'000) << "whole seconds";
    EXPECT_EQ(ParseAdvertTime("1700000000.2509"), 1'700'000'000'250) << "beyond ms truncated";
    // Digits are required on both sides of a point, and no exponent, inner space or trailing text
    // is accepted. The last entry has 13 digits before the point and is refused as well.
    for (const char* bad : {"", ".5", "12.", "12.5x", "1e9", "- 5", "abc", "1234567890123.0"}) {
        EXPECT_FALSE(ParseAdvertTime(bad).has_value()) << bad;
    }
}

class Pacing : public ::testing::Test {
  protected:
    bool show() { return pacing.Show(); }
    // The clock moves before the close, so the close is stamped with the later time.
    void closeAfter(int64_t ms) {
        clock.advance(ms);
        adverts.CloseInterstitial();
    }

    platform::MemorySettings settings;
    ManualWallClock clock{1'700'000'000'000};
    LocalAdvertising adverts;
    // Declared last because it is built from the three members above, and so it is also destroyed
    // before them.
    InterstitialPacing pacing{adverts, settings, clock};
};

// The clock starts at 1700000000.000 and the advert closes 25 s later, so 1700000025.000 is
// stored. A gap counted from the showing would already be over at 39.999 s after the close. The
// refused call leaves the loaded advert ready, as the next one succeeds without another load.
TEST_F(Pacing, TheGapRunsFromWhenTheAdvertClosed) {
    adverts.LoadInterstitial();
    EXPECT_TRUE(show()) << "the first ever is due";
    EXPECT_TRUE(pacing.AdvertOnScreen());
    closeAfter(25'000);  // a long advert
    EXPECT_EQ(settings.getString("show_ad_time"), "1700000025.000");

    adverts.LoadInterstitial();
    clock.advance(39'999);
    EXPECT_FALSE(show()) << "39.999 s after the close";
    clock.advance(1);
    EXPECT_TRUE(show()) << "40 whole seconds after the close";
    EXPECT_EQ(adverts.InterstitialsShown(), 2);
}

// A Show with no advert loaded asks for one and returns false. Had it stored a time, the gap would
// hold back the first advert.
TEST_F(Pacing, NothingIsStoredUnlessAnAdvertWasShown) {
    EXPECT_FALSE(show());
    EXPECT_EQ(adverts.InterstitialRequests(), 1) << "none loaded: one is asked for";
    EXPECT_FALSE(settings.hasKey("show_ad_time"));
    adverts.LoadInterstitial();
    EXPECT_TRUE(show()) << "still the first: due at once";
}

TEST_F(Pacing, AFutureOrUnreadableTimeCountsAsDue) {
    // The first value lies 100,000,000 s ahead of the fixture's clock, so waiting for it would
    // block adverts for years.
    for (const char* stored : {"1800000000.000", "yesterday"}) {
        (void)settings.setString("show_ad_time", stored);
        adverts.LoadInterstitial();
        EXPECT_TRUE(show()) << stored;
        // Takes the advert off the screen, since the next pass could not show another over it. The
        // time this stores is overwritten at the top of that pass.
        closeAfter(1'000);
    }
}

// Covers both orders in which a close and a resume can arrive. In each, exactly one resume is put
// down to the advert, and the one after it counts as the player's.
TEST_F(Pacing, TheResumeTheAdvertCausesIsItsOwn) {
    adverts.LoadInterstitial();
    ASSERT_TRUE(show());
    EXPECT_FALSE(show()) << "one on screen at a time";
    pacing.OnAppPaused();  // the advert covers the app
    adverts.CloseInterstitial();
    EXPECT_FALSE(pacing.TakeResume()) << "the advert's own resume";
    pacing.OnAppPaused();
    EXPECT_TRUE(pacing.TakeResume()) << "the player's next one";

    // A service that reports the resume before the close.
    adverts.LoadInterstitial();
    // Passes the 40 s gap since the close above, so that Show is due again.
    clock.advance(60'000);
    ASSERT_TRUE(show());
    EXPECT_FALSE(pacing.TakeResume());
    adverts.CloseInterstitial();
    // The advert's resume was already used up while it was on screen, so the close that follows
    // must not swallow another.
    EXPECT_TRUE(pacing.TakeResume());
}

}  // namespace
}  // namespace tovos
