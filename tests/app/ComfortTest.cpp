// The settings window and the comfort settings it holds, walked with taps on controls found by
// name: each choice acts at once, is stored, and still acts after the game is started again
// over the same store.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "AppFixture.h"
#include "app/BoardTouchInput.h"
#include "board/GameLogic.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Search.h"
#include "platform/settings/MemorySettings.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Toggle.h"
#include "present/AppScenePresenter.h"
#include "present/ScenePresenter.h"
#include "progress/ComfortSettings.h"
#include "progress/SettingsKeys.h"
#include "screens/UIMap.h"
#include "stage/ReplayFile.h"
#include "support/TempDir.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// Keeps the settings store and the data folder outside the running game, so `restart` can stop the
// app and start a new one over the same values. Tests that look at the drawn board set `presented`
// before the first start, because the presenter is chosen while starting.
class Comfort : public AppFixture {
  protected:
    void startAtTitle() {
        TovosApplicationOptions options;
        options.dataFolder = dataFolder.path();
        if (presented) {
            options.makeScenePresenter = [this](AppPlatform& platform) {
                auto made = makeAppScenePresenter(platform);
                // Only borrowed: the app receives the owning pointer. Each start stores the newly
                // made presenter here, so after a restart the pointer refers to the new one.
                presenter = dynamic_cast<ScenePresenter*>(made.get());
                return made;
            };
        }
        start(std::move(options));
        seconds(1.0);
        ASSERT_TRUE(isOpen("UILogin"));
    }
    // A returning player: Play leads to the map, where the menu button is.
    void startOnMap() {
        (void)settings.setInt(keys::kStageAvailableCount, 2);
        (void)settings.setInt(keys::kHeadStagePos, 2);  // no new stage: no map tutorial
        // The two keys above are written first because the starting game reads them from the
        // store.
        startAtTitle();
        tap("PlayBtn");
        seconds(0.6);
        ASSERT_TRUE(isOpen("UIMap"));
    }
    // The game quits and starts again over the same store.
    void restart() {
        // Everything taken from the old app, such as a GameLogic reference, ends here and must be
        // fetched again. `startOnMap` writes the stage count and head position back to 2; other
        // stored keys are left as the test made them.
        stop();
        startOnMap();
    }
    // Stage `stage` entered as the title's Play does, its board ready for a move.
    GameLogic& playStage(int32_t stage) {
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(app().enterStage(stage));
        EXPECT_TRUE(host->runUntil(
            [this] {
                // The board is tested for null first, since it does not exist until the stage has
                // been entered. Playing alone is not enough: tovos may still be moving, and a
                // swipe or a hint needs `IsMoveAble`.
                return app().board() != nullptr &&
                       app().board()->GetGameFlow() == EGameState_Playing &&
                       app().board()->IsMoveAble();
            },
            60 * 20));
        return *app().board();
    }

    platform::Scene& scene() { return launcher->scene(); }
    UIWindowManager& windows() { return *app().windows(); }

    // A tap on a control inside one window (names repeat between windows).
    void tapIn(std::string_view window, std::string_view path) {
        // Looks the control up by path below the window's own object, so a DownBtn of one row is
        // not mistaken for another. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        const auto shown = windows().GetUIWindow(window);
        ASSERT_TRUE(shown) << window;
        const platform::ObjectHandle control = platform::findPath(scene(), shown->uiObject(), path);
        ASSERT_TRUE(scene().isAlive(control)) << "no " << path << " in " << window;
        // The rectangle measures y up from the bottom while a tap measures it down from the top.
        // On a screen 800 high, a control at y 100 with height 40 has its centre at 120 and is
        // tapped at 800 - 120 = 680.
        const platform::Rect rect = UIToolkits::GetUIObjectScreenRect(scene(), control);
        const float screenHeight = static_cast<float>(host->screenSize().height);
        host->queueTap(now(), 0,
                       {rect.x + rect.width / 2, screenHeight - (rect.y + rect.height / 2)});
        // The tap is only queued above; these frames deliver it before the caller checks its
        // effect.
        frames(2);
    }
    // Goes through the menu as a player would, so the menu button must be showing. The waits let
    // each window come up before the next tap is aimed at a control in it.
    void openSettings() {
        tap("MainBtn");
        seconds(0.3);
        tap("SettingsBtn");
        seconds(0.4);
        ASSERT_TRUE(isOpen("UISettings"));
    }
    // A label that is not found gives "<missing>", so a comparison fails with a readable text.
    std::string labelText(std::string_view window, std::string_view name) {
        const auto shown = windows().GetUIWindow(window);
        const auto* text =
            platform::findComponent<platform::Label>(scene(), shown->uiObject(), name);
        return text != nullptr ? text->text() : "<missing>";
    }
    platform::NullAudio& audio() { return host->nullAudio(); }
    // The screen pixel at a cell's centre.
    platform::PixelPoint cellPixel(Position p) {
        // Turns board units into pixels with one scale for both axes, taken from the height. With
        // 1920 pixels and a Height() of 1137 the scale is about 1.689, so an x of 100 units lands
        // near pixel 169. The y is then flipped, as board units count up from the bottom.
        const GameLogic& board = *app().board();
        const float perUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        return platform::PixelPoint{static_cast<float>(board.GetXPos(p.x)) * perUnit,
                                    static_cast<float>(host->screenSize().height) -
                                        static_cast<float>(board.GetYPos(p.x, p.y)) * perUnit};
    }
    // A swipe over the board from the cell toward its neighbour in `direction`.
    void swipe(Position from, int32_t direction) {
        // Only queues the gesture; nothing moves until the caller runs frames.
        const Position to = GameLogic::GoTo(from, direction, 1);
        host->queueSwipe(now(), 0, cellPixel(from), cellPixel(to), 0.1, 6);
    }
    // A short click on a cell of the board.
    void click(Position cell) {
        host->queueTap(now(), 0, cellPixel(cell));
        frames(2);
    }
    Position clickSelection() { return app().touchInput()->clickSelection(); }
    // A cell of stage 1 with a tovo at rest, and a neighbour of it with one.
    std::pair<Position, Position> restingPair() {
        // Returns the first match, scanning column by column. The second cell is always the one
        // below the first, which is why the tests may swipe `EDir_Down` from `from` and expect to
        // reach `to`. Nothing here asks whether the swap would make a match.
        const GameLogic& board = *app().board();
        const BoardState& state = board.State();
        for (int32_t x = state.BlockXStart; x <= state.BlockXEnd; ++x) {
            for (int32_t y = state.BlockYStart; y <= state.BlockYEnd; ++y) {
                const Position from(x, y);
                const Position to = GameLogic::GoTo(from, EDir_Down, 1);
                // The neighbour is checked against the board's bounds before its block is fetched,
                // since a cell at the edge has none below it.
                if (GameLogic::CheckPosAvailable(to) && board.GetBlock(from) != nullptr &&
                    board.GetBlock(from)->SelectAble() && board.GetBlock(to) != nullptr &&
                    board.GetBlock(to)->SelectAble()) {
                    return {from, to};
                }
            }
        }
        // Marks the test as failed but lets it run on with default positions.
        ADD_FAILURE() << "no two tovos at rest";
        return {};
    }

    testing::TempDir dataFolder;
    bool presented = false;  // the board drawn on the scene
    ScenePresenter* presenter = nullptr;
    // The tovo to move of the stored hint plays its hint animation (on the scene: the test
    // sets `presented`).
    bool hintShown() {
        // A failed EXPECT does not stop the function, so the null test below is still needed.
        EXPECT_NE(presenter, nullptr);
        if (presenter == nullptr) {
            return false;
        }
        const GameLogic& board = *app().board();
        // Entry 0 is the cell the hinted move starts from. The order of the tests matters: the
        // cell must be available before its block is fetched, and the block must exist before its
        // handle picks the view.
        const Position cell = board.State().m_saveHelpBlocks[0];
        return cell.IsAvailable() && board.GetBlock(cell) != nullptr &&
               presenter->views()[board.TovoHandle(*board.GetBlock(cell))].animation == "Help";
    }
};

TEST_F(Comfort, VolumesStepActAtOnceAndComeBackAfterARestart) {
    startOnMap();
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f) << "full volume by default";
    openSettings();
    EXPECT_EQ(labelText("UISettings", "MusicVolumeText"), "100%");
    // Each tap takes off ten points: 100, 90, 80, 70. The store keeps whole percents (70) while
    // the audio works in fractions (0.7).
    for (int i = 0; i < 3; ++i) {
        tapIn("UISettings", "Frame/MusicVolume/DownBtn");
    }
    // One step on the other row; its different result, 0.9, shows that the two volumes are kept
    // apart.
    tapIn("UISettings", "Frame/EffectsVolume/DownBtn");
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.9f);
    EXPECT_EQ(labelText("UISettings", "MusicVolumeText"), "70%");
    EXPECT_EQ(settings.getInt(keys::kMusicVolume), 70);

    tap("CloseBtn");
    seconds(0.4);
    EXPECT_FALSE(isOpen("UISettings"));
    EXPECT_TRUE(isOpen("UIMainMenu")) << "the menu button comes back";

    restart();
    // Checked before the settings window is opened, so the stored volumes must have been applied
    // by the start itself.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(audio().effectsVolume(), 0.9f);
    openSettings();
    EXPECT_EQ(labelText("UISettings", "EffectsVolumeText"), "90%");
}

TEST_F(Comfort, TheSoundSwitchesStillWorkBesideTheVolumes) {
    startOnMap();
    tap("MainBtn");
    seconds(0.3);
    tap("MusicBtn");
    EXPECT_FALSE(vars().UseMusic);
    // Music stops because of the switch, not because its volume was set to zero, so the player's
    // volume is still there when it is switched on again.
    EXPECT_FALSE(audio().isMusicPlaying());
    EXPECT_FLOAT_EQ(audio().musicVolume(), 1.0f) << "switching off leaves the volume alone";
}

TEST_F(Comfort, TheHintWaitIsChosenStoredAndPacesTheHintOfTheNextRun) {
    // The hint is read from the drawn views, so the presenter is needed from the first start on.
    presented = true;
    startOnMap();
    openSettings();
    EXPECT_EQ(labelText("UISettings", "HintDelayText"), "6 s");
    // The button walks through a ring of choices: from 6 s to 10 s, to never, and round to 3 s.
    tap("HintDelayBtn");  // 10 s
    tap("HintDelayBtn");  // never
    tap("HintDelayBtn");  // 3 s
    EXPECT_EQ(labelText("UISettings", "HintDelayText"), "3 s");
    EXPECT_EQ(settings.getInt(keys::kHintDelay), 3);

    restart();
    (void)playStage(1);
    // The wait counts from when `playStage` found the board ready for a move. 2.5 s is below the
    // stored 3 s, and one more second takes the idle time to 3.5 s, past it.
    seconds(2.5);
    EXPECT_FALSE(hintShown()) << "2.5 s idle: too early for a 3 s wait";
    seconds(1.0);
    EXPECT_TRUE(hintShown()) << "3.5 s idle: the hint shows";
}

TEST_F(Comfort, NoAutomaticHintWhenTurnedOffButTheHintButtonShowsOne) {
    presented = true;
    (void)settings.setInt(keys::kHintDelay, 0);
    startOnMap();
    (void)playStage(1);
    // Longer than the longest wait on offer, 10 s, so a hint that was merely slow would have
    // appeared by now.
    seconds(15.0);
    EXPECT_FALSE(hintShown()) << "no hint by itself";
    // Read just before the tap, so any price charged for the hint would show as a difference.
    const int32_t coins = settings.getInt(keys::kCoin);
    tap("HintBtn");
    EXPECT_TRUE(hintShown()) << "the button shows the hint at once";
    EXPECT_EQ(settings.getInt(keys::kCoin), coins) << "the hint is free";
    EXPECT_EQ(settings.getInt(keys::kUsedItemCount), 0) << "and not counted as a booster";
}

// Covers two ways the choice takes effect: read from the store when a stage is built after a
// restart, and applied to a bar that is already on screen.
TEST_F(Comfort, TheLeftHandedChoiceMirrorsTheItemBarAfterARestartAndOverARunningStage) {
    startOnMap();
    openSettings();
    tap("LeftHandedCheck");
    EXPECT_EQ(settings.getInt(keys::kLeftHanded), 1);
    tap("CloseBtn");
    seconds(0.4);

    restart();
    (void)playStage(1);
    const auto centreX = [this](std::string_view name) {
        // Distance of the button's centre from the middle of the screen, negative on the left. On
        // a screen 480 wide, a button at x 40 with width 100 gives 90 - 240 = -150.
        const platform::Rect rect = windows().GetUIWindow("UIGameBottom1")->GetChildRect(name);
        return rect.x + rect.width / 2 - static_cast<float>(host->screenSize().width) / 2;
    };
    EXPECT_LT(centreX("HintBtn"), -100.0f) << "the hint sits at the left end";
    EXPECT_GT(centreX("UseItem1Btn"), 50.0f) << "the reshuffle moves to the right";
    EXPECT_NEAR(centreX("UseItem2Btn"), 0.0f, 2.0f) << "the middle stays";

    // Turned off over the running stage, the bar goes back at once.
    tap("MainBtn");
    seconds(0.3);
    tap("SettingsBtn");
    seconds(0.4);
    // The check toggles; it was on since the first visit, so this tap turns it off.
    tap("LeftHandedCheck");
    tap("CloseBtn");
    seconds(0.4);
    EXPECT_GT(centreX("HintBtn"), 100.0f);
}

TEST_F(Comfort, TheColourAidMarksEveryColouredTovoAfterARestartAndOverARunningStage) {
    presented = true;
    // The aid sprites the board's coloured tovos show: their body sprite's name with "Aid";
    // empty when none is shown.
    const auto shownAids = [this] {
        std::vector<std::string> aids;
        const GameLogic& board = *app().board();
        for (int32_t x = 0; x < GameLogic::BlockCountX; ++x) {
            for (int32_t y = 0; y < GameLogic::BlockCountY; ++y) {
                const TovoBlock* block = board.GetBlock({x, y});
                // Skips empty cells and blocks outside the coloured range. The test leans on the
                // order of the enum: the colours that carry an aid must stay between purple and
                // cyan.
                if (block == nullptr || block->color < EColor_Purple ||
                    block->color > EColor_Cyan) {
                    continue;
                }
                const platform::ObjectHandle aid = platform::findPath(
                    scene(), presenter->tovoObject(board.TovoHandle(*block)), "Body/Aid");
                const auto* shown = scene().get(aid);
                // The aid object may be absent, or present but switched off; looking at the whole
                // hierarchy also leaves out an aid whose parent is hidden.
                if (shown != nullptr && shown->activeInHierarchy()) {
                    aids.push_back(shown->getComponent<platform::Sprite>()->spriteName());
                    // Each aid must belong to the body it sits on, so the expected name is built
                    // from the sprite the view currently holds.
                    EXPECT_EQ(
                        aids.back(),
                        std::string(presenter->views()[board.TovoHandle(*block)].sprite) + "Aid");
                }
            }
        }
        return aids;
    };
    startOnMap();
    (void)playStage(1);
    // Lets the presenter draw the board at least once; otherwise an empty list would prove
    // nothing.
    frames(2);
    EXPECT_TRUE(shownAids().empty()) << "no aid by default";
    // Turned on over the running stage, it shows at the next drawing pass.
    tap("MainBtn");
    seconds(0.3);
    tap("SettingsBtn");
    seconds(0.4);
    tap("ColourAidCheck");
    EXPECT_EQ(settings.getInt(keys::kColourAid), 1);
    tap("CloseBtn");
    seconds(0.4);
    // A lower bound is enough, since how many coloured tovos stand on the board at this moment
    // depends on the stage.
    EXPECT_GT(shownAids().size(), 20u);

    restart();
    (void)playStage(1);
    frames(2);
    EXPECT_GT(shownAids().size(), 20u) << "the choice comes back after a restart";
}

TEST_F(Comfort, AFinishedGameIsSavedFromTheResultWindowAsAReplayOfItsMoves) {
    startOnMap();
    GameLogic& board = playStage(2);
    const BoardState& state = board.State();
    // Copied before play begins, to be compared with the seed in the saved file.
    const int32_t seed = state.PlayingStageData.Seed;
    int32_t moves = 0;
    // The player makes the hinted move each time until the stage is decided.
    for (int turn = 0; turn < 40 && !isOpen("UIRetry"); ++turn) {
        if (isOpen("UIGameEnd") && board.GetGameFlow() == EGameState_End) {
            tap("EndGameBtn");  // out of moves: give up
            seconds(1.5);
            continue;
        }
        // The order is needed: `Help` is asked only when the board can move, and it must run
        // before the saved hint is read. A hint without an available third cell counts as no hint.
        if (board.GetGameFlow() != EGameState_Playing || !board.IsMoveAble() || !board.Help() ||
            !state.m_saveHelpBlocks[2].IsAvailable()) {
            seconds(0.5);
            continue;
        }
        // A swipe counts as a move only if it used up a step: with 20 left before and 19 after,
        // `moves` grows by one; with 20 still left, it does not.
        const int32_t left = state.PlayingStageData.StepLimit;
        swipe(state.m_saveHelpBlocks[0], state.m_saveHelpBlockDir);
        seconds(0.5);
        moves += state.PlayingStageData.StepLimit < left ? 1 : 0;
        // Falling tovos must come to rest before the next hint is asked for, unless the move ended
        // the stage.
        ASSERT_TRUE(host->runUntil(
            [&board] { return board.IsMoveAble() || board.GetGameFlow() == EGameState_End; },
            60 * 30));
    }
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIRetry"); }, 60 * 20));
    seconds(1.0);
    tap("SaveReplayBtn");
    EXPECT_TRUE(isOpen("UIMessageBox"));

    const std::filesystem::path file = dataFolder.path() / "tovos-replay-stage2.txt";
    // Binary, so that the reader gets the file's bytes without line-end translation.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Result<Replay> read = readReplay(text.str(), file.string());
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.value().stage, 2);
    EXPECT_EQ(read.value().seed, seed);
    // The count here is a lower limit: the replay may hold moves this loop did not count, but not
    // fewer.
    EXPECT_GE(static_cast<int32_t>(read.value().moves.size()), moves) << "every move is there";
    // Guards against a run in which hardly a move was made, which the comparison above would let
    // through.
    EXPECT_GT(moves, 3);
}

TEST_F(Comfort, TheSaveGoesToAFileAndComesBackAfterTheStoreIsWiped) {
    (void)settings.setInt(keys::kCoin, 345);
    (void)settings.setString(keys::kStageStars, "3|2|0|0");
    (void)settings.setInt(keys::kMusicVolume, 30);
    startOnMap();  // two stages open
    (void)settings.setInt(keys::kHeartCount, 2);
    // The game works on its own copy of the heart count, so a value written straight to the store
    // has to be read in again.
    vars().ReadHeart();
    openSettings();
    tap("ExportBtn");
    EXPECT_TRUE(isOpen("UIMessageBox"));
    tap("OKBtn");
    seconds(0.3);
    const std::filesystem::path file = dataFolder.path() / "tovos-save.json";
    ASSERT_TRUE(std::filesystem::exists(file));

    // Everything lost, as on a new phone.
    ASSERT_TRUE(settings.deleteAll());
    (void)settings.setInt(keys::kCoin, 100);
    tap("ImportBtn");
    EXPECT_TRUE(isOpen("UIMessageBox"));
    EXPECT_EQ(settings.getInt(keys::kCoin), 345);
    EXPECT_EQ(settings.getString(keys::kStageStars), "3|2|0|0");
    EXPECT_EQ(settings.getInt(keys::kStageAvailableCount), 2);
    EXPECT_EQ(vars().HeartCount, 2) << "the working copies are read again";
    // The first field of "3|2|0|0" belongs to stage 1 and sits at index 0.
    EXPECT_EQ(vars().StageStarArray.at(0), 3);
    EXPECT_EQ(vars().Comfort.musicVolume, 30);
    // The stored 30 percent reaches the audio without a restart.
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.3f);
    tap("OKBtn");
    seconds(0.3);

    // A save from a newer game is refused, and nothing changes.
    {
        // The inner block closes the stream, so the text is on disk before Import reads it.
        // Truncating replaces the good save under the same name.
        std::ofstream newer(file, std::ios::binary | std::ios::trunc);
        newer << R"({"format": "tovos-save", "version": 9, "values": {"coin": 1}})";
    }
    tap("ImportBtn");
    EXPECT_TRUE(isOpen("UIMessageBox"));
    EXPECT_NE(labelText("UIMessageBox", "MessageLabel").find("newer version"), std::string::npos)
        << labelText("UIMessageBox", "MessageLabel");
    // Still 345 and not the file's 1: the version is refused before any value is taken over.
    EXPECT_EQ(settings.getInt(keys::kCoin), 345);
}

TEST_F(Comfort, PracticeOnAWonStageTakesNoHeartAndRecordsNothing) {
    (void)settings.setString(keys::kStageStars, "2|0|0|0");
    (void)settings.setString(keys::kStageScores, "9000|0|0|0");
    startOnMap();
    // Calls the map's click handler directly, so the stage's place on the map does not matter.
    const auto openStageInfo = [this](int32_t stage) {
        windows().GetUIWindow<UIMap>()->OnStageClicked(stage);
        seconds(0.6);
        ASSERT_TRUE(isOpen("UIStageInfo"));
    };
    // The stars "2|0|0|0" make stage 1 won and leave stage 2 open but not won.
    openStageInfo(2);
    const auto practiceShown = [this] {
        const auto info = windows().GetUIWindow("UIStageInfo");
        const platform::ObjectHandle button =
            platform::findPath(scene(), info->uiObject(), "Frame/PracticeBtn");
        return scene().isAlive(button) && scene().get(button)->activeInHierarchy();
    };
    EXPECT_FALSE(practiceShown()) << "no practice on a stage not won yet";
    tap("CloseBtn");
    seconds(0.4);

    openStageInfo(1);
    EXPECT_TRUE(practiceShown());
    // Hearts, stars, scores, failures and coins are noted before practice starts, so that a change
    // made on entering is caught as well as one made at the end.
    const int32_t hearts = vars().HeartCount;
    const std::string stored =
        settings.getString(keys::kStageStars) + " " + settings.getString(keys::kStageScores) + " " +
        settings.getString(keys::kStageFailed) + " " + std::to_string(settings.getInt(keys::kCoin));
    tap("PracticeBtn");
    ASSERT_TRUE(host->runUntil(
        [this] {
            return app().board() != nullptr && app().board()->GetGameFlow() == EGameState_Playing;
        },
        60 * 20));
    EXPECT_EQ(vars().HeartCount, hearts) << "no heart taken";
    // Hearts and the flag are checked as soon as the board plays, since an ordinary entry could
    // have taken its heart by then.
    EXPECT_TRUE(vars().Practice);

    // Play it out with the hinted moves, then give up when the moves run out.
    GameLogic& board = *app().board();
    // The same kind of loop as for the replay, but it also waits while a tutorial window is open.
    // Swipes that use no step do no harm here, because nothing counts them.
    for (int turn = 0; turn < 60 && !isOpen("UIRetry"); ++turn) {
        if (isOpen("UIGameEnd") && board.GetGameFlow() == EGameState_End) {
            tap("EndGameBtn");
            seconds(1.5);
            continue;
        }
        if (isOpen("UIFTUE") || board.GetGameFlow() != EGameState_Playing || !board.IsMoveAble() ||
            !board.Help() || !board.State().m_saveHelpBlocks[2].IsAvailable()) {
            seconds(0.5);
            continue;
        }
        swipe(board.State().m_saveHelpBlocks[0], board.State().m_saveHelpBlockDir);
        seconds(0.5);
        (void)host->runUntil(
            [&board] { return board.IsMoveAble() || board.GetGameFlow() == EGameState_End; },
            60 * 30);
    }
    ASSERT_TRUE(host->runUntil([this] { return isOpen("UIRetry"); }, 60 * 20));
    seconds(1.0);
    EXPECT_EQ(settings.getString(keys::kStageStars) + " " + settings.getString(keys::kStageScores) +
                  " " + settings.getString(keys::kStageFailed) + " " +
                  std::to_string(settings.getInt(keys::kCoin)),
              stored)
        << "stars, scores, failures and coins as they were";
    EXPECT_EQ(vars().HeartCount, hearts) << "and no heart given back either";
}

// The second argument is only the fallback for a store without a choice. Once a value is stored it
// wins either way, so the test sets each value against the opposite default.
TEST(ClickToSwapDefault, OnWhereAMousePointsUntilThePlayerChooses) {
    platform::MemorySettings store;
    EXPECT_TRUE(ComfortSettings::load(store, true).clickToSwap) << "the desktop";
    EXPECT_FALSE(ComfortSettings::load(store, false).clickToSwap) << "a phone";
    ComfortSettings comfort;
    comfort.setClickToSwap(store, false);
    EXPECT_FALSE(ComfortSettings::load(store, true).clickToSwap) << "the player's choice holds";
    comfort.setClickToSwap(store, true);
    EXPECT_TRUE(ComfortSettings::load(store, false).clickToSwap);
}

TEST_F(Comfort, ClickToSwapIsOnByDefaultOnTheDesktopAndItsChoiceSurvivesARestart) {
    startOnMap();
    {
        // The inner block ends the life of the board reference and the two cells before the
        // restart replaces the board.
        GameLogic& board = playStage(1);
        const auto [from, to] = restingPair();
        // The first click only picks the cell; the second, on its neighbour, makes the swap. The
        // timer is looked at straight afterwards, while the swap is still running.
        click(from);
        EXPECT_EQ(clickSelection(), from) << "on by default";
        click(to);
        EXPECT_EQ(board.State().timerMoveBlock.GetState(), ERunning) << "the pair swaps";
        EXPECT_EQ(board.State().m_selectedPos[1], to);
        // Lets the swap and what follows from it finish before the menu is tapped.
        seconds(3.0);
    }

    // Turned off over the running stage: a click picks nothing from now on, and after a restart.
    tap("MainBtn");
    seconds(0.3);
    tap("SettingsBtn");
    seconds(0.4);
    tap("ClickToSwapCheck");
    EXPECT_EQ(settings.getInt(keys::kClickToSwap), 0);
    tap("CloseBtn");
    seconds(0.4);
    restart();
    {
        GameLogic& board = playStage(1);
        const auto [from, to] = restingPair();
        click(from);
        // An unavailable position stands for no selection. The second click is still made, to show
        // that a pair of clicks does not swap either.
        EXPECT_FALSE(clickSelection().IsAvailable());
        click(to);
        EXPECT_NE(board.State().timerMoveBlock.GetState(), ERunning);
        swipe(from, EDir_Down);
        // A swipe is only queued, so it needs frames before the board has taken it up.
        frames(10);
        EXPECT_EQ(board.State().m_selectedPos[1], to) << "swipes swap as ever";
    }

    // And on again: stored, and it acts after the next restart.
    seconds(3.0);
    tap("MainBtn");
    seconds(0.3);
    tap("SettingsBtn");
    seconds(0.4);
    tap("ClickToSwapCheck");
    EXPECT_EQ(settings.getInt(keys::kClickToSwap), 1);
    tap("CloseBtn");
    seconds(0.4);
    restart();
    (void)playStage(1);
    const Position from = restingPair().first;
    click(from);
    EXPECT_EQ(clickSelection(), from);
}

// ---- text size

// The text scale every label of the last frame asked the renderer for; 0 when none was drawn.
float drawnTextScale(const TovosAppLaugher& launcher) {
    float scale = 0.0f;
    for (const platform::DrawItem& item : launcher.drawList().items()) {
        if (item.kind == platform::DrawKind::Label) {
            // Zero means that no label has been seen yet. Scales of 1, 1 give 1, while 1 followed
            // by a larger one gives -1, which equals no scale a test expects, so a single label
            // left at the old size fails the comparison.
            if (scale != 0.0f && item.textScale != scale) {
                return -1.0f;  // labels disagree
            }
            scale = item.textScale;
        }
    }
    return scale;
}

TEST_F(Comfort, LargerTextGrowsEveryLabelAtOnceAndAfterARestart) {
    startOnMap();
    openSettings();
    EXPECT_FLOAT_EQ(drawnTextScale(*launcher), 1.0f) << "labels as authored by default";
    tap("LargerTextCheck");
    EXPECT_EQ(settings.getInt(keys::kLargerText), 1);
    // The draw list holds the last frame, so one more frame must be drawn with the new size.
    frames(1);
    EXPECT_FLOAT_EQ(drawnTextScale(*launcher), ComfortSettings::kLargerTextScale)
        << "the open window redraws at the new size";
    tap("CloseBtn");
    seconds(0.4);

    restart();
    openSettings();
    EXPECT_FLOAT_EQ(drawnTextScale(*launcher), ComfortSettings::kLargerTextScale);
    // Asks the control itself, because the right text size alone would not show that the tick was
    // restored from the store.
    const auto* tick =
        windows().GetUIWindow("UISettings")->GetChildComponent<platform::Toggle>("LargerTextCheck");
    ASSERT_NE(tick, nullptr);
    EXPECT_TRUE(tick->value()) << "the window shows the stored choice";
    tap("LargerTextCheck");
    frames(1);
    EXPECT_EQ(settings.getInt(keys::kLargerText), 0);
    EXPECT_FLOAT_EQ(drawnTextScale(*launcher), 1.0f);
}

}  // namespace
}  // namespace tovos::test
