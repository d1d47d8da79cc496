// Every UI asset loads, and every control a window looks up by name is in its asset: a
// renamed or dropped control fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "config/PurchasedItem.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/AtlasIndex.h"
#include "platform/widgets/Button.h"
#include "runtime/ResourceManager.h"

namespace tovos::test {
namespace {

// Checks the UI data against the names the code asks for: controls, stage buttons, sprites and
// texts. The hand-kept table of windows is shared: one fixture test builds each listed window in a
// live scene and searches it, while the art and text tests read the same windows' JSON from disk
// without starting the app. Two recursive walks gather sprite names and text keys into sets, which
// are then held against the atlases and the language files. A window left out of the table is
// therefore missed by all three of those checks.
struct WindowNames {
    const char* window;
    std::vector<std::string> names;
};

// The window's name is also the name of its asset and of its JSON file, so it must match both
// exactly. A control that a window starts to look up has to be added here by hand. An entry with
// an empty list still does work: the window must load, and its sprites and text keys are still
// collected. The order of entries and names does not matter.
const std::vector<WindowNames> kLookedUp = {
    {"UILogin",
     {"DeveloperCheck", "DebugBoard", "PlayText", "PlayBtn", "LeaderboardBtn", "ClearBtn",
      "RecoverHeartBtn", "AddCoinBtn", "DebugBtn"}},
    {"UIMainMenu", {"MainBtn"}},
    {"UIMainMenuExtend",
     {"QuitBtn", "HelpBtn", "SoundBtn", "MusicBtn", "MainBtn", "HideBtn", "SoundIcon", "MusicIcon",
      "QuitBtnText", "HelpBtnText", "SettingsBtn"}},
    {"UISettings",
     {"MusicVolume", "EffectsVolume", "MusicVolumeText", "EffectsVolumeText", "HintDelayBtn",
      "HintDelayText", "LeftHandedCheck", "ReducedMotionCheck", "ExportBtn", "ImportBtn",
      "CloseBtn"}},
    {"UIQuitConfirm", {"ConfirmBtn", "CancelBtn"}},
    {"UIMessageBox", {"MessageLabel", "OKBtn"}},
    {"UIMap",
     {"MapObj", "Blocker", "Head", "MapPicBlur0", "MapPicBlur1", "MapPicBlur2", "Cloud", "Cloud2"}},
    {"UIMapHeart",
     {"TimeNumber", "MinNumber", "SecNumber", "MoneyNumber", "HeartNum", "HeartBtn", "StoreBtn"}},
    {"UINoMoreHearts",
     {"MinNumber", "SecNumber", "HeartToCull", "CloseBtn", "Buy5HeartBtn", "Buy1HeartBtn"}},
    {"UIPurchaseNoTarget",
     {"IntroduceLabel", "CostLabel", "CostIntrLabel", "CostIntrLabel1", "ItemIcon", "CoinNumber",
      "ConfirmBtn", "CancelBtn"}},
    {"UIPurchaseTarget",
     {"IntroduceLabel", "CostLabel", "CostIntLabel", "ConfirmLabel", "CancelLabel", "CoinNumber",
      "ConfirmBtn", "CancelBtn"}},
    {"UIPurchaseNotEnoughMoney",
     {"IntroduceLabel", "CostLabel", "ItemIcon", "GetCoinBtn", "ShopBtn", "CloseBtn"}},
    {"UIStore",
     {"DisableBtn", "CloseBtn", "BuyItem1Btn", "BuyItem2Btn", "BuyItem3Btn", "BuyItem4Btn",
      "BuyItem5Btn", "BuyItem6Btn"}},
    {"UIStageEditor",
     {"SaveBtn",
      "RevertBtn",
      "CloseBtn",
      "RestartBtn",
      "ReSeedBtn",
      "ResortBtn",
      "HelpBtn",
      "ChangeColor1",
      "ChangeColor2",
      "ChangeColor3",
      "ChangeColor4",
      "ChangeColor5",
      "ChangeColor6",
      "ChangeColor7",
      "ChangeToNut1",
      "ChangeToNut2",
      "ChangeSpecial0",
      "ChangeSpecial1",
      "ChangeSpecial2",
      "ChangeSpecial3",
      "ChangeSpecial4",
      "ChangeSpecial5",
      "ChangeSpecial6",
      "EditStageBlock",
      "GridFlag1",
      "GridFlag2",
      "GridFlag3",
      "GridFlag4",
      "GridFlag5",
      "GridFlag6",
      "GridFlag7",
      "GridFlag8",
      "GridFlag9",
      "GridFlag10",
      "GridFlag11",
      "GridFlag12",
      "GridFlag13",
      "GridFlag14",
      "GridNoneBtn",
      "GridNormalBtn",
      "GridJellyBtn",
      "GridJelly2Btn",
      "GridStoneBtn",
      "GridIronBtn",
      "GridChocolateBtn",
      "EatBlock",
      "EditPortal",
      "EditPortalInvisible",
      "ClearAllPortalBtn",
      "TargetMode0",
      "TargetMode1",
      "TargetMode2",
      "TargetMode3",
      "InfoFlag",
      "InfoXY",
      "LevelInput",
      "StepLimit",
      "TimeLimit",
      "ColorCount",
      "Star1",
      "Star2",
      "Star3",
      "Nut1",
      "Nut2",
      "NutInitCount",
      "NutMaxCount",
      "NutMinCount",
      "NutStep",
      "PlusInitCount",
      "PlusMaxCount",
      "PlusStartTime",
      "PlusStepMin",
      "PlusStepMax",
      "Collects0Input",
      "Collects1Input",
      "Collects2Input",
      "EditPortalTip",
      "SeedLabel",
      "StatusLabel",
      "FoldBtn",
      "TitleBack",
      "Back",
      "Body",
      "ToolsPage",
      "GridPage",
      "StagePage",
      "GoalsPage",
      "ToolsTab",
      "GridTab",
      "StageTab",
      "GoalsTab"}},
    {"UILoading", {}},
    {"UIGameBackground", {}},
    {"LevelHelpEffect", {}},
    {"LevelOpenedEffect", {}},
    // The stage windows.
    {"UIStageInfo",
     {"LevelNumber",    "ItemTotalCost",  "Item1Cost",       "Item2Cost",   "Item3Cost",
      "Item1Btn",       "Item2Btn",       "Item3Btn",        "LockItem1",   "LockItem2",
      "LockItem3",      "Background1",    "Background2",     "Background3", "StageIcon",
      "StageInfoLabel", "PlayBtn",        "PlayPlayCoinBtn", "PlayBtnText", "PlayPlayCoinBtnText",
      "Board",          "BoardWithArrow", "Star1",           "Star2",       "Star3",
      "Item1Icon",      "StageTarget",    "CloseBtn"}},
    {"UIGameHead1",
     {"FruitBoard",     "JellyBoard",   "ScoreBoard",    "CollectBoard",     "Collect0",
      "Collect1",       "Collect2",     "CollectLabel0", "CollectLabel1",    "CollectLabel2",
      "Star1",          "Star2",        "Star3",         "Progress",         "ScoreDrawer",
      "StepDrawer",     "LevelNum",     "TimeBar",       "TimeNumber",       "MinNumber",
      "SecNumber",      "EditorBtn",    "Fruit1Board",   "Fruit2Board",      "FruitNumTotal1",
      "FruitNumTotal2", "FruitNumCur1", "FruitNumCur2",  "DoubleJellyBoard", "JellyNum",
      "DoubleJellyNum", "ScoreNum",     "CoinCount",     "CoinPanel",        "LimitCaption"}},
    {"UIGameBottom1",
     {"UseItem1Btn", "UseItem2Btn", "UseItem3Btn", "CoolDown1", "CoolDown2", "CoolDown3",
      "Item3Icon", "HintBtn"}},
    {"UIStageTarget",
     {"CollectBoard",  "JellyBoard",      "ScoreBoard",      "NutBoard",       "FailedBoard",
      "ResortBoard",   "AutoResortBoard", "ZivuvArezaBoard", "StepLimitBoard", "TimeLimitBoard",
      "NutCount1",     "NutCount2",       "NutIcon1",        "NutIcon2",       "NutSplash",
      "SingleIcon",    "DoubleIcon",      "JellySlash",      "Background",     "CollectCount1",
      "CollectCount2", "CollectCount3",   "Icon1",           "Icon2",          "Icon3",
      "JellyCount",    "Jelly2Count",     "Score",           "TimeNum",        "StepNum"}},
    {"UIGameEnd", {"PlayOnBtn",     "PlayOnWithPayBtn",   "EndGameBtn",    "EndGameLabel",
                   "ContinueLabel", "PlayOnWithPayLabel", "CoinLabel",     "FailedReasonLabel",
                   "ItemIntro",     "ItemCostLabel",      "CurScore",      "TargetScore",
                   "CurJelly",      "TargetJelly",        "CurNut1",       "TargetNut1",
                   "CurNut2",       "TargetNut2",         "LevelNumber",   "CheckBoxScore",
                   "CheckBoxJelly", "CheckBoxNuts",       "CheckCollect",  "ContinueTipBoard",
                   "PauseTipBoard", "ItemIcon",           "Collect0",      "Collect1",
                   "Collect2",      "CollectLabel0",      "CollectLabel1", "CollectLabel2"}},
    {"UIRetry",
     {"EndInfomation", "LevelLabel",         "Star1",       "Star2",        "Star3",
      "StarEffect1",   "StarEffect2",        "StarEffect3", "WinBoard",     "FailedBoard",
      "CoinSprite",    "AddCoing",           "RetryBtn",    "LevelFailed",  "ContinueLabel",
      "RetryLabel",    "LevelCompleteLabel", "CloseBtn",    "NextLevelBtn", "StageScore"}},
    {"UIBloomingTime", {}},
    {"UIHowToPlay",
     {"Help1", "Help2", "Help3", "Help4", "NextBtn", "PreBtn", "CloseBtn", "Dot1", "Dot2", "Dot3",
      "Dot4"}},
    {"UIFTUE",
     {"DialogBoard", "DialogText", "LeftHead", "RightHead", "ClickLabel", "FTUEPointer", "Picture1",
      "Picture2", "Picture3", "Picture4", "Picture5", "Picture6", "Picture7", "Picture8",
      "Picture9"}},
    {"UIDialog",
     {"DialogBoard", "DialogText", "LeftHead", "RightHead", "ClickSprite", "ItemBoard",
      "ItemSprite", "SkipBtn", "BackPic"}},
};

class ScreenAssets : public AppFixture {
  protected:
    // The app must be running before the tests ask the resource manager for assets or vars() for
    // the stage count.
    void SetUp() override {
        start();
        frames(1);
    }
    // A fresh copy of the window's asset in the scene; unset when it does not load.
    platform::ObjectHandle instantiate(const std::string& name) {
        const platform::UiAsset* asset = ResourceManager::Singleton()->GetUIPrefabByName(name);
        // An asset that does not load becomes an empty handle, so callers need only one check,
        // isAlive, and no null test. Each call adds a new copy to the scene, and removing it is
        // left to the caller.
        return asset != nullptr ? asset->instantiate(launcher->scene()) : platform::ObjectHandle{};
    }
};

TEST_F(ScreenAssets, EveryUiAssetLoads) {
    const std::vector<std::string> names = jsonAssets.names(platform::JsonAssetKind::UI);
    // Taken from the asset store and not from the table, so assets that no table entry names are
    // tried as well. The check for an empty list keeps the loop from passing with nothing tested.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        // EXPECT lets the loop go on, so one run lists every asset that fails.
        EXPECT_NE(ResourceManager::Singleton()->GetUIPrefabByName(name), nullptr) << name;
    }
}

TEST_F(ScreenAssets, EveryNameAWindowLooksUpIsInItsAsset) {
    platform::Scene& scene = launcher->scene();
    for (const WindowNames& entry : kLookedUp) {
        const platform::ObjectHandle root = instantiate(entry.window);
        // This one is fatal, since a search below a dead root would report all of the window's
        // names as missing and hide the real cause.
        ASSERT_TRUE(scene.isAlive(root)) << entry.window << " does not load";
        for (const std::string& name : entry.names) {
            // The search starts at this window's root, so a control of the same name in another
            // window does not count.
            EXPECT_TRUE(scene.isAlive(platform::findChild(scene, root, name)))
                << entry.window << " has no " << name;
        }
        // Taken out again so that the copies do not pile up in the scene over the whole table.
        scene.destroy(root);
    }
}

TEST_F(ScreenAssets, TheMapHasAButtonWithItsPartsForEveryStage) {
    platform::Scene& scene = launcher->scene();
    const platform::ObjectHandle map = instantiate("UIMap");
    ASSERT_TRUE(scene.isAlive(map));
    // The controls the map finds as direct children of its UI object.
    for (const char* direct : {"MapObj", "Blocker"}) {
        const platform::ObjectHandle found = platform::findChild(scene, map, direct);
        ASSERT_TRUE(scene.isAlive(found)) << direct;
        // Finding the control somewhere below the map is not enough: the map looks among its
        // direct children, so one moved into a group would be lost to it.
        EXPECT_EQ(scene.get(found)->parent(), map) << direct << " must be a direct child";
    }
    // With no stages the loop below would pass without looking at anything.
    ASSERT_GE(vars().TotalStageCount, 1);
    // Stages count from 1 and the last one is included, matching the asset's names: Stage1, Stage2
    // and so on up to the total.
    for (int n = 1; n <= vars().TotalStageCount; ++n) {
        const std::string stage = "Stage" + std::to_string(n);
        const platform::ObjectHandle button = platform::findChild(scene, map, stage);
        ASSERT_TRUE(scene.isAlive(button)) << stage;
        EXPECT_NE(scene.get(button)->getComponent<platform::Button>(), nullptr) << stage;
        for (const char* part : {"StageNumber", "BtnBackground"}) {
            const platform::ObjectHandle found = platform::findChild(scene, button, part);
            ASSERT_TRUE(scene.isAlive(found)) << stage << " " << part;
            // The number and the background must hang directly on the button. The stars below are
            // only searched for, so they may lie deeper.
            EXPECT_EQ(scene.get(found)->parent(), button) << stage << " " << part;
        }
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            EXPECT_TRUE(scene.isAlive(platform::findChild(scene, button, star)))
                << stage << " " << star;
        }
    }
}

// The sprite names a window's asset carries (sprites, and digits of its counters).
void collectSprites(const nlohmann::json& node, std::set<std::string>& names) {
    // A node without components gives an empty array, so plain grouping objects need no special
    // case. The same holds for the children further down.
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
        const std::string type = component.value("type", "");
        // A sprite component without a name asks for no picture and is left out; otherwise the
        // empty name would be looked for in the atlases.
        if (type == "Sprite" && !component.value("sprite", "").empty()) {
            names.insert(component.value("sprite", ""));
        } else if (type == "NumberDrawer" || type == "StageNumber") {
            // A counter puts its number together from one sprite for each digit, so all ten must
            // be packed whatever it shows at first: a SurName of "Num" adds Num0 to Num9.
            for (int digit = 0; digit <= 9; ++digit) {
                names.insert(component.value("SurName", "") + std::to_string(digit));
            }
        }
    }
    // Goes down through the whole tree with the same set, so a sprite used many times is checked
    // once.
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
        collectSprites(child, names);
    }
}

std::optional<platform::AtlasIndex> loadAtlas(const std::string& name) {
    // Opening is not checked here: a file that is not there reads as empty text, and the result is
    // then up to the parser.
    std::ifstream in(std::filesystem::path(TOVOS_GENERATED_DIR) / "atlas" / (name + ".json"));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto index = platform::AtlasIndex::parse(name + ".json", text);
    // The parser's own message is dropped; the caller only learns that the atlas could not be had.
    return index.ok() ? std::optional(std::move(index).value()) : std::nullopt;
}

TEST(ScreenArt, EverySpriteTheWindowsNameIsPacked) {
    const auto board = loadAtlas("board");
    const auto ui = loadAtlas("ui");
    // Both atlases are needed before any name is tried, as a sprite may be in either.
    ASSERT_TRUE(board && ui) << "build the atlases first";
    // Put in by hand because no atlas holds it; the final check lets it through by name.
    std::set<std::string> names = {"White"};  // the renderer's own solid fill
    for (const WindowNames& entry : kLookedUp) {
        std::ifstream in(std::filesystem::path(TOVOS_DEFAULT_ASSET_DIR) / "ui" /
                         (std::string(entry.window) + ".json"));
        // A listed window without its file stops the test, so that its sprites do not go unchecked
        // unnoticed.
        ASSERT_TRUE(in) << entry.window;
        collectSprites(nlohmann::json::parse(in), names);
    }
    {  // the scene's own sprites, the start-up picture among them
        std::ifstream in(std::filesystem::path(TOVOS_DEFAULT_ASSET_DIR) / "scene" / "Main.json");
        ASSERT_TRUE(in);
        const nlohmann::json scene = nlohmann::json::parse(in);
        // The scene file holds a list of top-level objects, each the root of a tree of the same
        // form as a window's.
        for (const nlohmann::json& object : scene["objects"]) {
            collectSprites(object, names);
        }
    }
    // Set by the screens: stage buttons, hearts, item icons, menu icons.
    for (int type = 0; type <= 4; ++type) {
        // Five types, three Num endings and two forms make 30 names, from MapPoint_Type0Num1 to
        // CurMapPoint_Type4Num3. These names are put together at run time, so no asset file lists
        // them all.
        for (int digits = 1; digits <= 3; ++digits) {
            for (const char* form : {"MapPoint_Type", "CurMapPoint_Type"}) {
                names.insert(form + std::to_string(type) + "Num" + std::to_string(digits));
            }
        }
    }
    // Zero is included, so this gives six pictures, Large_0 to Large_5.
    for (int hearts = 0; hearts <= 5; ++hearts) {
        names.insert("Large_" + std::to_string(hearts));
    }
    // Walks the priced items by number, which needs them to run from 0 without gaps. An item added
    // within the count is then checked with no change here.
    for (int item = 0; item < kPricedItemCount; ++item) {
        names.insert(std::string(PurchasedItemName(static_cast<PurchasedItem>(item))));
    }
    for (const char* icon :
         {"HammerTarget", "Button_MusicOn_MainMenu", "Button_MusicOff_MainMenu",
          "Button_SoundOn_MainMenu", "Button_SoundOff_MainMenu", "Help_PageDot_On"}) {
        names.insert(icon);
    }
    // Set by the stage windows: stars, the notice bands, the third item, the stage types.
    for (const char* art :
         {"Star_Large", "Star_Dark", "Grey_Star_Large", "LightStar", "Start", "Item_Large",
          "TargetBar", "ResortBar", "FailedBar", "item_timeStop", "item_notAdd", "Rainbow"}) {
        names.insert(art);
    }
    // The bare type pictures, without the Num ending of the stage buttons above.
    for (int type = 0; type <= 4; ++type) {
        names.insert("MapPoint_Type" + std::to_string(type));
    }
    // Set by the tutorial and story windows: speech boxes, the pointer, the heads the shipped
    // tutorials and stories name.
    for (const char* art : {"TextBox", "TextBox2", "TextBox3", "TextBoxMir", "Point", "Point1",
                            "Revoride", "Muffin", "FTUE_Swap", "FTUE_Line", "FTUE_Special"}) {
        names.insert(art);
    }
    // Both ends are included, so 31 pictures must be there, BaseNum0 to BaseNum30.
    for (int count = 0; count <= 30; ++count) {
        names.insert("BaseNum" + std::to_string(count));
    }
    // Six icons for each of seven colours make 42. Colour 3 gives Item3, TimeAdded3, Bomb3,
    // Line3_1, Line3_2 and Line3_3.
    for (int colour = 1; colour <= 7; ++colour) {  // collection target icons
        const std::string c = std::to_string(colour);
        for (const std::string& icon : {"Item" + c, "TimeAdded" + c, "Bomb" + c, "Line" + c + "_1",
                                        "Line" + c + "_2", "Line" + c + "_3"}) {
            names.insert(icon);
        }
    }
    for (const std::string& name : names) {
        // One atlas holding the name is enough. EXPECT keeps going, so a single run names every
        // sprite that is not packed.
        EXPECT_TRUE(name == "White" || board->find(name) != nullptr || ui->find(name) != nullptr)
            << name << " is in no atlas";
    }
}

// The "@Key" texts of a window's asset.
void collectKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    // The same walk as for the sprites: missing arrays count as empty, and the set drops repeated
    // keys.
    for (const nlohmann::json& component : node.value("components", nlohmann::json::array())) {
        const std::string text = component.value("text", "");
        // The length is tested before the first character is read, which covers an empty text, and
        // a lone "@" is left out because it names no key. Labels with plain text are passed over.
        if (component.value("type", "") == "Label" && text.size() > 1 && text[0] == '@') {
            // The language files hold the keys without the "@", so "@Key" is stored as "Key".
            keys.insert(text.substr(1));
        }
    }
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
        collectKeys(child, keys);
    }
}

TEST(ScreenTexts, EveryKeyAWindowShowsHasAnEnglishAndAChineseText) {
    const std::filesystem::path root(TOVOS_DEFAULT_ASSET_DIR);
    std::set<std::string> keys;
    for (const WindowNames& entry : kLookedUp) {
        std::ifstream in(root / "ui" / (std::string(entry.window) + ".json"));
        // Fatal, as a window that could not be read would leave its keys out of the comparison.
        ASSERT_TRUE(in) << entry.window;
        collectKeys(nlohmann::json::parse(in), keys);
    }
    // A key known to be in use shows that the walk really found labels. With an empty set the
    // loops below would pass without comparing anything.
    ASSERT_TRUE(keys.count("HowToPlay_Page4_Text")) << "the windows' keys were not read";
    // Each language is held against the full set of keys, so a text present in one file and not in
    // the other is reported with its language.
    for (const char* language : {"English", "Chinese"}) {
        std::ifstream in(root / "i18n" / (std::string(language) + ".json"));
        ASSERT_TRUE(in) << language;
        const nlohmann::json texts = nlohmann::json::parse(in);
        for (const std::string& key : keys) {
            // contains has to come first: the parsed file is const, and reading a missing key from
            // a const JSON object is undefined. An empty text counts as missing too.
            EXPECT_TRUE(texts.contains(key) && !texts[key].get<std::string>().empty())
                << language << " has no text for " << key;
        }
    }
}

}  // namespace
}  // namespace tovos::test
