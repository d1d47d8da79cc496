// Digit counters (alignment, leading zeros, counts on real time), the stage number of a map
// button, and the typewriter's pauses and colour tags.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/TextJoin.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/NumberDrawer.h"
#include "ui/QuillTypewriterEffect.h"
#include "ui/StageNumber.h"

namespace tovos::test {
namespace {

using platform::ObjectHandle;
using platform::SceneObject;

// What a digit sprite shows: its image and its x, or nothing when hidden.
struct Shown {
    // Positions are compared exactly, so the expected x values must be representable floats, as
    // the multiples of 10 here are.
    std::string sprite;
    float x = 0.0f;
    friend bool operator==(const Shown&, const Shown&) = default;
};
// Lets a failed comparison print entries such as Num5@10.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.sprite << "@" << s.x;
}

class CounterTest : public ::testing::Test {
  protected:
    // A counter object with `digits` sprites below it, stepped by the scene.
    NumberDrawer& makeCounter(int digits) {
        // Sprites are created in the order D0, D1 and so on, and D0 shows the ones digit. The
        // handles go to the end of the list, so a test that builds a second counter must clear it
        // first.
        root = scene.create("Counter");
        for (int i = 0; i < digits; ++i) {
            const ObjectHandle d = scene.create(platform::joinText("D", std::to_string(i)), root);
            scene.get(d)->addComponent<platform::Sprite>();
            sprites.push_back(d);
        }
        // The counter reads its time from t through this function, so the tests decide how much
        // time passes.
        auto& counter = scene.get(root)->addComponent<NumberDrawer>([this] { return t; });
        counter.SurName = "Num";
        counter.maxIntLenth = digits;
        return counter;
    }
    // Active sprites in list order.
    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        for (ObjectHandle d : sprites) {
            const SceneObject* o = scene.get(d);
            // Hidden sprites are left out, so an expected list also states how many digits may be
            // visible.
            if (o->activeSelf()) {
                out.push_back(
                    {o->getComponent<platform::Sprite>()->spriteName(), o->localPosition().x});
            }
        }
        return out;
    }
    void advance(double seconds) {
        // The clock moves before the step, so components updated in it already see the new time.
        t += seconds;
        scene.step(static_cast<float>(seconds));
    }

    platform::Scene scene;
    ObjectHandle root;
    std::vector<ObjectHandle> sprites;
    double t = 100.0;
};

struct AlignCase {
    NumberAlign align;
    bool filledWithZero;
    int number;
    std::vector<Shown> expected;  // list order: sprite 0 holds the ones digit
};

TEST_F(CounterTest, DigitsArePlacedByTheAlignment) {
    // Digits stand 20 units apart. Center puts the middle of the number at 0, so 45 lies at 10 and
    // -10; Left puts the leading digit at 0 and Right the ones digit. Zero filling pads up to
    // maxIntLenth, and 1234 on three sprites keeps only its lowest three digits.
    const AlignCase cases[] = {
        {NumberAlign::Center, false, 5, {{"Num5", 0}}},
        {NumberAlign::Center, false, 45, {{"Num5", 10}, {"Num4", -10}}},
        {NumberAlign::Center, false, 123, {{"Num3", 20}, {"Num2", 0}, {"Num1", -20}}},
        {NumberAlign::Left, false, 45, {{"Num5", 20}, {"Num4", 0}}},
        {NumberAlign::Right, false, 45, {{"Num5", 0}, {"Num4", -20}}},
        {NumberAlign::Center, true, 7, {{"Num7", 20}, {"Num0", 0}, {"Num0", -20}}},
        {NumberAlign::Center, false, 0, {{"Num0", 0}}},
        {NumberAlign::Center, false, 1234, {{"Num4", 20}, {"Num3", 0}, {"Num2", -20}}},
        {NumberAlign::Center, false, 105, {{"Num5", 20}, {"Num0", 0}, {"Num1", -20}}},
    };
    for (const AlignCase& c : cases) {
        // Counters of earlier cases stay in the scene, but shown() looks only at the sprites in
        // this list.
        sprites.clear();
        NumberDrawer& counter = makeCounter(3);
        counter.Align = c.align;
        counter.FilledWithZero = c.filledWithZero;
        counter.SetNumberRapid(c.number);
        EXPECT_EQ(shown(), c.expected) << c.number;
    }
}

TEST_F(CounterTest, AShrinkingNumberHidesTheDigitsItNoLongerUses) {
    NumberDrawer& counter = makeCounter(3);
    counter.SetNumberRapid(123);
    counter.SetNumberRapid(5);
    // Besides hiding two sprites, the remaining digit must move from 20 back to the centre.
    EXPECT_EQ(shown(), (std::vector<Shown>{{"Num5", 0}}));
}

// Each change covers the share of the remaining distance that the time since the last change
// makes of the duration: fast at first, then one step at a time, and always onto the target.
TEST_F(CounterTest, ACountEasesTowardTheTargetAndLandsExactlyOnIt) {
    NumberDrawer& counter = makeCounter(3);
    counter.SetNumberRapid(0);
    counter.SetNumber(100, 1.0f);
    EXPECT_TRUE(counter.isCounting());
    std::vector<int> seen;
    // The limit of 1200 frames, 20 seconds, turns a count that never ends into a failure instead
    // of a hang.
    for (int frame = 0; frame < 1200 && counter.isCounting(); ++frame) {
        advance(1.0 / 60.0);
        seen.push_back(counter.shownNumber());
    }
    EXPECT_FALSE(counter.isCounting());
    EXPECT_EQ(counter.shownNumber(), 100);
    // Sorted means the shown value never steps back, so together with the final 100 it can't have
    // passed the target on the way.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Six frames are a tenth of the duration.
    EXPECT_GT(seen[5], 5);                                           // fast at first
    EXPECT_GT(std::set<int>(seen.begin(), seen.end()).size(), 20u);  // it counted, no jump
}

TEST_F(CounterTest, ALongFrameEndsTheCountOnTheTargetWithoutOvershooting) {
    NumberDrawer& counter = makeCounter(3);
    counter.SetNumberRapid(10);
    counter.SetNumber(50, 0.5f);
    // Six times the duration passes in a single frame, so the share of the distance to cover has
    // to be capped at the whole.
    advance(3.0);
    EXPECT_EQ(counter.shownNumber(), 50);
    EXPECT_FALSE(counter.isCounting());
}

TEST_F(CounterTest, AFreshCounterIgnoresACountToZeroButShowsZeroAtOnce) {
    NumberDrawer& counter = makeCounter(3);
    // Before any number is set the counter reports -1, and a timed change to 0 leaves it there. A
    // duration of zero draws at once.
    counter.SetNumber(0, 1.0f);
    EXPECT_FALSE(counter.isCounting());
    EXPECT_EQ(counter.shownNumber(), -1);
    counter.SetNumber(0, 0.0f);
    EXPECT_EQ(shown(), (std::vector<Shown>{{"Num0", 0}}));
}

TEST_F(CounterTest, AnAtOnceSetStopsARunningCountAndBecomesTheTarget) {
    NumberDrawer& counter = makeCounter(3);
    counter.SetNumberRapid(60);
    counter.SetNumber(0, 2.0f);  // a clock running down...
    advance(0.5);
    // The running count already has 0 as its target, so a check for an unchanged target must not
    // swallow this call.
    counter.SetNumber(0, 0.0f);  // ...and time is up: it must read 0 now and stay there
    EXPECT_EQ(counter.shownNumber(), 0);
    EXPECT_FALSE(counter.isCounting());
    // More time passes to show that the old count is really gone and doesn't write another value.
    advance(0.5);
    EXPECT_EQ(counter.shownNumber(), 0);

    counter.SetNumber(30, 0.0f);
    counter.SetNumber(30, 1.0f);  // already the target: no count
    EXPECT_FALSE(counter.isCounting());
    counter.SetNumber(40, 1.0f);
    advance(1.1);
    EXPECT_EQ(counter.shownNumber(), 40);
}

TEST_F(CounterTest, ANegativeValueShowsAsZero) {
    NumberDrawer& counter = makeCounter(3);
    // Negative input is drawn as 0, with no sign and no digits of its absolute value.
    counter.SetNumberRapid(-7);
    EXPECT_EQ(shown(), (std::vector<Shown>{{"Num0", 0}}));
}

TEST_F(CounterTest, StageNumbersComeFromTheButtonName) {
    struct Case {
        const char* button;
        std::vector<Shown> expected;  // ones, tens, hundreds
    };
    // The number is read from the parent object's name: Stage42 puts 2 on the ones sprite at 10
    // and 4 on the tens sprite at -10. A name without digits leaves the sprites hidden.
    const Case cases[] = {
        {"Stage7", {{"Map7", 0}}},
        {"Stage42", {{"Map2", 10}, {"Map4", -10}}},
        {"Stage105", {{"Map5", 20}, {"Map0", 0}, {"Map1", -20}}},
        {"StageX", {}},
    };
    for (const Case& c : cases) {
        const ObjectHandle button = scene.create(c.button);
        const ObjectHandle number = scene.create("Number", button);
        // Kept inactive while the digits, the component and its SurName are set up, because the
        // number is drawn on first activation and needs all of them by then.
        scene.get(number)->setActive(false);
        sprites.clear();
        // Created ones first, to match the order of the expected lists.
        for (const char* digit : {"Ones", "Tens", "Hundreds"}) {
            const ObjectHandle d = scene.create(digit, number);
            scene.get(d)->addComponent<platform::Sprite>();
            sprites.push_back(d);
        }
        auto& stage = scene.get(number)->addComponent<StageNumber>();
        stage.SurName = "Map";
        scene.get(number)->setActive(true);  // drawn when first active
        EXPECT_EQ(shown(), c.expected) << c.button;
    }
}

class TypewriterTest : public ::testing::Test {
  protected:
    TypewriterTest() {
        const ObjectHandle box = scene.create("Box");
        // The scene owns both components; these pointers are valid only while the box exists.
        label = &scene.get(box)->addComponent<platform::Label>();
        typewriter = &scene.get(box)->addComponent<QuillTypewriterEffect>([this] { return t; });
        typewriter->charsPerSecond = 10;  // 0.1 s a character
    }
    // Steps at 0.01 s until the label changes; returns the text and the time it took.
    std::pair<std::string, double> nextReveal() {
        // Gives up after 200 steps, two simulated seconds, and then returns the unchanged text, so
        // a stalled typewriter fails the comparison instead of looping forever.
        const std::string before = label->text();
        const double start = t;
        for (int i = 0; i < 200 && label->text() == before; ++i) {
            t += 0.01;
            scene.step(0.01f);
        }
        return {label->text(), t - start};
    }

    platform::Scene scene;
    platform::Label* label = nullptr;
    QuillTypewriterEffect* typewriter = nullptr;
    double t = 5.0;
};

TEST_F(TypewriterTest, PausesFourCharacterTimesAfterSentenceMarksAndRevealsTagsAtOnce) {
    int finished = 0;
    // Contains both sentence marks and both tag forms. A tag appears whole, in one reveal that
    // takes an ordinary character's time.
    typewriter->Play("A.B[ff0000]C[-]!D", [&] { ++finished; });
    struct Step {
        const char* text;
        double wait;  // since the previous reveal
    };
    // The first character comes on the first step. After a sentence mark the next reveal waits
    // four times 0.1 s, which is why 0.4 stands beside the text following the mark.
    const Step steps[] = {
        {"A", 0.01},
        {"A.", 0.1},
        {"A.B", 0.4},
        {"A.B[ff0000]", 0.1},
        {"A.B[ff0000]C", 0.1},
        {"A.B[ff0000]C[-]", 0.1},
        {"A.B[ff0000]C[-]!", 0.1},
        {"A.B[ff0000]C[-]!D", 0.4},
    };
    for (const Step& step : steps) {
        const auto [text, waited] = nextReveal();
        EXPECT_EQ(text, step.text);
        // Time is measured in steps of 0.01 s, so a reveal may be seen one step off; the extra
        // 0.001 absorbs floating-point error.
        EXPECT_NEAR(waited, step.wait, 0.011) << step.text;
    }
    EXPECT_EQ(finished, 0);
    // The callback comes one step after the last character, even though the clock hasn't moved.
    // The effect then disables itself, and a further step must not call it again.
    scene.step(0.01f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(typewriter->enabled());
    scene.step(0.01f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TypewriterTest, ATrailingBracketIsAPlainCharacterAndUtf8IsNeverSplit) {
    // The three bytes form one UTF-8 character and must appear together. The bracket has no
    // closing partner, so it can't start a tag. A null callback is allowed.
    typewriter->Play("\xE4\xBD\xA0[", nullptr);  // a Chinese character, then "["
    EXPECT_EQ(nextReveal().first, "\xE4\xBD\xA0");
    EXPECT_EQ(nextReveal().first, "\xE4\xBD\xA0[");
}

TEST_F(TypewriterTest, ACallbackThatPlaysTheNextTextKeepsIt) {
    bool second = false;
    // Play is called again from inside the finishing callback. Whatever the effect clears or
    // disables on finishing must not wipe out the text and callback just set.
    typewriter->Play("A", [&] { typewriter->Play("B", [&] { second = true; }); });
    // Up to five simulated seconds, so a lost second text ends in a failed check.
    for (int i = 0; i < 100 && !second; ++i) {
        t += 0.05;
        scene.step(0.05f);
    }
    EXPECT_TRUE(second);
    EXPECT_EQ(label->text(), "B");
}

TEST_F(TypewriterTest, CompletingAtOnceShowsTheWholeTextAndFinishesOnTheNextStep) {
    bool finished = false;
    typewriter->Play("Hello there.", [&] { finished = true; });
    // Completion is asked for in the middle of a run, after a first step has been taken.
    scene.step(0.01f);
    typewriter->ImmediatelyCompleteAnime();
    // The text is whole straight away, but the callback waits for the next step, so callers must
    // not expect it during the call itself. The clock isn't moved, so the closing full stop adds
    // no pause.
    EXPECT_EQ(label->text(), "Hello there.");
    EXPECT_FALSE(finished);
    scene.step(0.01f);
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace tovos::test
