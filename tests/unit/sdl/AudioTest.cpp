/*
 * Checks the sound output against real files: clips are found by name, bad ones are reported
 * without stopping anything, and a silent device takes over when sound cannot start. The fixture
 * fills a temporary folder with two playable clips, an undecodable one and a text file. Most tests
 * capture the log once the audio is open, so that only messages from playing are counted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SdlTestSupport.h"
#include "platform/audio/NullAudio.h"
#include "platform/audio/sdl/SdlAudio.h"
#include "platform/core/Log.h"

namespace tovos::platform {
namespace {

using testing::writeWav;

class SdlAudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The subfolder has to exist before a clip is written into it, and it makes the search go
        // below the top folder.
        std::filesystem::create_directories(clips.path() / "music");
        writeWav(clips.path() / "ButtonClip.wav", 0.05);
        writeWav(clips.path() / "music" / "MapMusic.wav", 2.0);
        std::ofstream(clips.path() / "Broken.wav") << "not a sound";
        std::ofstream(clips.path() / "notes.txt") << "not a clip";
    }
    testing::TempDir clips;
};

TEST_F(SdlAudioTest, ClipsAreTheSoundFilesBelowTheFoldersByName) {
    std::unique_ptr<SdlAudio> audio = SdlAudio::open({{clips.path()}});
    ASSERT_NE(audio, nullptr);
    // The third clip is Broken.wav. Files are picked without being decoded, so a bad one shows up
    // only when it is played.
    EXPECT_EQ(audio->clipCount(), 3u);
    EXPECT_TRUE(audio->hasClip("ButtonClip"));
    EXPECT_TRUE(audio->hasClip("MapMusic"));
    EXPECT_FALSE(audio->hasClip("notes"));

    ScopedLogCapture log;
    audio->playOneShot("ButtonClip");
    audio->startMusic("MapMusic", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SdlAudioTest, UnknownAndUnreadableClipsPlayNothingAndAreReportedOnce) {
    std::unique_ptr<SdlAudio> audio = SdlAudio::open({{clips.path()}});
    ASSERT_NE(audio, nullptr);
    ScopedLogCapture log;
    // Six failed plays here and two failed music starts below may leave only two lines in the log.
    for (int i = 0; i < 3; ++i) {
        audio->playOneShot("NoSuchClip");
        audio->playOneShot("Broken");
    }
    audio->startMusic("MapMusic", true);
    audio->startMusic("NoSuchClip", true);  // replaces the music with silence
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->startMusic("Broken", true);
    EXPECT_FALSE(audio->isMusicPlaying());
    ASSERT_EQ(log.lines().size(), 2u);  // one line per clip, however it was played
    EXPECT_TRUE(log.contains("NoSuchClip"));
    EXPECT_TRUE(log.contains("Broken.wav"));
}

// Counts the entries of Linux's /proc/self/fd. The handle that reads the folder is counted as
// well, but equally in each call, so two counts can be compared.
int openFileHandles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/fd")) {
        ++count;
    }
    return count;
}

// SDL2_mixer keeps the file of a clip it cannot decode open; the audio opens and closes the
// file itself, so trying a broken clip again and again costs no file handles.
TEST_F(SdlAudioTest, AnUndecodableClipPlayedOftenOpensNoMoreFileHandles) {
    std::unique_ptr<SdlAudio> audio = SdlAudio::open({{clips.path()}});
    ASSERT_NE(audio, nullptr);
    ScopedLogCapture log;
    // Counted after opening, so the handles that the audio itself holds are in both numbers.
    const int before = openFileHandles();
    for (int i = 0; i < 20; ++i) {
        audio->playOneShot("Broken");
        audio->startMusic("Broken", true);
    }
    EXPECT_EQ(openFileHandles(), before);
}

TEST_F(SdlAudioTest, WithoutASoundDeviceOrTheMixerTheGameGoesOnSilently) {
    SdlAudioOptions noMixer{{clips.path()}};
    noMixer.mixerLibrary = "libtovos-no-such-mixer.so.0";
    // Two separate failures: first a driver that does not exist with the usual mixer, then a
    // working driver with a mixer library that cannot be found.
    for (const bool device : {false, true}) {
        if (!device) {
            setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        }
        ScopedLogCapture log;
        std::unique_ptr<AudioDevice> audio =
            openAudioOrSilence(device ? noMixer : SdlAudioOptions{{clips.path()}});
        // Put back before the first ASSERT, because a failed one leaves the test at once and later
        // tests would inherit the bad driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_NE(dynamic_cast<NullAudio*>(audio.get()), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("No sound"));
        // The library is named in the message only when it is the cause.
        EXPECT_EQ(log.contains("libtovos-no-such-mixer"), device);
        audio->playOneShot("ButtonClip");
        audio->startMusic("MapMusic", true);
        EXPECT_EQ(log.lines().size(), 1u);
    }
    // The audio system the failed mixer started is stopped again: a real device still opens.
    EXPECT_NE(SdlAudio::open({{clips.path()}}), nullptr);
}

}  // namespace
}  // namespace tovos::platform
