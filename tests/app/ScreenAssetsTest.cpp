// Every UI asset loads, and every control a front window looks up by name is in its asset: a
// renamed or dropped control fails here, not in a player's hands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "platform/scene/Search.h"
#include "platform/scene/UiAsset.h"
#include "platform/widgets/Button.h"
#include "runtime/ResourceManager.h"

namespace tovos::test {
namespace {

struct WindowNames {
    const char* window;
    std::vector<std::string> names;
};

const std::vector<WindowNames> kLookedUp = {
    {"UILogin",
     {"DeveloperCheck", "DebugBoard", "PlayText", "PlayBtn", "LeaderboardBtn", "ClearBtn",
      "RecoverHeartBtn", "AddCoinBtn", "DebugBtn"}},
    {"UIMainMenu", {"MainBtn"}},
    {"UIMainMenuExtend",
     {"QuitBtn", "HelpBtn", "SoundBtn", "MusicBtn", "MainBtn", "HideBtn", "SoundIcon", "MusicIcon",
      "QuitBtnText", "HelpBtnText"}},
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
    {"UILoading", {}},
    {"UIGameBackground", {}},
    {"LevelHelpEffect", {}},
    {"LevelOpenedEffect", {}},
};

class ScreenAssets : public AppFixture {
  protected:
    void SetUp() override {
        start();
        frames(1);
    }
    // A fresh copy of the window's asset in the scene; unset when it does not load.
    platform::ObjectHandle instantiate(const std::string& name) {
        const platform::UiAsset* asset = ResourceManager::Singleton()->GetUIPrefabByName(name);
        return asset != nullptr ? asset->instantiate(launcher->scene()) : platform::ObjectHandle{};
    }
};

TEST_F(ScreenAssets, EveryUiAssetLoads) {
    const std::vector<std::string> names = jsonAssets.names(platform::JsonAssetKind::UI);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        EXPECT_NE(ResourceManager::Singleton()->GetUIPrefabByName(name), nullptr) << name;
    }
}

TEST_F(ScreenAssets, EveryNameAFrontWindowLooksUpIsInItsAsset) {
    platform::Scene& scene = launcher->scene();
    for (const WindowNames& entry : kLookedUp) {
        const platform::ObjectHandle root = instantiate(entry.window);
        ASSERT_TRUE(scene.isAlive(root)) << entry.window << " does not load";
        for (const std::string& name : entry.names) {
            EXPECT_TRUE(scene.isAlive(platform::findChild(scene, root, name)))
                << entry.window << " has no " << name;
        }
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
        EXPECT_EQ(scene.get(found)->parent(), map) << direct << " must be a direct child";
    }
    ASSERT_GE(vars().TotalStageCount, 1);
    for (int n = 1; n <= vars().TotalStageCount; ++n) {
        const std::string stage = "Stage" + std::to_string(n);
        const platform::ObjectHandle button = platform::findChild(scene, map, stage);
        ASSERT_TRUE(scene.isAlive(button)) << stage;
        EXPECT_NE(scene.get(button)->getComponent<platform::Button>(), nullptr) << stage;
        for (const char* part : {"StageNumber", "BtnBackground"}) {
            const platform::ObjectHandle found = platform::findChild(scene, button, part);
            ASSERT_TRUE(scene.isAlive(found)) << stage << " " << part;
            EXPECT_EQ(scene.get(found)->parent(), button) << stage << " " << part;
        }
        for (const char* star : {"Star1", "Star2", "Star3"}) {
            EXPECT_TRUE(scene.isAlive(platform::findChild(scene, button, star)))
                << stage << " " << star;
        }
    }
}

}  // namespace
}  // namespace tovos::test
