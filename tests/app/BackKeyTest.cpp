// Where the back key goes: the front end's and the stage's routing tables, first rule that
// applies, with the screens' operations recorded.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/GameState.h"
#include "app/LoginState.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// Every operation the back key may run, each recording its name when run.
constexpr std::pair<const char*, const char*> kOperations[] = {
    {"UIHowToPlay", "OnClose"},
    {"UIMainMenu", "HideExtendMainMenu"},
    {"UIMainMenu", "OnQuitClicked"},
    {"UIStore", "OnCloseBtn"},
    {"UIPurchaseNotEnoughMoney", "OnCloseBtn"},
    {"UINoMoreHearts", "Close"},
    {"UIMessageBox", "OnOKBtn"},
    {"UIDialog", "EndDialog"},
    {"UIPurchaseNoTarget", "OnCancelClicked"},
    {"UIPurchaseTarget", "OnCancelClicked"},
    {"UIStageInfo", "OnCloseClicked"},
};

// One routing case: the windows shown, in that order, and the operation expected when back is
// pressed, spelled "Window.Operation" as the recorders write it.
struct Row {
    std::vector<const char*> open;
    const char* runs;  // "" when no operation runs
};

// Shared by the routing tests. Recorders registered after the start append to `ran`, so a test
// opens windows, presses back and compares the whole list; an extra or repeated operation fails as
// surely as a missing one.
class BackKey : public AppFixture {
  protected:
    // The recorders go in last because they are set on the screens and windows of the running app.
    void startFrontEnd() {
        start();
        seconds(0.5);  // the title screen is up
        registerOperations();
    }
    // A stage whose board has started.
    void startInStage() {
        TovosApplicationOptions options;
        options.developerStage = 1;
        start(std::move(options));
        seconds(1.0);
        registerOperations();
    }
    // Creates the two windows that the routing tables name but that must exist before a row can
    // show them, then puts a recorder behind each listed operation. A recorder only notes its
    // name, so the window it belongs to stays open after the key press.
    void registerOperations() {
        windows().CreateWindow("UIMainMenuExtend", Anchor::Left);
        windows().CreateWindow("UIFTUE");
        for (const auto& [window, operation] : kOperations) {
            // The names are captured as string copies because the recorder runs long after the
            // loop variables are gone.
            app().screens().Set(window, operation,
                                [this, w = std::string(window), o = std::string(operation)] {
                                    ran.push_back(w + "." + o);
                                });
        }
    }
    UIWindowManager& windows() { return *app().windows(); }
    void open(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            frame::showWindow(name);
        }
    }

    // Opens the row's windows in order and presses back: exactly the row's operation runs.
    void expectBackRuns(const Row& row) {
        // Shows the windows first and clears the record afterwards, so that only what the key
        // press itself runs is compared. A row with "UIStore.OnCloseBtn" must leave exactly that
        // one entry, and a row with "" must leave an empty list.
        for (const char* name : row.open) {
            frame::showWindow(name);
        }
        ran.clear();
        pressBack();
        EXPECT_EQ(
            ran, row.runs[0] != 0 ? std::vector<std::string>{row.runs} : std::vector<std::string>{})
            << "first open: " << row.open.front();
    }

    std::vector<std::string> ran;
};

// In each row the first window named is the one whose rule must win over the others open with it.
// The lone message box expects no operation and must still be open at the end.
TEST_F(BackKey, OnTheMapTheFirstRuleThatAppliesIsCarriedOut) {
    startFrontEnd();
    const Row rows[] = {
        {{"UIHowToPlay", "UIStore", "UIMessageBox"}, "UIHowToPlay.OnClose"},
        {{"UIMainMenuExtend", "UIStore"}, "UIMainMenu.HideExtendMainMenu"},
        {{"UIStore", "UIPurchaseNotEnoughMoney", "UINoMoreHearts"}, "UIStore.OnCloseBtn"},
        {{"UIPurchaseNotEnoughMoney", "UINoMoreHearts"}, "UIPurchaseNotEnoughMoney.OnCloseBtn"},
        {{"UINoMoreHearts", "UIStageInfo"}, "UINoMoreHearts.Close"},
        {{"UIMessageBox"}, ""},
    };
    for (const Row& row : rows) {
        // Recorded operations close nothing, so the last row's windows have to be hidden by hand.
        // The flow is set again too, so that every press starts from the map whatever the previous
        // one did.
        windows().HideAllWindow();
        LoginState::Instance->CurFlow = LoginFlow_Map;
        expectBackRuns(row);
    }
    EXPECT_TRUE(isOpen("UIMessageBox")) << "the message box waits for its own button";
}

// The second window of each row is the first of the next, so the pairs together pin the whole
// order, from the message box down to the main menu. A new rule needs a row on either side of it
// to keep that chain closed. UIFTUE takes the key without running anything, even with the extended
// menu open.
TEST_F(BackKey, InAStageTheFirstRuleThatAppliesIsCarriedOut) {
    startInStage();
    ASSERT_EQ(app().CurStateEnum, Game);
    const Row rows[] = {
        {{"UIMessageBox", "UIDialog"}, "UIMessageBox.OnOKBtn"},
        {{"UIDialog", "UIHowToPlay"}, "UIDialog.EndDialog"},
        {{"UIHowToPlay", "UINoMoreHearts"}, "UIHowToPlay.OnClose"},
        {{"UINoMoreHearts", "UIPurchaseNoTarget"}, "UINoMoreHearts.Close"},
        {{"UIPurchaseNoTarget", "UIPurchaseTarget"}, "UIPurchaseNoTarget.OnCancelClicked"},
        {{"UIPurchaseTarget", "UIPurchaseNotEnoughMoney"}, "UIPurchaseTarget.OnCancelClicked"},
        {{"UIPurchaseNotEnoughMoney", "UIStore"}, "UIPurchaseNotEnoughMoney.OnCloseBtn"},
        {{"UIStore", "UIStageInfo"}, "UIStore.OnCloseBtn"},
        {{"UIStageInfo", "UIFTUE"}, "UIStageInfo.OnCloseClicked"},
        {{"UIFTUE", "UIMainMenuExtend"}, ""},
        {{"UIMainMenuExtend", "UIMainMenu"}, "UIMainMenu.HideExtendMainMenu"},
        {{"UIMainMenu"}, "UIMainMenu.OnQuitClicked"},
        {{}, "UIMainMenu.OnQuitClicked"},
    };
    app().board()->SetGameFlow(EGameState_Playing);  // the last row: play, nothing open
    for (const Row& row : rows) {
        windows().HideAllWindow();
        expectBackRuns(row);
    }
}

TEST_F(BackKey, InAStageThePlayOnWindowGivesWayToPlayUntilTheStageHasEnded) {
    startInStage();
    GameLogic& board = *app().board();
    board.PauseGame();
    ASSERT_EQ(app().config().GameSpeed, 0.0f);
    open({"UIGameEnd"});
    // The menu is hidden beforehand so that finding it open after the press proves the back key
    // brought it up.
    frame::hideWindow("UIMainMenu");
    pressBack();
    EXPECT_FALSE(isOpen("UIGameEnd"));
    EXPECT_TRUE(isOpen("UIMainMenu"));
    EXPECT_GT(app().config().GameSpeed, 0.0f) << "the board runs again";

    board.SetGameFlow(EGameState_End);
    open({"UIGameEnd"});
    pressBack();
    EXPECT_TRUE(isOpen("UIGameEnd")) << "a stage that has ended cannot be played on";
    // The record is not cleared between the two presses, so a single entry also shows that the
    // first press ran no operation.
    EXPECT_EQ(ran, std::vector<std::string>{"UIMainMenu.OnQuitClicked"});
}

TEST_F(BackKey, OnTheMapStageInfoGivesWayToTheMenuAndOtherwiseTheTitleReturns) {
    startFrontEnd();
    LoginState::Instance->CurFlow = LoginFlow_Map;
    // Hidden here so that the last checks can tell that the back key showed it again.
    frame::hideWindow("UILogin");
    open({"UIMap", "UIStageInfo"});
    pressBack();
    EXPECT_FALSE(isOpen("UIStageInfo"));
    EXPECT_TRUE(isOpen("UIMainMenu"));
    // With the stage info gone, the next rule applies: the map and menu close and the flow returns
    // to the title.
    pressBack();
    EXPECT_FALSE(isOpen("UIMap"));
    EXPECT_FALSE(isOpen("UIMainMenu"));
    EXPECT_TRUE(isOpen("UILogin"));
    EXPECT_EQ(LoginState::Instance->CurFlow, LoginFlow_LoginScreen);
}

TEST_F(BackKey, OnTheTitleScreenItAsksWhetherToQuitAndTakesTheQuestionBack) {
    startFrontEnd();
    open({"UIStore"});
    pressBack();
    EXPECT_TRUE(isOpen("UIQuitConfirm"));
    EXPECT_TRUE(ran.empty()) << "the store is not reached on the title screen";
    pressBack();
    EXPECT_FALSE(isOpen("UIQuitConfirm"));
}

TEST_F(BackKey, AMapTutorialAndAStageOnItsWayInHoldTheFrontEnd) {
    startFrontEnd();
    LoginState::Instance->CurFlow = LoginFlow_Map;
    open({"UIStore"});
    vars().InMapFTUE = true;
    pressBack();
    EXPECT_TRUE(ran.empty());
    // The tutorial flag is dropped so that the loading window alone must hold the key. The store
    // stays open throughout, so a press that got past either one would be recorded.
    vars().InMapFTUE = false;
    open({"UILoading"});
    pressBack();
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(isOpen("UILoading"));
}

TEST_F(BackKey, AScreenWithoutItsOperationIsHiddenAndAWindowOnItsWayOutIsPassedOver) {
    // The store closes with a one-second effect and has no operation of its own.
    jsonAssets.set(platform::JsonAssetKind::UI, "UIStore",
                   R"({"name": "UIStore", "components": [{"type": "Panel"},
                       {"type": "ShowSimpleUIEffect", "duration": 1.0}]})");
    startFrontEnd();
    app().screens().remove("UIStore", "OnCloseBtn");
    LoginState::Instance->CurFlow = LoginFlow_Map;
    open({"UIStore", "UIPurchaseNotEnoughMoney"});
    // Longer than the one-second effect, so the store has settled before back is pressed.
    seconds(1.5);
    pressBack();
    EXPECT_EQ(frame::findWindow("UIStore")->state(), UIWindowStateEnum::PlayingHideEffect);
    EXPECT_TRUE(ran.empty());
    // Pressed while the store is still playing its hide effect; the key must go to the window
    // behind it.
    pressBack();
    EXPECT_EQ(ran, std::vector<std::string>{"UIPurchaseNotEnoughMoney.OnCloseBtn"});
}

}  // namespace
}  // namespace tovos::test
