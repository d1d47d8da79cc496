/*
 * Checks how the desktop program reads its command line and where it looks for its assets, icon,
 * data and screenshot folder. Parsing gives either a full set of options or an error whose message
 * quotes the offending text. The folder tests build small trees in a temporary folder and change
 * the environment, then compare the paths that come back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "desktop/DesktopOptions.h"
#include "support/TempDir.h"

namespace tovos {
namespace {

// The vector is gone when this returns, but the views in it point at string literals, which last
// for the whole run.
Result<DesktopOptions> parse(std::vector<std::string_view> args) {
    return parseDesktopOptions(args);
}

TEST(DesktopOptionsTest, EveryOptionIsRead) {
    const Result<DesktopOptions> parsed =
        parse({"--data-dir", "/tmp/d", "--dev", "--lang", "Chinese", "--window", "600x900",
               "--frames", "120", "--screenshot", "out.png", "--gallery", "--assets", "/a",
               "--stage", "12", "--ui-sheet"});
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const DesktopOptions& o = parsed.value();
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.developmentMode);
    EXPECT_EQ(o.language, "Chinese");
    EXPECT_EQ(o.window, (platform::ScreenSize{600, 900}));
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_TRUE(o.gallery);
    EXPECT_TRUE(o.uiSheet);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.stage, 12);

    // An empty command line is valid and leaves every option at its default.
    const DesktopOptions defaults = parse({}).value();
    EXPECT_EQ(defaults.window, (platform::ScreenSize{480, 800}));
    EXPECT_EQ(defaults.frames, 0);
    EXPECT_FALSE(defaults.gallery);
    EXPECT_FALSE(defaults.uiSheet);
}

TEST(DesktopOptionsTest, ABadCommandLineNamesTheOptionAndItsText) {
    struct Case {
        std::vector<std::string_view> args;
        const char* expected;
    };
    // Each expected text is a part of the message, so the rest of the wording may change. "--stage
    // 0" comes with --dev so that the number is what gets refused, whereas "--stage 3" is a good
    // number refused for the lack of --dev.
    const Case cases[] = {
        {{"--fullscreen"}, "\"--fullscreen\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames", "12x"}, "\"12x\""},
        {{"--window", "480"}, "\"480\""},
        {{"--window", "0x800"}, "\"0x800\""},
        {{"--window", "480x-1"}, "\"480x-1\""},
        {{"--window", "99999x800"}, "\"99999x800\""},
        {{"--lang", "French"}, "\"French\""},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--dev", "--stage", "0"}, "\"0\""},
        {{"--stage", "3"}, "--stage needs --dev"},
        {{"--screenshot", "shot.bmp"}, "\"shot.bmp\""},
    };
    for (const Case& c : cases) {
        const Result<DesktopOptions> parsed = parse(c.args);
        ASSERT_FALSE(parsed.ok()) << c.expected;
        EXPECT_NE(parsed.error().message.find(c.expected), std::string::npos)
            << parsed.error().message;
    }
}

TEST(DesktopOptionsTest, AScreenshotGoesOnlyIntoAFolderThatExists) {
    testing::TempDir dir;
    // A bare file name has no folder part and is accepted.
    EXPECT_TRUE(checkScreenshotFolder("shot.png").ok());
    EXPECT_TRUE(checkScreenshotFolder(dir.path() / "shot.png").ok());
    const Status missing = checkScreenshotFolder(dir.path() / "no" / "where" / "shot.png");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find((dir.path() / "no" / "where").string()),
              std::string::npos);
    // The check only looks: a missing folder is reported, not created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no"));
}

TEST(DesktopOptionsTest, AssetsAndIconComeFromTheOptionThenTheInstallThenTheSourceTree) {
    testing::TempDir dir;
    // The binary is never created. Only its path matters, as the install's share folder is looked
    // for beside bin.
    const std::filesystem::path binary = dir.path() / "bin" / "tovos";
    EXPECT_EQ(findAssetRoots("/given", binary), (std::vector<std::filesystem::path>{"/given"}));
    // Nothing is installed yet, so the folder set at build time comes first. The same call at the
    // end gives another answer because the install's assets exist by then.
    EXPECT_EQ(findAssetRoots({}, binary).front(), TOVOS_DEFAULT_ASSET_DIR);
    EXPECT_TRUE(std::filesystem::exists(findWindowIcon(binary)));  // the source tree's
    const std::filesystem::path icons = dir.path() / "share" / "icons" / "hicolor" / "scalable";
    std::filesystem::create_directories(icons / "apps");
    std::ofstream(icons / "apps" / "tovos.svg") << "<svg/>";
    EXPECT_EQ(findWindowIcon(binary), icons / "apps" / "tovos.svg");
    std::filesystem::create_directories(dir.path() / "share" / "tovos" / "assets");
    EXPECT_EQ(findAssetRoots({}, binary),
              (std::vector<std::filesystem::path>{dir.path() / "share" / "tovos" / "assets"}));
}

TEST(DesktopOptionsTest, TheDataFolderFollowsXdgThenHome) {
    setenv("XDG_DATA_HOME", "/xdg", 1);
    // A fixed home makes the expected paths the same for whichever account runs the test.
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(defaultDataDir(), "/xdg/tovos");
    setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
    EXPECT_EQ(defaultDataDir(), "/home/player/.local/share/tovos");
    // An unset variable leads to the same folder under HOME as the relative one did.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/player/.local/share/tovos");
}

}  // namespace
}  // namespace tovos
