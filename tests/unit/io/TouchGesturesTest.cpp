/*
 * Feeds press, move and release events straight into TouchGestures and checks which gestures come
 * out, for which finger and in which order. No clock is involved: each event carries its own time,
 * and tap limits are measured between those times. A recorder subscribes to the gestures and turns
 * them into short text such as "start0 end0 tap0". Further tests change the handler list while a
 * gesture is being delivered, and check that back-key state lasts until the frame is ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/input/TouchGestures.h"
#include "support/GestureRecorder.h"

namespace tovos::platform {
namespace {

using GestureLog = testing::GestureRecorder;

// Builds a press for one finger at a pixel position, with the time in seconds; move and up below
// do the same for their actions.
PointerEvent down(int finger, float x, float y, double t) {
    return {PointerAction::Down, finger, {x, y}, t};
}
PointerEvent move(int finger, float x, float y, double t) {
    return {PointerAction::Move, finger, {x, y}, t};
}
PointerEvent up(int finger, float x, float y, double t) {
    return {PointerAction::Up, finger, {x, y}, t};
}

struct TapCase {
    const char* name;
    std::vector<PixelPoint> moves;  // one every 10 ms after the down at (100, 100)
    PixelPoint release;
    double releaseTime;
    bool isTap;
};

TEST(TouchGesturesTest, TapNeedsAShortAndNearTouch) {
    // The cases below are written for exactly these limits, so changing one stops the build here
    // instead of giving puzzling failures.
    static_assert(TouchGestures::kTapMaxSeconds == 0.3);
    static_assert(TouchGestures::kTapMaxPixels == 20.0f);
    const TapCase cases[] = {
        {"still and quick", {}, {100, 100}, 0.1, true},
        {"small jitter", {{108, 96}}, {110, 100}, 0.2, true},
        {"at both limits", {{120, 100}}, {112, 116}, 0.3, true},
        {"released just too far", {}, {120.5f, 100}, 0.1, false},
        {"held too long", {}, {100, 100}, 0.31, false},
        {"strayed and came back", {{150, 100}, {100, 100}}, {100, 100}, 0.1, false},
        {"long swipe", {{130, 100}, {160, 100}}, {160, 100}, 0.2, false},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        TouchGestures gestures;
        GestureLog log(gestures);
        // A press at time 0 makes the release time equal to the touch's length, so 0.3 is compared
        // without rounding from a subtraction.
        gestures.handlePointer(down(0, 100, 100, 0.0));
        double t = 0.0;
        for (PixelPoint p : c.moves) {
            gestures.handlePointer(move(0, p.x, p.y, t += 0.01));
        }
        gestures.handlePointer(up(0, c.release.x, c.release.y, c.releaseTime));
        EXPECT_EQ(log.count(GestureKind::Tap), c.isTap ? 1 : 0);
        EXPECT_EQ(log.count(GestureKind::TouchEnd), 1);
        // Every move that changes the position is reported as a Swipe, even inside the tap limit,
        // so a touch can give swipes and still end as a tap.
        EXPECT_EQ(log.count(GestureKind::Swipe), static_cast<int>(c.moves.size()));
    }
}

TEST(TouchGesturesTest, GesturesCarryFingerPositionsAndComeInOrder) {
    TouchGestures gestures;
    GestureLog log(gestures);
    gestures.handlePointer(down(0, 10, 20, 1.0));
    gestures.handlePointer(move(0, 10, 20, 1.05));  // no change: not a swipe
    gestures.handlePointer(move(0, 14, 20, 1.1));
    // The release is 2 pixels from the last move, yet it adds no swipe; the end and the tap simply
    // carry the new position. The tap comes after the end.
    gestures.handlePointer(up(0, 14, 22, 1.2));
    EXPECT_EQ(log.text(), "start0 swipe0 end0 tap0");

    const Gesture& swipe = log.seen[1];
    EXPECT_EQ(swipe.position, (PixelPoint{14, 20}));
    // The start position and time stay those of the press for the whole touch, while position and
    // time follow the current event.
    EXPECT_EQ(swipe.startPosition, (PixelPoint{10, 20}));
    EXPECT_DOUBLE_EQ(swipe.startTime, 1.0);
    EXPECT_DOUBLE_EQ(swipe.time, 1.1);
    EXPECT_EQ(log.seen[3].position, (PixelPoint{14, 22}));
    EXPECT_FALSE(gestures.isTouching(0));
}

TEST(TouchGesturesTest, FingersAreTrackedApart) {
    TouchGestures gestures;
    GestureLog log(gestures);
    gestures.handlePointer(down(0, 100, 100, 0.0));
    gestures.handlePointer(down(3, 300, 300, 0.01));
    EXPECT_EQ(gestures.activeTouchCount(), 2u);
    gestures.handlePointer(move(0, 200, 100, 0.05));  // finger 0 swipes away
    gestures.handlePointer(move(2, 200, 100, 0.05));  // finger 2 is not down: ignored
    // Finger 3 moved about 2.2 pixels in 0.09 s, so it taps although finger 0 is swiping at that
    // moment.
    gestures.handlePointer(up(3, 302, 301, 0.1));     // finger 3 taps
    gestures.handlePointer(up(0, 200, 100, 0.1));
    gestures.handlePointer(up(0, 200, 100, 0.1));  // already up: ignored
    gestures.handlePointer(down(-1, 1, 1, 0.2));   // no such finger: ignored
    EXPECT_EQ(log.text(), "start0 start3 swipe0 end3 tap3 end0");
    // Entry 3 is the end of finger 3, and it must carry that finger's own start and not finger
    // 0's.
    EXPECT_EQ(log.seen[3].startPosition, (PixelPoint{300, 300}));
    EXPECT_EQ(gestures.activeTouchCount(), 0u);
}

TEST(TouchGesturesTest, MissedReleaseAndCancelEndTouchesWithoutTap) {
    TouchGestures gestures;
    GestureLog log(gestures);
    gestures.handlePointer(down(1, 50, 50, 0.0));
    // A second press of a finger that is already down first ends the old touch and then starts a
    // new one.
    gestures.handlePointer(down(1, 60, 60, 0.05));  // the up of the first touch never came
    gestures.cancelAll(0.1);
    EXPECT_EQ(log.text(), "start1 end1 start1 end1");
    // The forced end reports where the first touch was last seen, not the place of the new press.
    EXPECT_EQ(log.seen[1].position, (PixelPoint{50, 50}));
    EXPECT_EQ(gestures.activeTouchCount(), 0u);
}

TEST(TouchGesturesTest, HandlersRemovedDuringDeliveryAreNotCalledAgain) {
    TouchGestures gestures;
    std::vector<std::string> calls;
    // Both ids are captured by reference and filled in after registration, which is in time
    // because no handler runs before the first event.
    GestureHandlerId second;
    GestureHandlerId self;
    gestures.addHandler(GestureKind::TouchStart, [&](const Gesture&) {
        calls.push_back("first");
        // Runs on both events, so the second time it removes an id that is already gone; that must
        // do no harm.
        gestures.removeHandler(second);
    });
    second = gestures.addHandler(GestureKind::TouchStart,
                                 [&](const Gesture&) { calls.push_back("second"); });
    // Removes itself, then still uses what it captured: that must stay alive until it returns.
    auto name = std::make_shared<std::string>("self");
    self = gestures.addHandler(GestureKind::TouchStart, [&, name](const Gesture&) {
        gestures.removeHandler(self);
        calls.push_back(*name);
    });
    // The handler's copy is now the only owner of the string. If removal destroyed the handler at
    // once, reading *name after it would touch freed memory.
    name.reset();

    gestures.handlePointer(down(0, 1, 1, 0.0));
    gestures.handlePointer(down(1, 1, 1, 0.0));
    // The first event skips "second", which was removed before its turn, and still finishes
    // "self"; the second event finds only "first".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first"}));
}

TEST(TouchGesturesTest, HandlerAddedDuringDeliveryHearsFromTheNextEvent) {
    TouchGestures gestures;
    int added = 0;
    bool once = false;
    gestures.addHandler(GestureKind::Tap, [&](const Gesture&) {
        if (!once) {
            // Without the flag each tap would add another handler and the count would grow faster
            // than one per tap.
            once = true;
            gestures.addHandler(GestureKind::Tap, [&](const Gesture&) { ++added; });
        }
    });
    for (int i = 0; i < 3; ++i) {
        gestures.handlePointer(down(0, 5, 5, i));
        gestures.handlePointer(up(0, 5, 5, i + 0.1));
    }
    // The new handler is added during the first of three taps and misses that one, so it hears
    // two.
    EXPECT_EQ(added, 2);
}

TEST(TouchGesturesTest, BackKeyIsReportedPerFrameAndToHandlers) {
    TouchGestures gestures;
    std::vector<KeyAction> heard;
    const HandlerId id = gestures.addBackKeyHandler([&](KeyAction a) { heard.push_back(a); });
    gestures.handleBackKey(KeyAction::Down);
    gestures.handleBackKey(KeyAction::Up);
    // Both answers are true although the key is up again: a short press within one frame must not
    // be lost. They stay set until endFrame clears them.
    EXPECT_TRUE(gestures.backKeyWentDown());
    EXPECT_TRUE(gestures.backKeyWentUp());
    gestures.endFrame();
    EXPECT_FALSE(gestures.backKeyWentDown());
    EXPECT_FALSE(gestures.backKeyWentUp());
    gestures.removeBackKeyHandler(id);
    gestures.handleBackKey(KeyAction::Down);
    // The last press came after the removal, so the handler still has only the first two actions.
    EXPECT_EQ(heard, (std::vector<KeyAction>{KeyAction::Down, KeyAction::Up}));
}

TEST(TouchGesturesTest, WindowPositionsTurnIntoBottomLeftPixels) {
    // The height minus the distance from the top gives y, so the top edge is 800 and the bottom
    // edge 0; x is unchanged.
    EXPECT_EQ(pixelFromTopLeft(30, 0, 800), (PixelPoint{30, 800}));
    EXPECT_EQ(pixelFromTopLeft(30, 800, 800), (PixelPoint{30, 0}));
}

}  // namespace
}  // namespace tovos::platform
