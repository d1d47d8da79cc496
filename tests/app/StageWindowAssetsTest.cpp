// The UI assets of the stage windows carry every control their screens look up, and every
// sprite they name is packed in the board or the ui atlas.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/scene/Search.h"
#include "platform/widgets/AtlasIndex.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// "Stem" + 0..2 or 1..3.
std::vector<std::string> numbered(const std::string& stem, int first, int last,
                                  const std::string& tail = "") {
    // Both bounds are included: numbered("Item", 1, 3, "Cost") gives Item1Cost, Item2Cost and
    // Item3Cost. A first above last gives an empty list.
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        names.push_back(stem + std::to_string(i) + tail);
    }
    return names;
}

// The window name does double duty: CreateWindow takes it to build the window, and with ".json"
// added it is the file name of the window's UI asset.
struct WindowNames {
    const char* window;
    std::vector<std::string> names;
};

// Both tests below walk this list. The control test uses names as well as windows, while the
// sprite test uses just the windows. A control that a screen starts to look up has to be added
// here by hand, or its absence from the asset goes unnoticed.
std::vector<WindowNames> stageWindowNames() {
    // Joins the single names and the numbered runs into one flat list. The first argument is taken
    // by value, so it can be extended and handed back without touching the caller's list.
    auto with = [](std::vector<std::string> names,
                   const std::vector<std::vector<std::string>>& more) {
        for (const auto& list : more) {
            names.insert(names.end(), list.begin(), list.end());
        }
        return names;
    };
    // UIBloomingTime has an empty list on purpose of the loops: it is still created and its
    // sprites are still checked, with no control looked up by name.
    return {
        {"UIStageInfo",
         with({"LevelNumber", "ItemTotalCost", "StageIcon", "StageInfoLabel", "PlayBtn",
               "PlayPlayCoinBtn", "PlayBtnText", "PlayPlayCoinBtnText", "Board", "BoardWithArrow",
               "Item1Icon", "StageTarget", "CloseBtn"},
              {numbered("Item", 1, 3, "Cost"), numbered("Item", 1, 3, "Btn"),
               numbered("LockItem", 1, 3), numbered("Background", 1, 3), numbered("Star", 1, 3)})},
        {"UIGameHead1",
         with({"FruitBoard",     "JellyBoard",     "ScoreBoard",   "CollectBoard",
               "Progress",       "ScoreDrawer",    "StepDrawer",   "LevelNum",
               "TimeBar",        "TimeNumber",     "MinNumber",    "SecNumber",
               "EditorBtn",      "Fruit1Board",    "Fruit2Board",  "FruitNumTotal1",
               "FruitNumTotal2", "FruitNumCur1",   "FruitNumCur2", "DoubleJellyBoard",
               "JellyNum",       "DoubleJellyNum", "ScoreNum",     "CoinCount",
               "CoinPanel"},
              {numbered("Collect", 0, 2), numbered("CollectLabel", 0, 2), numbered("Star", 1, 3)})},
        {"UIGameBottom1",
         with({"Item3Icon"}, {numbered("UseItem", 1, 3, "Btn"), numbered("CoolDown", 1, 3)})},
        {"UIStageTarget",
         with({"CollectBoard",   "JellyBoard",     "ScoreBoard",      "NutBoard",
               "FailedBoard",    "ResortBoard",    "AutoResortBoard", "ZivuvArezaBoard",
               "StepLimitBoard", "TimeLimitBoard", "NutCount1",       "NutCount2",
               "NutIcon1",       "NutIcon2",       "NutSplash",       "SingleIcon",
               "DoubleIcon",     "JellySlash",     "Background",      "JellyCount",
               "Jelly2Count",    "Score",          "TimeNum",         "StepNum"},
              {numbered("CollectCount", 1, 3), numbered("Icon", 1, 3)})},
        {"UIGameEnd", with({"PlayOnBtn",     "PlayOnWithPayBtn",  "EndGameBtn",
                            "EndGameLabel",  "ContinueLabel",     "PlayOnWithPayLabel",
                            "CoinLabel",     "FailedReasonLabel", "ItemIntro",
                            "ItemCostLabel", "CurScore",          "TargetScore",
                            "CurJelly",      "TargetJelly",       "CurNut1",
                            "TargetNut1",    "CurNut2",           "TargetNut2",
                            "LevelNumber",   "CheckBoxScore",     "CheckBoxJelly",
                            "CheckBoxNuts",  "CheckCollect",      "ContinueTipBoard",
                            "PauseTipBoard", "ItemIcon"},
                           {numbered("Collect", 0, 2), numbered("CollectLabel", 0, 2)})},
        {"UIRetry", with({"EndInfomation", "LevelLabel", "WinBoard", "FailedBoard", "CoinSprite",
                          "AddCoing", "RetryBtn", "LevelFailed", "ContinueLabel", "RetryLabel",
                          "LevelCompleteLabel", "CloseBtn", "NextLevelBtn", "StageScore"},
                         {numbered("Star", 1, 3), numbered("StarEffect", 1, 3)})},
        {"UIBloomingTime", {}},
    };
}

// Adds nothing to AppFixture but a suite name of its own. GoogleTest does not let TEST and TEST_F
// share a suite name, so the sprite test, which needs no running game, uses StageWindowArt.
class StageWindowAssets : public AppFixture {};

// Windows are created directly through the window manager, without entering a stage, so a failure
// here points at the asset and not at the course of play.
TEST_F(StageWindowAssets, EveryWindowCarriesTheControlsItsScreenLooksUp) {
    start();
    frames(1);
    platform::Scene& scene = launcher->scene();
    for (const WindowNames& entry : stageWindowNames()) {
        SCOPED_TRACE(entry.window);
        const WindowHandle<UIWindow> window = app().Windows()->CreateWindow(entry.window);
        // The handle and then its UI object are asserted before the lookup, because uiObject() is
        // the root that findChild searches from. A failed assertion ends the whole test, so the
        // windows later in the list are then not checked.
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->hasUIObject()) << "the UI asset did not load";
        for (const std::string& name : entry.names) {
            // EXPECT rather than ASSERT, so one run reports every missing control of the window by
            // name.
            EXPECT_TRUE(scene.isAlive(platform::findChild(scene, window->uiObject(), name)))
                << name;
        }
    }
}

// Walks the JSON tree depth first and gathers the string values stored under a "sprite" key at
// whatever depth. For {"sprite": "A", "children": [{"sprite": "B"}, {"sprite": "A"}]} the set ends
// up as A and B, since it drops duplicates.
void collectSprites(const nlohmann::json& node, std::set<std::string>& sprites) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (key == "sprite" && value.is_string()) {
                sprites.insert(value.get<std::string>());
            } else {
                // A "sprite" key whose value is not a string also comes here, so an object or
                // array under that name is searched too. Strings, numbers and nulls match neither
                // branch and end the recursion.
                collectSprites(value, sprites);
            }
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            collectSprites(item, sprites);
        }
    }
}

// A file that cannot be opened yields an empty string, not an error. The failure shows up in the
// caller, where nlohmann::json::parse throws on empty input and so fails the test.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Works on the files alone: it loads the two packed atlas indexes, then compares them with the
// sprite names found in each window's JSON.
TEST(StageWindowArt, EverySpriteTheAssetsNameIsPacked) {
    const std::filesystem::path atlasDir = std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas";
    std::vector<platform::AtlasIndex> atlases;
    for (const char* name : {"board.json", "ui.json"}) {
        auto index = platform::AtlasIndex::parse(name, readText(atlasDir / name));
        // The result must be checked before value() is taken from it. Stopping here also avoids
        // reporting sprites as unpacked when the real trouble is an unreadable index.
        ASSERT_TRUE(index.ok()) << index.error().message;
        atlases.push_back(std::move(index).value());
    }
    for (const WindowNames& entry : stageWindowNames()) {
        SCOPED_TRACE(entry.window);
        const std::filesystem::path file = std::filesystem::path(TOVOS_DEFAULT_ASSET_DIR) / "ui" /
                                           (std::string(entry.window) + ".json");
        std::set<std::string> sprites;
        collectSprites(nlohmann::json::parse(readText(file)), sprites);
        // Guards against an empty pass: without names the loop below would check nothing and the
        // window would count as correct.
        EXPECT_FALSE(sprites.empty());
        for (const std::string& sprite : sprites) {
            // One atlas is enough; a sprite need not be in both.
            const bool packed = std::any_of(atlases.begin(), atlases.end(),
                                            [&](const auto& a) { return a.find(sprite); });
            EXPECT_TRUE(packed) << sprite;
        }
    }
}

}  // namespace
}  // namespace tovos::test
