#include <gtest/gtest.h>

#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"

namespace tovos::platform {
namespace {

using Kind = PlayedSound::Kind;

TEST(AudioTest, MusicSourcePlaysStopsAndSwitchesClips) {
    NullAudio audio;
    MusicSource music(audio);
    music.play();  // no clip yet: nothing
    EXPECT_FALSE(music.isPlaying());

    music.setClip("MapMusic");
    music.setLoop(true);
    music.play();
    EXPECT_TRUE(music.isPlaying());
    music.setClip("MapMusic");  // same clip: keeps playing
    EXPECT_TRUE(music.isPlaying());
    music.setClip("GameMusic");  // another clip stops the old one
    EXPECT_FALSE(music.isPlaying());
    music.setLoop(false);
    music.play();
    music.stop();
    music.stop();
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(audio.played(), (std::vector<PlayedSound>{{Kind::MusicStart, "MapMusic", true},
                                                        {Kind::MusicStop, "", false},
                                                        {Kind::MusicStart, "GameMusic", false},
                                                        {Kind::MusicStop, "", false}}));
}

TEST(AudioTest, OneShotsAreRecordedInOrderAndUnknownClipsLoggedOnce) {
    NullAudio audio({"Eat", "Swap"});
    ScopedLogCapture log;
    audio.playOneShot("Swap");
    audio.playOneShot("Boom");
    audio.playOneShot("Boom");
    audio.playOneShot("Eat");
    EXPECT_EQ(audio.oneShots(), (std::vector<std::string>{"Swap", "Eat"}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("'Boom'"));
    EXPECT_FALSE(audio.hasClip(""));
    EXPECT_TRUE(NullAudio().hasClip("anything"));
}

}  // namespace
}  // namespace tovos::platform
