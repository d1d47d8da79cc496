/*
 * Checks the audio layers against NullAudio, which records calls as PlayedSound entries instead of
 * making sound. MusicSource adds clip and loop state on top of an audio object. DeferredAudio
 * takes calls before a device exists, holds them, and hands them over on attach, after which it
 * passes calls straight on. Tests compare the recorded order, so an extra or repeated call fails
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/DeferredAudio.h"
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
    // The first stop comes from changing the clip, the second from stop(). Setting the same clip,
    // stopping twice and playing without a clip leave no entry.
    EXPECT_EQ(audio.played(), (std::vector<PlayedSound>{{Kind::MusicStart, "MapMusic", true},
                                                        {Kind::MusicStop, "", false},
                                                        {Kind::MusicStart, "GameMusic", false},
                                                        {Kind::MusicStop, "", false}}));
}

TEST(AudioTest, OneShotsAreRecordedInOrderAndUnknownClipsLoggedOnce) {
    // The set limits which clips exist; a NullAudio built without one accepts any name, as the
    // last check shows.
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

TEST(DeferredAudioTest, WhatWasAskedBeforeTheDeviceOpensPlaysOnceItIs) {
    // Everything up to attach is only held, yet the queries already answer as if the music ran and
    // every clip existed.
    DeferredAudio audio;
    MusicSource music(audio);
    audio.setMusicVolume(0.4f);
    audio.setEffectsVolume(0.25f);
    audio.playOneShot("ButtonClip");
    music.setClip("GameMusic");
    music.setLoop(true);
    music.play();
    music.setClip("MapMusic");  // stops the first wish: only the last music starts
    music.play();
    audio.playOneShot("Swap");
    EXPECT_TRUE(music.isPlaying());
    EXPECT_TRUE(audio.hasClip("anything"));

    auto opened = std::make_unique<NullAudio>();
    // Taken before the move because attach takes ownership; the object itself stays where it is,
    // so the reference remains valid.
    NullAudio& device = *opened;
    audio.attach(std::move(opened));
    // Music is handed over before the one-shots, although ButtonClip was asked for first. The
    // one-shots keep their own order, and GameMusic never reaches the device.
    EXPECT_EQ(device.played(), (std::vector<PlayedSound>{{Kind::MusicStart, "MapMusic", true},
                                                         {Kind::OneShot, "ButtonClip", false},
                                                         {Kind::OneShot, "Swap", false}}));
    EXPECT_FLOAT_EQ(device.musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(device.effectsVolume(), 0.25f);

    // From now on the calls go straight to the device, and nothing is handed over twice.
    device.clearRecord();
    music.stop();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playOneShot("Eat");
    // A second attach must not replace the first device, which the next check still reads.
    audio.attach(std::make_unique<NullAudio>());
    EXPECT_EQ(device.played(), (std::vector<PlayedSound>{{Kind::MusicStop, "", false},
                                                         {Kind::OneShot, "Eat", false}}));
}

TEST(DeferredAudioTest, MusicStoppedInTimeNeverStartsAndOnlyTheLatestOneShotsAreHeld) {
    DeferredAudio audio;
    audio.startMusic("MapMusic", true);
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Three more than fit, so the oldest, Shot0 to Shot2, are dropped and Shot3 becomes the first
    // one held.
    for (std::size_t i = 0; i < DeferredAudio::kHeldOneShots + 3; ++i) {
        audio.playOneShot("Shot" + std::to_string(i));
    }
    auto opened = std::make_unique<NullAudio>();
    NullAudio& device = *opened;
    audio.attach(std::move(opened));
    EXPECT_FALSE(device.music().has_value());
    const std::vector<std::string> shots = device.oneShots();
    ASSERT_EQ(shots.size(), DeferredAudio::kHeldOneShots);
    EXPECT_EQ(shots.front(), "Shot3");
    EXPECT_EQ(shots.back(), "Shot" + std::to_string(DeferredAudio::kHeldOneShots + 2));
}

TEST(DeferredAudioTest, AHeldClipTheDeviceLacksIsLoggedOnceAndTheRestPlays) {
    DeferredAudio audio;
    audio.playOneShot("Missing");
    audio.playOneShot("ButtonClip");
    audio.startMusic("NoMusic", true);
    // Capture starts after the held calls, so the lines counted come from attach and later.
    ScopedLogCapture log;
    auto opened = std::make_unique<NullAudio>(std::set<std::string, std::less<>>{"ButtonClip"});
    NullAudio& device = *opened;
    audio.attach(std::move(opened));
    // Asked for again after the handover: the clip was already reported there, so this must not
    // add a line.
    audio.playOneShot("Missing");
    audio.playOneShot("ButtonClip");
    EXPECT_EQ(device.oneShots(), (std::vector<std::string>{"ButtonClip", "ButtonClip"}));
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(log.lines().size(), 2u);  // each missing clip once
    EXPECT_TRUE(log.contains("'Missing'"));
    EXPECT_TRUE(log.contains("'NoMusic'"));
}

}  // namespace
}  // namespace tovos::platform
