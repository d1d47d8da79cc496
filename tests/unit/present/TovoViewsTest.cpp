// The tovos' view records between the board's events.

#include <gtest/gtest.h>

#include "present/TovoViews.h"

namespace tovos::testing {
namespace {

// Checks how the view records of the tovos change with the clip, look and flight events applied to
// them. Each event carries a handle that picks its record, and a record keeps its state from one
// event to the next until another event changes it. No scene or board is needed, since the tests
// apply events by hand and read the records back.
TEST(TovoViews, AFreedRecordComesBackPlainForItsNextTovo) {
    TovoViews views;
    constexpr int kTovo = 7;
    views.apply(TovoClipEvent{kTovo, "EatAnim", 0.0f});
    views.apply(TovoLookEvent{kTovo, TovoLook::FadeOut});
    views.apply(TovoLookEvent{kTovo, TovoLook::GlowOn});
    views.apply(TovoFlightEvent{kTovo, Position(120, 40), 1.5f});
    ASSERT_TRUE(views[kTovo].flying);
    EXPECT_EQ(views[kTovo].spriteDepth, 3) << "over the board on its way";
    EXPECT_EQ(views[kTovo].flyToX, 120.0f);

    views.apply(TovoLookEvent{kTovo, TovoLook::Freed});
    const TovoView& freed = views[kTovo];
    EXPECT_EQ(freed.fade, TovoView::Fade::None) << "a faded-out record would hide its next tovo";
    EXPECT_FALSE(freed.flying);
    EXPECT_EQ(freed.spriteDepth, 2);
    EXPECT_EQ(freed.glowAlpha, 0.0f);
    EXPECT_TRUE(freed.animation.empty());
    EXPECT_FALSE(freed.animationEnabled);
}

TEST(TovoViews, TheHighlightRaisesWithoutItsGlowAndLowersToRest) {
    TovoViews views;
    views.apply(TovoLookEvent{3, TovoLook::GlowOn});
    // The glow is switched on first, so the zero checked below must come from the raise and not
    // from a record that never glowed.
    views.apply(TovoLookEvent{3, TovoLook::Raised});
    EXPECT_EQ(views[3].spriteDepth, 5);
    EXPECT_EQ(views[3].glowAlpha, 0.0f);
    views.apply(TovoLookEvent{3, TovoLook::Lowered});
    EXPECT_EQ(views[3].spriteDepth, 2);
}

TEST(TovoViews, OnlyALandingTimesItsClipAndSettlingDropsTheTime) {
    TovoViews views;
    views.apply(TovoClipEvent{0, "DropDown", 12.5f});
    EXPECT_EQ(views[0].landedAt, 12.5f);
    // This clip carries a time of 0, which would wipe out the 12.5 if every clip stored its time.
    views.apply(TovoClipEvent{0, "EatAnim", 0.0f});
    EXPECT_EQ(views[0].landedAt, 12.5f) << "a removal's clip leaves the landing's time";
    views.apply(TovoLookEvent{0, TovoLook::Settled});
    EXPECT_EQ(views[0].landedAt, 0.0f);
}

TEST(TovoViews, EventsForHandlesOutsideThePoolAreIgnored) {
    TovoViews views;
    // The handles are one below the first record, one past the last and one far beyond.
    for (int handle : {-1, TovoViews::kCount, 1 << 20}) {
        views.apply(TovoLookEvent{handle, TovoLook::FadeOut});
        views.apply(TovoClipEvent{handle, "Help", 0.0f});
        views.apply(TovoFlightEvent{handle, Position(1, 1), 1.0f});
    }
    // All records are checked, so an event that landed in a wrong slot would be found as well.
    for (int i = 0; i < TovoViews::kCount; ++i) {
        EXPECT_EQ(views[i].fade, TovoView::Fade::None) << i;
        EXPECT_TRUE(views[i].animation.empty()) << i;
        EXPECT_FALSE(views[i].flying) << i;
    }
}

}  // namespace
}  // namespace tovos::testing
