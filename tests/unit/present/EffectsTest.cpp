// Pooled particle effects and floating score numbers.

#include <string>

#include "PresentFixture.h"
#include "platform/core/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/WidgetTweens.h"
#include "platform/widgets/Label.h"

namespace tovos::testing {
namespace {

using platform::ObjectHandle;

// Checks the particle effects and score numbers that the presenter shows for the board. Tests that
// need a stage lay out a small one and build it, then start effects directly on the presenter or
// through the board, whose events reach the presenter when a frame runs or deliverEvents is
// called. Results are read from the pools: the free, in-use and showing counts tell whether an
// object was taken or given back, and the handles lead to the scene objects whose position, colour
// and visibility are compared.
class Effects : public PresentFixture {};

TEST_F(Effects, TheBoardStartsWithItsPoolsFilled) {
    for (const auto& pool : ScenePresenter::startPools()) {
        // No stage is built in this test, so the pools must be full as soon as the fixture has
        // created the presenter and the board.
        EXPECT_EQ(presenter().particles().freeCount(pool.name), pool.count) << pool.name;
    }
}

TEST_F(Effects, EveryEffectTheBoardPlaysHasAParticleFile) {
    // Beyond the start pools: the effects of specials, pairings, obstacles, fruit and sweeps.
    for (const char* name :
         {"RainbowEatEffect", "Plus6EatEffect", "ResortIn", "Dir0BigEffect", "Dir1BigEffect",
          "Dir2BigEffect", "BigBombEffect", "EatColorEffect", "EatColorFlyEffect", "JellyEffect",
          "ChocolateEffect", "StoneEffect", "IronEffect", "CageEffect", "EatNutEffect"}) {
        auto settings = effects->require(name);
        // The test stops here on a missing file, because value() below may be read only from a
        // successful result.
        ASSERT_TRUE(settings.ok()) << settings.error().message;
        EXPECT_FALSE(settings.value()->sprite.empty()) << name;
    }
}

TEST_F(Effects, AStageFillsThePoolsOfItsObstacles) {
    layout("j j s s s s s s / o o o o o o o o");
    build();
    EXPECT_EQ(presenter().particles().freeCount("JellyEffect"), 10);
    // The stone pool follows the number of stones in the layout, so six of them give 6 / 3 = 2
    // effects.
    EXPECT_EQ(presenter().particles().freeCount("StoneEffect"), 2);  // six stones / 3
    // The layout has no chocolate, so its pool stays empty.
    EXPECT_EQ(presenter().particles().freeCount("ChocolateEffect"), 0);
    // The two by two stage of the teardown test expects the same 81, so the number pool does not
    // follow the size of the stage.
    EXPECT_EQ(presenter().numbers().freeCount(), 81);
}

TEST_F(Effects, AnEmptyPoolMakesOneMoreAndLogsIt) {
    layout("o o / o o");
    build();
    // No frame runs between these plays, so no effect can finish and go back. After twenty of them
    // nothing is free, and the next play has to make an object.
    for (int i = 0; i < 20; ++i) {
        presenter().playParticle("LineEatEffect", {0, 0});
    }
    EXPECT_EQ(presenter().particles().freeCount("LineEatEffect"), 0);
    // Capturing starts only now, so the message can come only from the play that finds the pool
    // empty.
    ScopedLogCapture log;
    presenter().playParticle("LineEatEffect", {1, 1});
    EXPECT_TRUE(log.contains("Need Load Partile LineEatEffect"));
    EXPECT_EQ(presenter().particles().inUseCount("LineEatEffect"), 21);

    // The newest effect is at the back of the in-use list.
    const ObjectHandle last = presenter().particles().inUse("LineEatEffect").back();
    EXPECT_TRUE(scene.get(last)->activeSelf());
    EXPECT_FLOAT_EQ(scene.get(last)->localPosition().x, static_cast<float>(board().GetXPos(1)));
    // The board's y grows downwards and the scene's upwards, hence the changed sign.
    EXPECT_FLOAT_EQ(scene.get(last)->localPosition().y, static_cast<float>(-board().GetYPos(1, 1)));

    // Played effects go back to their pool, hidden, once their systems have stopped.
    runFor(1.5);
    EXPECT_EQ(presenter().particles().inUseCount("LineEatEffect"), 0);
    // The added object stays in the pool after its return, so the pool has grown from 20 to 21 for
    // good.
    EXPECT_EQ(presenter().particles().freeCount("LineEatEffect"), 21);
    EXPECT_FALSE(scene.get(last)->activeSelf());
}

TEST_F(Effects, AnEffectWithoutAFileIsReportedOnceAndShowsNothing) {
    layout("o o / o o");
    build();
    ScopedLogCapture log;
    presenter().playParticle("NoSuchEffect", {0, 0});
    presenter().playParticle("NoSuchEffect", {0, 0});
    int reports = 0;
    // Every line that mentions the effect counts, whatever its wording, so a second report phrased
    // differently would fail the test too.
    for (const std::string& line : log.lines()) {
        reports += line.find("NoSuchEffect") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(presenter().particles().inUseCount("NoSuchEffect"), 0);
}

TEST_F(Effects, DelayedEffectsWaitHiddenUntilTheirTime) {
    layout("o o / o o");
    build();
    // The counts are compared with this starting value, so the test does not depend on EatEffect
    // being idle after the build.
    const int before = presenter().particles().inUseCount("EatEffect");
    board().AddPartile("EatEffect", Audio_Eat, 1, 0, true, 0.5f);
    runFor(0.25);
    EXPECT_EQ(presenter().particles().inUseCount("EatEffect"), before);
    // The two runs add up to 0.25 + 0.35 = 0.6 seconds, just past the delay of 0.5.
    runFor(0.35);
    EXPECT_EQ(presenter().particles().inUseCount("EatEffect"), before + 1);

    board().AddPartile("EatEffect", Audio_Eat, 1, 0, true, 0.5f);
    // One frame carries the particle from the board to the frame effects, where it waits. Without
    // it there would be nothing pending for the release to drop.
    runFrames(1);
    EXPECT_EQ(presenter().frameEffects().pendingParticles(), 1u);
    board().ReleaseAll();
    deliverEvents();
    EXPECT_EQ(presenter().frameEffects().pendingParticles(), 0u)
        << "a released stage's delayed particles do not play on the next";
}

TEST_F(Effects, AFlyingEffectMovesStraightAndReturnsWhenItLands) {
    layout("o o o / o o o");
    build();
    board().AddFlyParticle("EatColorFlyEffect", Audio_None, {0, 0}, {2, 1}, 0.5f, 0.0f);
    runFrames(2);
    ASSERT_EQ(presenter().particles().inUseCount("EatColorFlyEffect"), 1);
    // The handle is kept because a landed effect leaves the in-use list, while its object must
    // still exist, hidden, for the last check.
    const ObjectHandle fly = presenter().particles().inUse("EatColorFlyEffect")[0];
    const float startX = static_cast<float>(board().GetXPos(0));
    const float endX = static_cast<float>(board().GetXPos(2));
    runFor(0.25);
    const float midX = scene.get(fly)->localPosition().x;
    // The two frames and the quarter second bring a flight of half a second a little past its
    // middle. The bounds of 30 and 80 percent allow for a few frames either way, yet fail an
    // effect that stays at its start or jumps to its end.
    EXPECT_GT(midX, startX + (endX - startX) * 0.3f);
    EXPECT_LT(midX, startX + (endX - startX) * 0.8f);
    runFor(0.5);
    EXPECT_EQ(presenter().particles().inUseCount("EatColorFlyEffect"), 0);
    EXPECT_FALSE(scene.get(fly)->activeSelf());
}

TEST_F(Effects, ADelayedFlightWaitsItsTurnAndAReleasedStageDropsThoseNotLanded) {
    layout("o o o / o o o");
    build();
    board().AddFlyParticle("EatColorFlyEffect", Audio_None, {0, 0}, {2, 1}, 0.5f, 0.3f);
    runFrames(2);
    EXPECT_EQ(presenter().particles().inUseCount("EatColorFlyEffect"), 0);
    // A waiting flight is already listed, but takes no effect from the pool until its delay of 0.3
    // seconds is over.
    EXPECT_EQ(presenter().flights().size(), 1u);
    runFor(0.35);
    EXPECT_EQ(presenter().particles().inUseCount("EatColorFlyEffect"), 1);

    // The first flight is now in the air and lands only after about 0.3 + 0.5 = 0.8 seconds, while
    // this one would wait a whole second. The release therefore has to drop a flight under way as
    // well as one not started.
    board().AddFlyParticle("EatColorFlyEffect", Audio_None, {0, 0}, {2, 0}, 0.5f, 1.0f);
    board().ReleaseAll();
    deliverEvents();
    EXPECT_EQ(presenter().flights().size(), 0u) << "no flight of this stage starts on the next";
}

TEST_F(Effects, ScoreNumberTakesTheTovoColourAndRisesWhileItFades) {
    layout("o o / o o");
    build();
    presenter().showNumber(120, 100, 300, EColor_Blue);
    ASSERT_EQ(presenter().numbers().showingCount(), 1);
    const ObjectHandle number = presenter().numbers().showing()[0];
    const auto* label = componentOf<platform::Label>(number);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "120");
    EXPECT_NEAR(label->color().r * 255.0f, 3.0f, 0.01f);
    EXPECT_NEAR(label->color().g * 255.0f, 92.0f, 0.01f);
    EXPECT_NEAR(label->color().b * 255.0f, 230.0f, 0.01f);
    // A dark outline at least two units wide, so a blue number reads on a blue tovo.
    EXPECT_EQ(label->effect(), platform::TextEffect::Outline);
    EXPECT_LT(label->effectColor().r + label->effectColor().g + label->effectColor().b, 0.6f);
    EXPECT_GE(label->effectDistance().x, 2.0f);
    // The height of 300 is given in the board's direction, so it becomes -300 in the scene.
    EXPECT_FLOAT_EQ(scene.get(number)->localPosition().y, -300.0f);

    const auto* fade = componentOf<platform::TweenAlpha>(number);
    ASSERT_NE(fade, nullptr);
    // The time is taken from the number's own fade, so the check holds if that duration is
    // changed. At nine tenths the number is still showing, and the further two tenths below carry
    // it past the end, when it must be back in its pool.
    runFor(fade->duration() * 0.9);
    EXPECT_GT(scene.get(number)->localPosition().y, -300.0f + 25.0f);
    EXPECT_LT(label->alpha(), 0.5f);
    runFor(fade->duration() * 0.2);
    EXPECT_EQ(presenter().numbers().showingCount(), 0);
    EXPECT_FALSE(scene.get(number)->activeSelf());
}

TEST(ScoreColors, EachPlainColourHasItsTintAndTheRestAreWhite) {
    struct Case {
        TBlockColor color;
        // Channels run from 0 to 255, while platform::Color holds fractions of one, so the checks
        // scale before comparing.
        int r, g, b;
    };
    for (const Case& c : {Case{EColor_Purple, 217, 46, 211}, Case{EColor_Green, 7, 219, 63},
                          Case{EColor_Blue, 3, 92, 230}, Case{EColor_Yellow, 243, 227, 68},
                          Case{EColor_Red, 230, 57, 78}, Case{EColor_Orange, 239, 146, 32},
                          Case{EColor_Cyan, 41, 208, 210}, Case{EColor_None, 255, 255, 255},
                          Case{EColor_Nut1, 255, 255, 255}, Case{EColor_Nut2, 255, 255, 255}}) {
        const platform::Color tint = scoreColor(c.color);
        EXPECT_NEAR(tint.r * 255.0f, static_cast<float>(c.r), 0.01f) << c.color;
        EXPECT_NEAR(tint.g * 255.0f, static_cast<float>(c.g), 0.01f) << c.color;
        EXPECT_NEAR(tint.b * 255.0f, static_cast<float>(c.b), 0.01f) << c.color;
    }
}

TEST_F(Effects, TeardownReturnsPlayingEffectsAndShownNumbers) {
    layout("o o / o o");
    build();
    presenter().playParticle("EatEffect", {0, 0});
    presenter().showNumber(60, 100, 300, EColor_Red);
    // No time passes after the play, so the effect and the number come back because of the
    // teardown and not by running out.
    board().ClearGame();
    deliverEvents();
    EXPECT_EQ(presenter().particles().inUseCount("EatEffect"), 0);
    // Destroyed objects would also leave nothing in use, so the free counts are needed to show
    // that they went back to their pools.
    EXPECT_EQ(presenter().particles().freeCount("EatEffect"), 3);
    EXPECT_EQ(presenter().numbers().showingCount(), 0);
    EXPECT_EQ(presenter().numbers().freeCount(), 81);
}

}  // namespace
}  // namespace tovos::testing
