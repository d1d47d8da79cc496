/*
 * Feeds hand-made SDL events straight into the input translator, with no window or event queue,
 * and checks which ones it takes and which gestures and back-key actions come out. Each event
 * passes through SdlInput into TouchGestures, and the recorder attached there keeps what was
 * reported. Fingers stay down from one feed to the next within a test, so the order of the events
 * matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SdlTestSupport.h"
#include "platform/input/sdl/SdlInput.h"
#include "support/GestureRecorder.h"

namespace tovos::platform {
namespace {

using Recorder = testing::GestureRecorder;

// `which` tells a real mouse from the mouse events SDL makes up out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// `state` is the mask of buttons held during the move; 0 means the pointer only hovers.
SDL_Event mouseMotion(int x, int y, Uint32 state) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.state = state;
    return e;
}

// Touch positions are fractions of the window from 0 to 1 with y downwards, unlike the mouse's
// window units.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class InputTest : public ::testing::Test {
  protected:
    // The result says whether the event was taken. Events fed without a time all happen at moment
    // 0.
    bool feed(const SDL_Event& e, double time = 0.0) {
        return input.feed(e, metrics, time, gestures);
    }
    // A high-DPI window: 240 x 400 window units over 480 x 800 pixels.
    InputMetrics metrics{240, 400, 480, 800};
    // Declared before the recorder, which is built from it.
    TouchGestures gestures;
    Recorder record{gestures};
    SdlInput input;
};

TEST_F(InputTest, TheMouseIsFingerZeroInPixelsFromTheBottomLeft) {
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 100)));
    EXPECT_TRUE(feed(mouseMotion(20, 100, SDL_BUTTON_LMASK)));
    // The release reports both the end and a tap, so three events give four gestures; moving 10
    // window units, or 20 pixels, does not spoil the tap.
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 20, 100), 0.1));
    ASSERT_EQ(record.seen.size(), 4u);  // start, swipe, end, tap
    EXPECT_EQ(record.seen[0].kind, GestureKind::TouchStart);
    EXPECT_EQ(record.seen[0].finger, 0);
    // Two pixels per window unit and y counted from the bottom: 10 * 2 = 20 and (400 - 100) * 2 =
    // 600.
    EXPECT_EQ(record.seen[0].position, (PixelPoint{20, 600}));
    EXPECT_EQ(record.seen[1].position, (PixelPoint{40, 600}));
    EXPECT_EQ(record.seen[3].kind, GestureKind::Tap);
}

TEST_F(InputTest, InputThatIsNotAPointerOrTheBackKeyIsLeftAlone) {
    // A touch already arrives as finger events, so taking the mouse event made from it as well
    // would count it twice.
    const SDL_Event ignored[] = {
        mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
        mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),  // from a touch
        mouseMotion(5, 5, 0),                                                        // hovering
        key(SDL_KEYDOWN, SDLK_a),
        key(SDL_KEYDOWN, SDLK_ESCAPE, 1),      // auto-repeat
        finger(SDL_FINGERUP, 42, 0.5f, 0.5f),  // a finger we never saw go down
    };
    for (const SDL_Event& e : ignored) {
        EXPECT_FALSE(feed(e)) << "event type " << e.type;
    }
    EXPECT_TRUE(record.seen.empty());
    EXPECT_TRUE(record.keys.empty());
}

TEST_F(InputTest, TouchFingersTakeTheLowestFreeIndex) {
    feed(finger(SDL_FINGERDOWN, 1001, 0.25f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 1002, 0.5f, 0.5f));
    // Lifting at the place of the press ends the touch and makes a tap, and frees index 0 while
    // the second finger keeps index 1.
    feed(finger(SDL_FINGERUP, 1001, 0.25f, 0.25f));
    feed(finger(SDL_FINGERDOWN, 1003, 0.75f, 0.75f));  // reuses index 0
    feed(finger(SDL_FINGERMOTION, 1002, 0.5f, 0.25f));
    std::vector<std::pair<GestureKind, int>> order;
    for (const Gesture& g : record.seen) {
        order.emplace_back(g.kind, g.finger);
    }
    const std::vector<std::pair<GestureKind, int>> expected = {
        {GestureKind::TouchStart, 0}, {GestureKind::TouchStart, 1}, {GestureKind::TouchEnd, 0},
        {GestureKind::Tap, 0},        {GestureKind::TouchStart, 0}, {GestureKind::Swipe, 1}};
    // The fifth entry is the third finger's start: 0.75 * 480 = 360 across and (1 - 0.75) * 800 =
    // 200 up.
    EXPECT_EQ(order, expected);
    // Normalised touch positions cover the drawable pixels, y flipped.
    EXPECT_EQ(record.seen[4].position, (PixelPoint{360, 200}));
}

TEST_F(InputTest, EscapeAndTheAndroidBackKeyAreTheBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        EXPECT_TRUE(feed(key(SDL_KEYDOWN, sym)));
        EXPECT_TRUE(feed(key(SDL_KEYUP, sym)));
    }
    EXPECT_EQ(record.keys, (std::vector<KeyAction>{KeyAction::Down, KeyAction::Up, KeyAction::Down,
                                                   KeyAction::Up}));
    // Both hold at once after the last release, so they tell that the key went down and went up,
    // not whether it is held now.
    EXPECT_TRUE(gestures.backKeyWentDown());
    EXPECT_TRUE(gestures.backKeyWentUp());
}

}  // namespace
}  // namespace tovos::platform
