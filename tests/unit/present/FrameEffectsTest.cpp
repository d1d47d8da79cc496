// The end of a board's frame: delayed particles wait until the frame past their start, and each
// of the frame's sounds plays once, after the particles, in the order of the sounds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameEffects.h"

namespace tovos {
namespace {

class FrameEffectsTest : public ::testing::Test {
  protected:
    // What one frame's end played, as text.
    std::vector<std::string> endFrame(float now) {
        std::vector<std::string> played;
        effects.endFrame(
            now,
            [&](std::string_view name, Position cell) {
                played.push_back(std::string(name) + " " + std::to_string(cell.x));
            },
            [&](AudioEnum audio) { played.push_back("sound " + std::to_string(audio)); });
        return played;
    }

    FrameEffects effects;
};

using Played = std::vector<std::string>;

TEST_F(FrameEffectsTest, ParticlesPlayOnceInTheFrameTheirStartHasPassedWithTheirSoundsOnce) {
    effects.delay({"A", Position(1, 0), 1.0f, Audio_Line1});
    effects.delay({"B", Position(2, 0), 2.0f, Audio_Line1});
    effects.delay({"C", Position(3, 0), 1.5f, Audio_None});
    effects.queueSound(Audio_Line1);
    effects.queueSound(Audio_Drop);

    EXPECT_EQ(endFrame(1.0f), (Played{"sound 2", "sound 9"})) << "a start not passed waits";
    EXPECT_EQ(endFrame(1.6f), (Played{"A 1", "C 3", "sound 9"}));
    EXPECT_EQ(effects.pendingParticles(), 1u);
    EXPECT_EQ(endFrame(1.7f), Played{}) << "played particles and sounds are gone";
    EXPECT_EQ(endFrame(2.5f), (Played{"B 2", "sound 9"}));
    EXPECT_EQ(effects.pendingParticles(), 0u);
}

TEST_F(FrameEffectsTest, NoSoundOrAnUnknownOneIsNeverPlayed) {
    effects.queueSound(Audio_None);
    effects.queueSound(static_cast<AudioEnum>(kAudioCount));
    effects.queueSound(static_cast<AudioEnum>(-3));
    EXPECT_EQ(endFrame(1.0f), Played{});
}

TEST_F(FrameEffectsTest, AReleaseDropsTheParticlesButNotTheFramesSoundsAnotherBoardDropsBoth) {
    effects.delay({"A", Position(1, 0), 1.0f, Audio_Line1});
    effects.queueSound(Audio_Drop);
    effects.dropParticles();
    EXPECT_EQ(endFrame(5.0f), (Played{"sound 2"}));

    effects.delay({"A", Position(1, 0), 1.0f, Audio_Line1});
    effects.queueSound(Audio_Drop);
    effects.clear();
    EXPECT_EQ(endFrame(5.0f), Played{});
}

}  // namespace
}  // namespace tovos
