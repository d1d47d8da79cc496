/*
 * Checks the rule for asset names, the store that finds texts on disk and the one that keeps them
 * in memory. The disk tests share a fixture: SetUp writes a small asset tree, plus one file just
 * outside it, into a temporary folder, and store() opens that tree with development saves on or
 * off. Loads are judged by the returned text or nullopt, and saves by the files found afterwards.
 * Where a refusal or a duplicate should be reported, a log capture is set up first and searched
 * for the message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace tovos::platform {
namespace {
namespace fs = std::filesystem;
using TextMap = MemoryTextAssets::TextMap;

struct NameCase {
    // A std::string rather than a C string, so that a case can hold a NUL inside the name.
    std::string name;
    bool plain;
};

TEST(AssetNameTest, OnlyPlainNamesAreAccepted) {
    // The last case passes its length, 7, because a plain literal would end at the NUL and test
    // the name "Lev" instead.
    const NameCase cases[] = {
        {"Level1", true},
        {"GameConfig", true},
        {"FTUE12", true},
        {"base.Text", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../GameConfig", false},
        {"Level..1", false},
        {"/etc/passwd", false},
        {"levels/Level1", false},
        {"levels\\Level1", false},
        {"C:Level1", false},
        {std::string("Lev\0el1", 7), false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(isPlainAssetName(c.name), c.plain) << '"' << c.name << '"';
    }
}

// A scratch asset tree, removed after each test.
class AssetStoreTest : public ::testing::Test {
  protected:
    // Level1 exists twice to give a duplicate name, UIStageInfo has just a .json so that a text
    // lookup misses it, and secret.txt lies one level above the asset root as the target of
    // "../secret".
    void SetUp() override {
        write("assets/config/GameConfig.txt", "TotalStageCount 4\n");
        write("assets/levels/Level1.txt", "packaged level\n");
        write("assets/other/Level1.txt", "duplicate level\n");
        write("assets/ui/UIStageInfo.json", "{}");
        write("secret.txt", "outside the asset folder");
    }

    // The parent folders come first because an ofstream does not create them. Binary mode keeps
    // the bytes as given, and the temporary stream closes at the end of the statement, so the file
    // is complete on return.
    void write(const fs::path& relative, std::string_view text) {
        fs::create_directories((m_dir / relative).parent_path());
        std::ofstream(m_dir / relative, std::ios::binary) << text;
    }
    // Reads raw bytes, so a byte order mark stays visible to the comparison. A missing file gives
    // an empty string, not an error.
    std::string readBack(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The saves folder lies beside the asset root and the fixture does not create it, so its
    // existence later proves that something was written.
    AssetStore store(bool developmentSaves) {
        return AssetStore({m_dir / "assets", developmentSaves, m_dir / "saves"});
    }

    // Must stay above m_dir, which is initialised from its path: members are initialised in
    // declaration order.
    tovos::testing::TempDir m_tempDir;
    const fs::path m_dir = m_tempDir.path();
};

TEST_F(AssetStoreTest, FindsTextByNameInAnySubfolderAndFirstDuplicateWins) {
    // In place before the store exists, so the duplicate is caught whether it is reported on
    // construction or on lookup.
    ScopedLogCapture log;
    AssetStore assets = store(false);
    EXPECT_EQ(assets.loadText("GameConfig"), "TotalStageCount 4\n");
    EXPECT_EQ(assets.loadText("Level1"), "packaged level\n");
    EXPECT_TRUE(log.contains("duplicate asset name \"Level1\""));
    EXPECT_EQ(assets.loadText("Level2"), std::nullopt);
    // The text lookup misses the .json file; findFile reaches it once the extension is given.
    EXPECT_EQ(assets.loadText("UIStageInfo"), std::nullopt);
    EXPECT_EQ(assets.findFile("UIStageInfo", ".json"), m_dir / "assets/ui/UIStageInfo.json");
}

// A packager may link folders into the asset folder; a link back up never loops.
TEST_F(AssetStoreTest, LinkedFoldersAreFollowedAndALinkLoopEnds) {
    // These folders lie outside the asset root, so their files can be found through the links
    // alone.
    write("shared/levels/Level7.txt", "linked level\n");
    write("shared/config/baseText.txt", "linked text\n");
    fs::create_directory_symlink(m_dir / "shared/levels", m_dir / "assets/linkedLevels");
    fs::create_directory_symlink(m_dir / "shared/config", m_dir / "assets/linkedConfig");
    fs::create_directory_symlink(m_dir / "assets", m_dir / "assets/other/loop");
    AssetStore assets = store(false);
    EXPECT_EQ(assets.loadText("Level7"), "linked level\n");
    EXPECT_EQ(assets.loadText("baseText"), "linked text\n");
    EXPECT_EQ(assets.loadText("GameConfig"), "TotalStageCount 4\n");
}

TEST_F(AssetStoreTest, ATextAssetOverFourMegabytesIsRefusedNamingTheFile) {
    // One byte over the limit: 4 * 1024 * 1024 + 1 = 4194305, the size the message must name.
    write("assets/levels/Level9.txt", std::string(4 * 1024 * 1024 + 1, '1'));
    ScopedLogCapture log;
    EXPECT_EQ(store(false).loadText("Level9"), std::nullopt);
    EXPECT_TRUE(log.contains("Level9.txt is 4194305 bytes; an asset file is at most 4 MB"));
}

TEST_F(AssetStoreTest, RefusedNamesNeverReachAFile) {
    // Saving is on, so a failed save here comes from the name and not from the mode.
    AssetStore assets = store(true);
    // The first two names would lead to files the fixture wrote if they were simply joined to a
    // folder, so a missing check would show up as returned text.
    for (const char* name : {"../secret", "config/GameConfig", "/etc/hostname", ""}) {
        ScopedLogCapture log;
        EXPECT_EQ(assets.loadText(name), std::nullopt) << name;
        EXPECT_TRUE(log.contains("refused asset name")) << name;
        EXPECT_FALSE(assets.saveText(name, "x").ok()) << name;
    }
    EXPECT_FALSE(fs::exists(m_dir / "saves"));
}

TEST_F(AssetStoreTest, SavesOutsideDevelopmentModeWriteNothing) {
    AssetStore assets = store(false);
    EXPECT_FALSE(assets.canSave());
    // The save reports success although nothing is written, so ok() alone does not prove that a
    // later load will see the text.
    EXPECT_TRUE(assets.saveText("Level1", "edited\n").ok());
    EXPECT_FALSE(fs::exists(m_dir / "saves"));
    EXPECT_EQ(assets.loadText("Level1"), "packaged level\n");
}

TEST_F(AssetStoreTest, DevelopmentSaveIsWhatTheNextLoadReads) {
    AssetStore assets = store(true);
    ASSERT_TRUE(assets.canSave());
    ASSERT_TRUE(assets.saveText("Level1", "edited\n").ok());
    // The save puts a UTF-8 byte order mark (EF BB BF) in front of the text, and the load hands it
    // back as part of the text.
    EXPECT_EQ(readBack(m_dir / "saves/Level1.txt"),
              "\xEF\xBB\xBF"
              "edited\n");
    EXPECT_EQ(assets.loadText("Level1"),
              "\xEF\xBB\xBF"
              "edited\n");
    // A text that already carries its mark is not given a second one.
    ASSERT_TRUE(assets
                    .saveText("Level7",
                              "\xEF\xBB\xBF"
                              "new\n")
                    .ok());
    EXPECT_EQ(assets.loadText("Level7"),
              "\xEF\xBB\xBF"
              "new\n");
    // A name with no saved copy still comes from the asset folder.
    EXPECT_EQ(assets.loadText("GameConfig"), "TotalStageCount 4\n");
}

TEST_F(AssetStoreTest, ASaveReplacesTheOldFileWholeOrNotAtAll) {
    AssetStore assets = store(true);
    // The first text is the longer one, so overwriting it without truncation would leave its tail
    // behind the second.
    ASSERT_TRUE(assets.saveText("Level1", "first, and longer than the second\n").ok());
    ASSERT_TRUE(assets.saveText("Level1", "second\n").ok());
    EXPECT_EQ(readBack(m_dir / "saves/Level1.txt"), "\xEF\xBB\xBFsecond\n");
    EXPECT_FALSE(fs::exists(m_dir / "saves/Level1.txt.saving")) << "written beside, renamed";
    EXPECT_EQ(readBack(m_dir / "assets/levels/Level1.txt"), "packaged level\n");

    // A write that cannot finish leaves the saved level as it was.
    fs::create_directories(m_dir / "saves/Level1.txt.saving");
    // A folder now occupies the path of the temporary file, so that file cannot be written and the
    // save has to fail before it replaces Level1.txt.
    EXPECT_FALSE(assets.saveText("Level1", "third\n").ok());
    EXPECT_EQ(readBack(m_dir / "saves/Level1.txt"), "\xEF\xBB\xBFsecond\n");
}

TEST_F(AssetStoreTest, MissingRootIsAnEmptyStoreWithAnError) {
    ScopedLogCapture log;
    AssetStore assets({m_dir / "nowhere"});
    EXPECT_EQ(assets.loadText("GameConfig"), std::nullopt);
    EXPECT_TRUE(log.contains("does not exist"));
}

TEST(MemoryTextAssetsTest, SavesAreReadBackOnlyWhenSavingIsAllowed) {
    MemoryTextAssets assets(TextMap{{"Level1", "old"}});
    EXPECT_TRUE(assets.saveText("Level1", "new").ok());
    // As on disk, a save with saving off succeeds and changes nothing.
    EXPECT_EQ(assets.loadText("Level1"), "old");
    EXPECT_TRUE(assets.savedNames().empty());

    assets.setCanSave(true);
    EXPECT_TRUE(assets.saveText("Level1", "new").ok());
    EXPECT_EQ(assets.loadText("Level1"),
              "\xEF\xBB\xBF"
              "new");
    EXPECT_EQ(assets.savedNames(), std::vector<std::string>{"Level1"});
    // The name rule holds here too, even with saving allowed.
    EXPECT_FALSE(assets.saveText("../Level1", "x").ok());
}

}  // namespace
}  // namespace tovos::platform
