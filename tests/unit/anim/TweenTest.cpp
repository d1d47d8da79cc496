#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/Curve.h"
#include "platform/tween/Tween.h"

namespace tovos::platform {
namespace {

TEST(Curve, DefaultIsTheStraightLineFromZeroToOne) {
    const Curve curve;
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        EXPECT_NEAR(curve.evaluate(t), t, 1e-6f) << t;
    }
    EXPECT_EQ(curve.evaluate(-1.0f), 0.0f);
    EXPECT_EQ(curve.evaluate(2.0f), 1.0f);
}

TEST(Curve, SlopesShapeTheSegment) {
    // Flat at both ends: an ease-in-out, below the line early and above it late.
    const Curve easeInOut({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(easeInOut.evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(easeInOut.evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(easeInOut.evaluate(0.75f), 0.84375f, 1e-6f);

    // The slopes are per unit of time, so a segment of length 2 bends as much as it should:
    // leaving 0 with slope 1 toward value 0 at time 2 rises then returns.
    const Curve bump({{0, 0, 0, 1}, {2, 0, 0, 0}});
    EXPECT_NEAR(bump.evaluate(1.0f), 0.25f, 1e-6f);  // 0.125 if slopes ignored the length

    // Near each key the curve follows that key's slope.
    const Curve steep({{0, 0, 0, 3}, {1, 1, -2, 0}});
    const float h = 1e-3f;
    EXPECT_NEAR(steep.evaluate(h) / h, 3.0f, 0.01f);
    EXPECT_NEAR((1.0f - steep.evaluate(1.0f - h)) / h, -2.0f, 0.01f);
}

TEST(Curve, KeysAreSortedAndStepsHold) {
    const Curve curve({{1, 10, 0, 0}, {0, 0, 0, std::numeric_limits<float>::infinity()}});
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    EXPECT_EQ(curve.evaluate(0.99f), 0.0f);
    EXPECT_EQ(curve.evaluate(1.0f), 10.0f);

    const Curve lines = Curve::piecewiseLinear({{0, 0}, {1, 4}, {3, 0}});
    EXPECT_NEAR(lines.evaluate(0.5f), 2.0f, 1e-5f);
    EXPECT_NEAR(lines.evaluate(2.0f), 2.0f, 1e-5f);
    EXPECT_TRUE(std::isfinite(lines.evaluate(std::numeric_limits<float>::quiet_NaN())));
}

Tween<float> makeTween(float duration, float delay = 0.0f, TweenStyle style = TweenStyle::Once) {
    return Tween<float>({.duration = duration, .delay = delay, .style = style}, 0.0f, 100.0f);
}

TEST(Tween, PlaysForwardFromStartToEndAndStops) {
    auto tween = makeTween(1.0f);
    EXPECT_FALSE(tween.isRunning());
    tween.playForward();
    EXPECT_TRUE(tween.isRunning());  // running from the first step, before any time passes
    EXPECT_EQ(tween.value(), 0.0f);
    EXPECT_TRUE(tween.step(0.25f));
    EXPECT_FLOAT_EQ(tween.value(), 25.0f);
    tween.step(1.0f);
    EXPECT_FLOAT_EQ(tween.value(), 100.0f);
    EXPECT_FALSE(tween.isRunning());
    EXPECT_FALSE(tween.step(0.1f));
}

TEST(Tween, ReverseFromMidwayContinuesWithoutAJump) {
    auto tween = makeTween(0.2f);
    tween.playForward();
    tween.step(0.05f);
    tween.step(0.05f);
    const float midway = tween.value();
    ASSERT_FLOAT_EQ(midway, 50.0f);

    tween.playReverse();
    EXPECT_FLOAT_EQ(tween.value(), midway);
    tween.step(0.02f);
    EXPECT_FLOAT_EQ(tween.value(), 40.0f);  // heading back from where it was, not from the end
    tween.step(1.0f);
    EXPECT_EQ(tween.value(), 0.0f);
    EXPECT_FALSE(tween.isRunning());

    // And forward again from part-way back.
    tween.playForward();
    tween.step(0.1f);
    EXPECT_FLOAT_EQ(tween.value(), 50.0f);
}

TEST(Tween, DelayIsWaitedOncePerRestart) {
    auto tween = makeTween(1.0f, 0.5f);
    tween.playForward();
    EXPECT_TRUE(tween.isWaiting());
    EXPECT_FALSE(tween.step(0.3f));
    EXPECT_EQ(tween.factor(), 0.0f);
    // The step that ends the delay moves the tween by what is left of it.
    EXPECT_TRUE(tween.step(0.3f));
    EXPECT_NEAR(tween.value(), 10.0f, 1e-4f);

    // Reversing mid-way does not wait again.
    tween.playReverse();
    EXPECT_FALSE(tween.isWaiting());
    tween.step(0.05f);
    EXPECT_NEAR(tween.value(), 5.0f, 1e-4f);

    // Restarting after a reverse run still runs the whole way forward, delay first.
    tween.restart();
    EXPECT_FALSE(tween.isRunning());
    EXPECT_EQ(tween.factor(), 0.0f);
    tween.playForward();
    EXPECT_TRUE(tween.isWaiting());
    tween.step(1.5f);
    EXPECT_FLOAT_EQ(tween.value(), 100.0f);
}

TEST(Tween, ZeroDurationArrivesOnTheFirstStep) {
    auto tween = makeTween(0.0f);
    int finished = 0;
    tween.setOnFinished([&] { ++finished; });
    tween.playForward();
    EXPECT_EQ(finished, 0);  // never inside play itself
    tween.step(0.0f);
    EXPECT_EQ(tween.value(), 100.0f);
    EXPECT_EQ(finished, 1);
}

TEST(Tween, FinishedHandlersRunOncePerArrival) {
    auto tween = makeTween(0.5f);
    int every = 0;
    int once = 0;
    tween.addOnFinished([&] { ++every; });
    tween.addOnFinished([&] { ++once; }, /*oneShot=*/true);
    tween.playForward();
    for (int i = 0; i < 10; ++i) {
        tween.step(0.1f);  // keeps stepping past the end
    }
    EXPECT_EQ(every, 1);
    EXPECT_EQ(once, 1);

    tween.playReverse();
    tween.step(1.0f);
    EXPECT_EQ(every, 2);
    EXPECT_EQ(once, 1);

    // Stopping part-way is not arriving.
    tween.playForward();
    tween.step(0.1f);
    tween.stop();
    EXPECT_EQ(every, 2);
}

TEST(Tween, HandlersMayReplayAndReplaceThemselves) {
    auto tween = makeTween(0.5f);
    int first = 0;
    int second = 0;
    tween.setOnFinished([&] {
        ++first;
        tween.setOnFinished([&] { ++second; });
        tween.playReverse();
    });
    tween.playForward();
    tween.step(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(tween.isRunning());  // replayed from inside its own handler
    tween.step(1.0f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(tween.value(), 0.0f);

    tween.clearOnFinished();
    tween.playForward();
    tween.step(1.0f);
    EXPECT_EQ(second, 1);
}

TEST(Tween, LoopingStylesNeverFinish) {
    struct Case {
        TweenStyle style;
        float elapsed;
        float factor;
        bool forward;
    };
    const Case cases[] = {
        {TweenStyle::Loop, 1.25f, 0.25f, true},      {TweenStyle::Loop, 3.5f, 0.5f, true},
        {TweenStyle::PingPong, 1.25f, 0.75f, false}, {TweenStyle::PingPong, 2.25f, 0.25f, true},
        {TweenStyle::PingPong, 2.75f, 0.75f, true},
    };
    for (const Case& c : cases) {
        auto tween = makeTween(1.0f, 0.0f, c.style);
        int finished = 0;
        tween.setOnFinished([&] { ++finished; });
        tween.playForward();
        tween.step(c.elapsed);
        EXPECT_NEAR(tween.factor(), c.factor, 1e-5f) << c.elapsed;
        EXPECT_EQ(tween.isForward(), c.forward) << c.elapsed;
        EXPECT_TRUE(tween.isRunning());
        EXPECT_EQ(finished, 0);
    }

    // A stalled frame leaves a looping tween somewhere on its line, never off it.
    for (TweenStyle style : {TweenStyle::Loop, TweenStyle::PingPong}) {
        auto stalled = makeTween(1.0e-7f, 0.0f, style);
        stalled.playForward();
        stalled.step(std::numeric_limits<float>::infinity());
        EXPECT_GE(stalled.factor(), 0.0f);
        EXPECT_LE(stalled.factor(), 1.0f);
    }

    // A ping-pong heading back bounces off the start.
    auto tween = makeTween(1.0f, 0.0f, TweenStyle::PingPong);
    tween.setFactor(0.3f);
    tween.playReverse();
    tween.step(0.5f);
    EXPECT_NEAR(tween.factor(), 0.2f, 1e-5f);
    EXPECT_TRUE(tween.isForward());
}

TEST(Tween, CurveEasesTheValue) {
    Tween<float> tween({.duration = 1.0f, .curve = Curve({{0, 0, 0, 0}, {1, 1, 0, 0}})}, 10.0f,
                       20.0f);
    tween.playForward();
    tween.step(0.25f);
    EXPECT_NEAR(tween.value(), 11.5625f, 1e-4f);
}

}  // namespace
}  // namespace tovos::platform
