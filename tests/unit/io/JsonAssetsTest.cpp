/*
 * Checks how JSON assets are looked up by kind and bare name, both in folders on disk and in an
 * in-memory source with the same interface. Tests write a small tree below a temporary folder,
 * build a store over its two roots and load from it. A load has three outcomes: a failure with a
 * message, success without a value when nothing has that name, and success with the parsed JSON
 * and the file it came from. The tests keep these apart, because a missing asset is no error while
 * a broken, oversized or refused one is.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/JsonAssets.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace tovos::platform {
namespace {
namespace fs = std::filesystem;

// Parent folders are created first, since a stream does not make them. Binary mode keeps the bytes
// as given, which the size and column checks rely on, and the temporary stream closes at the end
// of the statement, so the file is complete before a store reads it.
void writeFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A throw-away asset tree: <tmp>/assets for packaged files, <tmp>/generated for build output.
class JsonAssetStoreTest : public ::testing::Test {
  protected:
    fs::path assets() const { return m_dir.path() / "assets"; }
    fs::path generated() const { return m_dir.path() / "generated"; }
    // Builds a new store on each call, and the tests call it after writing their files. Only the
    // first test writes below generated(), so the others also cover a root that nothing was
    // written under.
    JsonAssetStore store() const { return JsonAssetStore({{assets(), generated()}}); }

    tovos::testing::TempDir m_dir;
};

TEST_F(JsonAssetStoreTest, FindsAssetsByKindAndNameUnderEveryRoot) {
    writeFile(assets() / "ui" / "UIMap.json", R"({"name": "UIMap"})");
    writeFile(assets() / "ui" / "drawer" / "BaseNumber.json", R"({"name": "BaseNumber"})");
    // The same name as the file under ui: the kind's folder must decide which one is loaded.
    writeFile(assets() / "particles" / "UIMap.json", R"({"rate": 3})");
    writeFile(assets() / "ui" / "notes.txt", "not json");
    writeFile(generated() / "atlas" / "Common.json", R"({"Item3": [0, 0, 64, 64]})");

    const JsonAssetStore assetsStore = store();
    auto ui = assetsStore.loadJson(JsonAssetKind::UI, "UIMap");
    ASSERT_TRUE(ui.ok()) << ui.error().message;
    // ok() only says that the lookup did not fail; the optional inside says whether the asset
    // exists, so both are checked before it is used.
    ASSERT_TRUE(ui.value().has_value());
    EXPECT_EQ(ui.value()->json["name"], "UIMap");
    EXPECT_NE(ui.value()->file.find("UIMap.json"), std::string::npos);

    auto particle = assetsStore.loadJson(JsonAssetKind::Particles, "UIMap");
    ASSERT_TRUE(particle.ok() && particle.value());
    EXPECT_EQ(particle.value()->json["rate"], 3);

    auto atlas = assetsStore.loadJson(JsonAssetKind::Atlas, "Common");
    ASSERT_TRUE(atlas.ok() && atlas.value());
    EXPECT_EQ(atlas.value()->json["Item3"][2], 64);

    // Names come sorted, without folder or extension. BaseNumber is found although it lies one
    // folder deeper, and notes.txt is left out.
    EXPECT_EQ(assetsStore.names(JsonAssetKind::UI),
              (std::vector<std::string>{"BaseNumber", "UIMap"}));
    // Nothing was written for clips, which gives success with an empty optional and not an error.
    auto missing = assetsStore.loadJson(JsonAssetKind::Clips, "UIMap");
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing.value().has_value());
}

TEST_F(JsonAssetStoreTest, MalformedFileFailsNamingFileAndPosition) {
    // The second comma after the 2 is the first character that cannot be parsed: two spaces,
    // "frames" in columns 3 to 10, the bracket in 13 and the commas in 18 and 19.
    writeFile(assets() / "clips" / "Pop.json", "{\n  \"frames\": [1, 2,, 3]\n}");
    auto clip = store().loadJson(JsonAssetKind::Clips, "Pop");
    ASSERT_FALSE(clip.ok());
    EXPECT_NE(clip.error().message.find("Pop.json"), std::string::npos) << clip.error().message;
    EXPECT_NE(clip.error().message.find("line 2, column 19"), std::string::npos)
        << clip.error().message;
}

TEST_F(JsonAssetStoreTest, AFileOverFourMegabytesFailsNamingItUnread) {
    // 4 * 1024 * 1024 = 4194304 spaces and two brackets make 4194306 bytes. The text is a valid
    // empty array, so only its size can make the load fail.
    writeFile(assets() / "ui" / "UIHuge.json", "[" + std::string(4 * 1024 * 1024, ' ') + "]");
    auto ui = store().loadJson(JsonAssetKind::UI, "UIHuge");
    ASSERT_FALSE(ui.ok());
    EXPECT_NE(ui.error().message.find("UIHuge.json is 4194306 bytes"), std::string::npos)
        << ui.error().message;
}

TEST_F(JsonAssetStoreTest, DuplicateNameWithinAKindIsLoggedAndFirstPathWins) {
    writeFile(assets() / "ui" / "a" / "Win.json", R"({"from": "a"})");
    writeFile(assets() / "ui" / "b" / "Win.json", R"({"from": "b"})");
    // The capture must exist before the store is built and used, or the message about the
    // duplicate could be missed.
    ScopedLogCapture log;
    auto win = store().loadJson(JsonAssetKind::UI, "Win");
    ASSERT_TRUE(win.ok() && win.value());
    // Both files match, and a/Win.json wins because its path sorts before b/Win.json. The
    // duplicate is logged, yet the load still succeeds.
    EXPECT_EQ(win.value()->json["from"], "a");
    EXPECT_TRUE(log.contains("duplicate ui asset \"Win\""));
}

TEST_F(JsonAssetStoreTest, NamesThatCouldLeaveTheFolderAreRefused) {
    // Each of these would reach a real file if it were joined onto a path.
    writeFile(assets() / "secret.json", R"({"secret": true})");
    writeFile(assets() / "ui" / "sub" / "Inner.json", "{}");
    MemoryJsonAssets memory;
    // An entry is stored under the refused name itself, so the memory source cannot pass merely by
    // having nothing there.
    memory.setText(JsonAssetKind::UI, "../secret", "{}");
    const JsonAssetStore files = store();
    // The last name needs its explicit length of 7, or the string would end at the zero byte and
    // become the plain name Inner, which exists below ui/sub.
    const std::string refused[] = {
        "",           "..",          "../secret", "sub/Inner",
        "sub\\Inner", "/etc/passwd", "C:secret",  std::string("Inner\0x", 7)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // The casts give both pointers one type, which the braced list needs; the two sources must
        // refuse the same names.
        for (const JsonAssetSource* source : {static_cast<const JsonAssetSource*>(&files),
                                              static_cast<const JsonAssetSource*>(&memory)}) {
            auto result = source->loadJson(JsonAssetKind::UI, name);
            ASSERT_FALSE(result.ok());
            EXPECT_NE(result.error().message.find("refused asset name"), std::string::npos);
        }
    }
    EXPECT_FALSE(files.findFile(JsonAssetKind::UI, "../secret"));
}

TEST(MemoryJsonAssetsTest, ParsesOnLoadLikeFiles) {
    MemoryJsonAssets memory;
    memory.setText(JsonAssetKind::Scene, "Main", R"({"objects": []})");
    // Storing broken text is accepted, and the error appears on loading. The text is 12 characters
    // long, so the parser misses a value at column 13.
    memory.setText(JsonAssetKind::Scene, "Broken", R"({"objects": )");
    auto main = memory.loadJson(JsonAssetKind::Scene, "Main");
    ASSERT_TRUE(main.ok() && main.value());
    EXPECT_TRUE(main.value()->json["objects"].is_array());
    auto broken = memory.loadJson(JsonAssetKind::Scene, "Broken");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message.find("memory:scene/Broken"), std::string::npos);
    EXPECT_NE(broken.error().message.find("line 1, column 13"), std::string::npos)
        << broken.error().message;
}

}  // namespace
}  // namespace tovos::platform
