/*
 * Checks that clip JSON becomes a Clip whose tracks sample to the right poses. Text goes through
 * readClipText, which gives back either a clip or an error, and sampleTrack then fills a ClipPose
 * owned by the caller. Mapping play time to clip time by wrap mode is a separate step, localTime.
 * The last test loads clips by name through ClipLibrary from the default asset folder, so it needs
 * that folder on disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/ClipLibrary.h"
#include "platform/anim/ClipReader.h"

namespace tovos::platform {
namespace {

// Returns a value, so it can't use ASSERT, which needs a void function. A bad text is recorded as
// a failure and the caller goes on with an empty clip.
Clip readOrFail(const std::string& text) {
    auto clip = readClipText(text, "test.json");
    EXPECT_TRUE(clip.ok()) << (clip.ok() ? "" : clip.error().message);
    return clip.ok() ? clip.value() : Clip();
}

TEST(Clip, SamplesKeyedChannelsOnly) {
    const Clip clip = readOrFail(R"({"tracks": [
        {"scale.x": [[0, 1], [0.2, 1.5], [0.4, 1]],
         "alpha": [[0, 0, 0, 0], [1, 1, 0, 0]],
         "sprite": [[0.1, "Item1"], [0.3, "Item1Bright"]]},
        {"path": "Body/Glow", "rotation": [[0, 0], [0.5, 90]]}]})");
    ASSERT_EQ(clip.tracks().size(), 2u);
    // The text gives no length, so it comes from the keys: alpha ends at 1, later than 0.4, 0.3
    // and 0.5.
    EXPECT_FLOAT_EQ(clip.length(), 1.0f);  // the last key of any track

    ClipPose pose;
    clip.sampleTrack(0, 0.1f, pose);
    EXPECT_FLOAT_EQ(pose.value(ClipChannel::ScaleX), 1.25f);  // straight lines between keys
    EXPECT_TRUE(pose.hasChannel(ClipChannel::Alpha));
    EXPECT_FALSE(pose.hasChannel(ClipChannel::ScaleY));
    EXPECT_FALSE(pose.hasChannel(ClipChannel::PositionX));
    // With both slopes zero the curve is 3t² - 2t³, so t = 0.1 gives 0.03 - 0.002 = 0.028; a
    // straight line would give 0.1.
    EXPECT_NEAR(pose.value(ClipChannel::Alpha), 0.028f, 1e-5f);  // authored flat slopes ease in
    ASSERT_NE(pose.sprite, nullptr);
    EXPECT_EQ(*pose.sprite, "Item1");

    clip.sampleTrack(0, 0.0f, pose);
    EXPECT_EQ(*pose.sprite, "Item1");  // before the first key the first image shows
    clip.sampleTrack(0, 0.35f, pose);
    EXPECT_EQ(*pose.sprite, "Item1Bright");

    // The pose still holds track 0's image here. The null sprite below shows that sampling clears
    // what an earlier track left. Rotation is halfway to its key at 0.5, so 45 of 90 degrees.
    clip.sampleTrack(1, 0.25f, pose);
    EXPECT_EQ(clip.tracks()[1].path, "Body/Glow");
    EXPECT_FLOAT_EQ(pose.value(ClipChannel::Rotation), 45.0f);
    EXPECT_EQ(pose.sprite, nullptr);
}

TEST(Clip, WrapModesMapPlayTime) {
    struct Case {
        const char* wrap;
        float playTime;
        float local;
        bool over;
    };
    // With length 2, "once" clamps 3 to 2 and is over, and "loop" takes 7 modulo 2 = 1. "pingpong"
    // repeats after 4: 2.5 is on the way back at 4 - 2.5 = 1.5, and 4.5 is forward again at 0.5.
    const Case cases[] = {
        {"once", 0.5f, 0.5f, false},     {"once", 3.0f, 2.0f, true},
        {"loop", 2.5f, 0.5f, false},     {"loop", 7.0f, 1.0f, false},
        {"pingpong", 1.5f, 1.5f, false}, {"pingpong", 2.5f, 1.5f, false},
        {"pingpong", 4.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        const Clip clip = readOrFail(std::string(R"({"length": 2, "wrap": ")") + c.wrap +
                                     R"(", "tracks": [{"alpha": [[0, 0], [2, 1]]}]})");
        EXPECT_NEAR(clip.localTime(c.playTime), c.local, 1e-5f) << c.wrap << " " << c.playTime;
        EXPECT_EQ(clip.isOver(c.playTime), c.over) << c.wrap << " " << c.playTime;
    }
}

TEST(ClipReader, FaultsNameTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Array positions appear in the path as numbers, so a fault in the second alpha key ends in
    // /alpha/1. Some entries hold just the start of a message, as the check below searches for a
    // substring.
    const Case cases[] = {
        {R"({"length": 1})", "test.json: /tracks: missing field"},
        {R"({"tracks": {}})", "test.json: /tracks: expected an array, got {}"},
        {R"({"tracks": [], "speed": 2})", "test.json: /speed: unknown key"},
        {R"({"tracks": [{"colour": [[0, 1]]}]})", "test.json: /tracks/0/colour: unknown key"},
        {R"({"tracks": [3]})", "test.json: /tracks/0: expected a track object"},
        {R"({"tracks": [{"alpha": [[0, "1"]]}]})",
         "test.json: /tracks/0/alpha/0: expected [time, value] or [time, value, inSlope, "
         "outSlope], got [0,\"1\"]"},
        {R"({"tracks": [{"alpha": [[0, 1, 2]]}]})", "test.json: /tracks/0/alpha/0: expected"},
        {R"({"tracks": [{"alpha": [[0.5, 1], [0.5, 0]]}]})",
         "test.json: /tracks/0/alpha/1: key time must be later"},
        {R"({"tracks": [{"alpha": []}]})", "test.json: /tracks/0/alpha: a curve needs at least"},
        {R"({"tracks": [{"alpha": 3}]})", "test.json: /tracks/0/alpha: expected an array, got 3"},
        {R"({"tracks": [{"sprite": [[0, 3]]}]})",
         "test.json: /tracks/0/sprite/0: expected [time, image name]"},
        {R"({"tracks": [{"sprite": [[0.5, "A"], [0.2, "B"]]}]})",
         "test.json: /tracks/0/sprite/1: key time must be"},
        {R"({"tracks": [{"path": 1}]})", "test.json: /tracks/0/path: expected a text, got 1"},
        {R"({"tracks": [{"alpha": [[-1, 1]]}]})",
         "test.json: /tracks/0/alpha: key times must be from 0 to 3600"},
        {R"({"length": -2, "tracks": []})",
         "test.json: /length: value -2 is outside 0.001 to 3600"},
        {R"({"wrap": "bounce", "tracks": []})", "test.json: /wrap: unknown value \"bounce\""},
        {R"({"tracks": []})", "test.json: /length: a clip needs a length"},
        {R"({"tracks": [)", "test.json: parse error"},
        {R"([1, 2])", "test.json: /: expected an object"},
    };
    for (const Case& c : cases) {
        const auto clip = readClipText(c.text, "test.json");
        // Must end the test on a clip that loads, because the next line reads its error.
        ASSERT_FALSE(clip.ok()) << c.text;
        EXPECT_NE(clip.error().message.find(c.message), std::string::npos)
            << c.text << "\n  gave: " << clip.error().message;
    }
}

TEST(ClipReader, ShippedClipsLoad) {
    const JsonAssetStore assets({.roots = {TOVOS_DEFAULT_ASSET_DIR}});
    ClipLibrary clips = makeClipLibrary(assets);
    for (const char* name : {"DropDown", "Help"}) {
        const auto clip = clips.require(name);
        ASSERT_TRUE(clip.ok()) << clip.error().message;
        EXPECT_GT(clip.value()->length(), 0.0f);
        EXPECT_FALSE(clip.value()->tracks().empty());
    }
    // require turns an unknown name into an error.
    const auto missing = clips.require("Nothing");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "no clip named \"Nothing\"");
    EXPECT_FALSE(clips.find("../clips/DropDown").ok());  // never leaves the asset folder
}

}  // namespace
}  // namespace tovos::platform
