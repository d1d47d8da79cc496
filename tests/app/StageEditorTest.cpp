// The stage editor over a running stage, as a designer uses it: `tovos --dev --stage 3`, the
// head's editor button, taps on the panel's controls and on board cells, and saves that land in
// memory as development saves do on the desktop.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "present/AppScenePresenter.h"
#include "screens/UIStageEditor.h"
#include "stage/CommaList.h"
#include "ui/UIDrawer.h"
#include "ui/UIWindowManager.h"

namespace tovos::test {
namespace {

// Stage 3 for these tests: a fruit stage with birth cells on row 0, a portal from (4, 2) to
// (4, 5), stones at (2, 5) and (6, 5) and fruit exits on the bottom rows.
constexpr int32_t kStage = 3;
// Each line is a key, a tab and a value. GridDataArray holds 81 numbers, row by row from the top,
// so cell (x, y) is number x + 9 * y: the portal entry (4, 2) is number 22 (1537), its exit (4, 5)
// number 49 (2561), and the stone at (2, 5) number 47 (48).
constexpr const char* kStageText =
    "Target\t1\nStepLimit\t20\nColorCount\t5\nNut1Count\t2\nNut2Count\t2\n"
    "NutInitCount\t1\nNutMaxCount\t2\nNutMinCount\t1\nNutStep\t5\nSeed\t303\n"
    "StarScore\t15000,58000,77000,\n"
    "GridDataArray\t9,9,9,9,9,9,9,9,9,1,1,1,1,1,1,1,1,1,1,1,1,1,1537,1,1,1,1,1,1,1,1,0,1,1,1,1,"
    "1,1,1,1,0,1,1,1,1,1,1,48,1,2561,1,48,1,1,1,1,1,1,1,1,1,1,1,257,1,1,1,1,1,1,1,257,0,257,257,"
    "257,257,257,257,257,0,\n"
    "PortalArray\t4,2,4,5,1,\n";
// These two repeat the PortalArray line and the two portal cells of kStageText. Change them
// together, or the portal tests tap cells that are not taken.
const Position kPortalFrom{4, 2};
const Position kPortalTo{4, 5};

// Two stage records matter in these tests. vars().CurStageData is the stage as designed, which a
// save writes; playing() is the running board's record, which moves and broken stones change.
// Several tests make the two differ on purpose and then check which one was used.
class StageEditor : public AppFixture {
  protected:
    void SetUp() override {
        // Settings and level texts have to be in place before start(), which goes straight into
        // stage 3 with them.
        texts.allowSaves();
        // The stage's story is told and its tutorial gone: the board is free at once.
        ASSERT_TRUE(settings.setInt("StageStartDialogFinished", kStage).ok());
        texts.set("FTUE3", "");
        texts.set("Level3", kStageText);
        TovosApplicationOptions options;
        options.developerStage = kStage;
        options.makeScenePresenter = makeAppScenePresenter;
        start(std::move(options), {.platformKind = platform::PlatformKind::DesktopDev});
        waitForPlay();
        tap("EditorBtn");
        ASSERT_TRUE(isOpen("UIStageEditor"));
    }

    // Waits for three things in turn: a board exists, its flow is in play, and it accepts moves.
    // The null test comes first because board() dereferences the pointer. A timeout fails the test
    // but returns only from this helper, so the caller's next line still runs.
    void waitForPlay() {
        ASSERT_TRUE(host->runUntil(
            [this] {
                return app().board() != nullptr && board().GetGameFlow() == EGameState_Playing &&
                       board().IsMoveAble();
            },
            60 * 20));
    }

    GameLogic& board() { return *app().board(); }
    const StageData& playing() { return board().State().PlayingStageData; }

    // One swap the hint finds, swiped on the board; then the board is left to settle.
    void playHintMove() {
        // Help() leaves its result in the board's state: a cell and a direction. The swipe runs
        // from that cell to its neighbour one step that way, so the test needs no knowledge of
        // which tovos were dealt.
        waitForPlay();
        ASSERT_TRUE(board().Help());
        const Position from = board().State().m_saveHelpBlocks[0];
        const Position to = GameLogic::GoTo(from, board().State().m_saveHelpBlockDir, 1);
        host->queueSwipe(now(), 0, cellPixel(from), cellPixel(to), 0.1, 6);
        seconds(3.0);
    }
    // Only for use while the editor is open: the cast result is dereferenced unchecked. SetUp
    // asserts that the window is open for this reason.
    UIStageEditor& editor() {
        return *dynamic_cast<UIStageEditor*>(
            app().windows()->GetUIWindow(UIStageEditor::kWindowName).get());
    }

    // Turns a cell into a screen pixel. One scale, taken from the heights, serves both axes. Board
    // y grows upwards and pixel y downwards, hence the subtraction: at 2 pixels per unit on a
    // screen 1000 pixels high, board y 100 becomes pixel y 800.
    platform::PixelPoint cellPixel(Position p) {
        const float perUnit =
            static_cast<float>(host->screenSize().height) / static_cast<float>(app().Height());
        return {static_cast<float>(board().GetXPos(p.x)) * perUnit,
                static_cast<float>(host->screenSize().height) -
                    static_cast<float>(board().GetYPos(p.x, p.y)) * perUnit};
    }
    // The tap is only queued; the frames that follow deliver it, so callers can check the outcome
    // at once. Pick cells the open panel does not cover, or fold the panel first.
    void tapCell(Position p) {
        host->queueTap(now(), 0, cellPixel(p));
        frames(2);
    }

    // Writes the value straight into the field, past the filter that typing goes through. That
    // lets a test put in "12a", which typing would cut to "12", and so reach the checks made on
    // saving.
    void setInput(std::string_view name, std::string value) {
        auto* input = editor().GetChildComponent<platform::TextInput>(name);
        ASSERT_NE(input, nullptr) << name;
        input->setValue(std::move(value));
    }
    // A missing field gives a text no test expects, so the comparison fails with a readable
    // message instead of a null access.
    std::string input(std::string_view name) {
        const auto* field = editor().GetChildComponent<platform::TextInput>(name);
        return field != nullptr ? field->value() : "<missing>";
    }
    std::string label(std::string_view name) {
        const auto* text = editor().GetChildComponent<platform::Label>(name);
        return text != nullptr ? text->text() : "<missing>";
    }
    // A missing toggle reads as off, so only a true result shows that the control is there.
    bool toggled(std::string_view name) {
        const auto* toggle = editor().GetChildComponent<platform::Toggle>(name);
        return toggle != nullptr && toggle->value();
    }

    // Switches tab first, because a test may have left the panel on the grid or tools tab.
    void save() {
        tap("StageTab");
        tap("SaveBtn");
    }
    // The level file saved last, read as a table.
    ConfigOperator saved() {
        // SetUp already put a Level3 text in place, so finding one here does not prove that a save
        // took place. Tests that need this proof look at texts.savedNames().
        ConfigOperator table("Level3");
        const std::optional<std::string> text = texts.loadText("Level3");
        EXPECT_TRUE(text.has_value());
        table.Read(text.value_or(""), true);
        return table;
    }
    // An absent key gives an empty list, and a piece that is no number gives -1. Since -1 has
    // every bit set, it also fails the tests that expect certain flags to be clear.
    std::vector<int32_t> savedList(std::string_view key) {
        std::vector<int32_t> numbers;
        // The table needs a name here: item points into it and is used until the loop ends.
        const ConfigOperator table = saved();
        const ConfigItem* item = table.Find(key);
        if (item != nullptr) {
            for (std::string_view piece : splitCommaList(item->Value)) {
                numbers.push_back(ParseConfigInt(piece).value_or(-1));
            }
        }
        return numbers;
    }
    int32_t savedInt(std::string_view key) {
        int32_t value = -1;
        EXPECT_TRUE(saved().GetIntValue(key, value).ok());
        return value;
    }
    // The same numbering as in kStageText: (2, 5) is 2 + 9 * 5 = 47. at() throws if the saved list
    // is too short, instead of reading past its end.
    int32_t savedCell(Position p) { return savedList("GridDataArray").at(p.x + 9 * p.y); }
};

TEST_F(StageEditor, OpensAtTheRightEdgeWithTheStagesNumbers) {
    EXPECT_TRUE(vars().EditStageMode);
    EXPECT_EQ(input("LevelInput"), "3");
    EXPECT_EQ(input("StepLimit"), std::to_string(vars().CurStageData.StepLimit));
    // kStageText has no collection keys, so the goal's three numbers are all zero.
    EXPECT_EQ(input("Collects0Input"), "0,0,0");
    EXPECT_TRUE(toggled("TargetMode1")) << "stage 3 brings fruit down";
    EXPECT_FALSE(toggled("TargetMode0"));
    EXPECT_EQ(label("SeedLabel"), std::to_string(playing().Seed));

    // The panel stays clear of the left of the board.
    const std::optional<platform::PixelPoint> save = frame::controlTapPoint("ToolsTab");
    ASSERT_TRUE(save.has_value());
    EXPECT_GT(save->x, static_cast<float>(host->screenSize().width) * 0.6f);

    tap("CloseBtn");
    seconds(0.5);
    EXPECT_FALSE(isOpen("UIStageEditor"));
    EXPECT_FALSE(vars().EditStageMode);
    EXPECT_EQ(vars().EditState, TEditState::None);
}

TEST_F(StageEditor, TheBoardShowsTheEditingMarkers) {
    frames(2);
    const UIDrawer& drawer = *UIDrawer::Singleton();
    // Marker names end in the cell key x + 10 * y: (0, 0) gives 0, (0, 1) gives 10 and (3, 1)
    // gives 13. This differs from the x + 9 * y used in the level file.
    EXPECT_NE(drawer.find("Birth0"), nullptr) << "(0, 0) is a birth cell";
    EXPECT_EQ(drawer.find("Birth10"), nullptr) << "(0, 1) is not";
    // Both marks of a portal carry the key of its exit, (4, 5), which is 54; the entry (4, 2) does
    // not appear in the name.
    EXPECT_NE(drawer.find("InviPortalStart54"), nullptr);
    EXPECT_NE(drawer.find("InviPortalEnd54"), nullptr);
    EXPECT_EQ(drawer.find("XYInfo13"), nullptr);

    tap("InfoXY");
    tap("InfoFlag");
    EXPECT_TRUE(vars().ShowXYInfo);
    EXPECT_TRUE(vars().ShowFlagInfo);
    frames(2);
    const UIDrawerData* xy = drawer.find("XYInfo13");
    ASSERT_NE(xy, nullptr);
    EXPECT_EQ(xy->xPos, board().GetXPos(3) - 30);
    EXPECT_EQ(xy->yPos, board().GetYPos(3, 1) - 30);
    // Looks for a stone in the running record, since that is what the board shows now. The scan
    // keeps the last one found, column by column: with both stones standing that is (6, 5), key
    // 56.
    Position stoneCell;
    for (int32_t x = 0; x < 9; ++x) {
        for (int32_t y = 0; y < 9; ++y) {
            if (playing().CheckFlag(x, y, GridFlag::Stone)) {
                stoneCell = Position(x, y);
            }
        }
    }
    const auto* stone = drawer.find("FlagInfo" + std::to_string(stoneCell.ToInt()));
    ASSERT_NE(stone, nullptr);
    EXPECT_EQ(dynamic_cast<const platform::Label*>(stone->uiWidget)->text(), "St,");

    tap("CloseBtn");
    seconds(0.5);
    EXPECT_EQ(drawer.find("Birth0"), nullptr) << "the marks go with the editor";
}

TEST_F(StageEditor, PortalToolTakesTwoTapsAndRefusesTakenEnds) {
    // The tool alternates between two steps: the first accepted tap sets the entry, the second
    // adds the portal and goes back to the first step. A refused tap stays on its step, so the
    // test can go on tapping without starting over.
    tap("EditPortal");
    EXPECT_EQ(vars().EditState, TEditState::EditPortal);
    frames(1);
    EXPECT_EQ(label("EditPortalTip"), "Edit Portal: 选择Pos1");

    // The shipped portal's entry is taken: refused at the first tap.
    tapCell(kPortalFrom);
    EXPECT_EQ(vars().EditingPortalTip, "选择了重复的开始点, 重新选择Pos1");
    EXPECT_FALSE(vars().EditingPortal.from.IsAvailable());

    tapCell({2, 3});
    EXPECT_EQ(vars().EditingPortalTip, "Edit Portal: 选择Pos2");
    tapCell({2, 3});
    EXPECT_EQ(vars().EditingPortalTip, "起始点和终点不能是同一点, 重新选择Pos2");
    EXPECT_EQ(vars().EditingPortal.from, Position(2, 3)) << "the entry is kept";
    // Its exit is taken: refused at the second tap.
    tapCell(kPortalTo);
    EXPECT_EQ(vars().EditingPortalTip, "选择了重复的结束点, 重新选择Pos2");
    tapCell({2, 6});
    EXPECT_EQ(vars().EditingPortalTip, "Edit Portal: 添加成功， 重新选择Pos1");
    frames(1);
    EXPECT_EQ(label("EditPortalTip"), vars().EditingPortalTip);
    // The new portal is in the designed record before any save.
    EXPECT_EQ(vars().CurStageData.PortalToMap->size(), 2u);

    save();
    // In the order of the exits' cell keys, 54 before 62.
    EXPECT_EQ(savedList("PortalArray"), (std::vector<int32_t>{4, 2, 4, 5, 1, 2, 3, 2, 6, 1}));
    // Masked, so that only the two portal flags are tested and the cell's other flags are left
    // open.
    EXPECT_EQ(savedCell({2, 3}) & (GridFlag::Portal | GridFlag::PortalStart),
              GridFlag::Portal | GridFlag::PortalStart);
}

TEST_F(StageEditor, ClearingAllPortalsThenSavingWritesNoPortal) {
    tap("ClearAllPortalBtn");
    save();
    // Exactly one save, and to the level file of the stage being edited.
    ASSERT_EQ(texts.savedNames(), std::vector<std::string>{"Level3"});
    EXPECT_TRUE(savedList("PortalArray").empty());
    // Clearing has to reach the cells as well as the list: a cell that keeps one of these three
    // flags would name a portal that PortalArray no longer has.
    constexpr GridFlags kPortalBits =
        GridFlag::Portal | GridFlag::PortalStart | GridFlag::PortalEnd;
    for (int32_t cell : savedList("GridDataArray")) {
        EXPECT_EQ(cell & kPortalBits, 0);
    }
    EXPECT_TRUE(vars().CurStageData.PortalToMap->empty()) << "the reloaded record agrees";
}

TEST_F(StageEditor, ScoreTargetWithATimeLimitIsATimedStage) {
    tap("TargetMode2");
    EXPECT_EQ(playing().Target, GameTarget::GetScore);
    setInput("TimeLimit", "60");
    save();
    EXPECT_EQ(savedInt("Target"), 2);
    EXPECT_EQ(savedInt("TimeLimit"), 60);
    // kStageText has target 1 and no time limit, so this type can only come from what was just
    // saved: target 2 together with 60 in TimeLimit.
    EXPECT_EQ(app().config().GetStageType(kStage), static_cast<int32_t>(StageType::Time));
    EXPECT_NE(editor().statusText().find("3"), std::string::npos) << editor().statusText();
}

TEST_F(StageEditor, CollectionGoalsNeedThreeNumbersAndNoColourCountMeansSeven) {
    tap("TargetMode3");
    // Two numbers where three are needed, so the first save is refused and the status names the
    // field.
    setInput("Collects1Input", "5,2");
    setInput("ColorCount", "0");
    save();
    EXPECT_TRUE(texts.savedNames().empty());
    EXPECT_NE(editor().statusText().find("Collects1Input"), std::string::npos)
        << editor().statusText();

    setInput("Collects1Input", "5,2,0");
    // The refused save left the panel on the stage tab and ColorCount at "0", so correcting the
    // one field is enough, and the 7 below comes from that 0.
    tap("SaveBtn");
    ASSERT_EQ(texts.savedNames().size(), 1u) << editor().statusText();
    EXPECT_EQ(savedInt("Target"), 3);
    EXPECT_EQ(savedInt("ColorCount"), 7);
    // The field's first number goes to the counts and its second to the colours, each at the
    // field's own place: "5,2,0" in field 1 gives {0, 5, 0} and {0, 2, 0}.
    EXPECT_EQ(savedList("CollectCount"), (std::vector<int32_t>{0, 5, 0}));
    EXPECT_EQ(savedList("CollectColors"), (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(input("Collects1Input"), "5,2,0") << "the fields show the stage just saved";
}

TEST_F(StageEditor, ReseedShowsASeedBelowAThousand) {
    seconds(1.37);
    tap("StageTab");
    tap("ReSeedBtn");
    const std::string shown = label("SeedLabel");
    const std::optional<int32_t> seed = ParseConfigInt(shown);
    ASSERT_TRUE(seed.has_value()) << shown;
    EXPECT_GE(*seed, 0);
    EXPECT_LE(*seed, 999);
    // The running board has to take the new seed too, not just the label.
    EXPECT_EQ(playing().Seed, *seed);
}

TEST_F(StageEditor, APaintedStageSavedAndEnteredAgainPlaysWithThePaintedCells) {
    tap("GridTab");
    tap("GridStoneBtn");
    EXPECT_EQ(vars().EditState, TEditState::EditStageGrid);
    EXPECT_EQ(vars().EditingGrid, GridFlag::NotGenerateTovo | GridFlag::Stone);
    EXPECT_TRUE(toggled("GridFlag5"));
    EXPECT_TRUE(toggled("GridFlag6"));
    EXPECT_FALSE(toggled("GridFlag1"));
    tapCell({1, 3});
    EXPECT_EQ(board().GetBlock(1, 3), nullptr) << "no tovo under a stone";
    // Play the save must not carry: a stone broken by a removal beside it, and a move made.
    const Position stone(2, 5);
    ASSERT_TRUE(playing().CheckFlag(stone.x, stone.y, GridFlag::Stone));
    tap("ToolsTab");
    tap("EatBlock");
    // With EatBlock chosen the tap removes the tovo at (2, 4), directly above the stone, instead
    // of painting another stone there.
    tapCell({2, 4});
    seconds(2.0);
    ASSERT_FALSE(playing().CheckFlag(stone.x, stone.y, GridFlag::Stone));
    playHintMove();
    // Makes sure the two records really differ by now; otherwise the StepLimit check after the
    // save would prove nothing.
    ASSERT_LT(playing().StepLimit, vars().CurStageData.StepLimit);
    save();
    // Compared whole and not masked: painting replaces the cell's flags, it does not add to them.
    EXPECT_EQ(savedCell({1, 3}), GridFlag::NotGenerateTovo | GridFlag::Stone);
    EXPECT_GT(savedInt("StepLimit"), playing().StepLimit) << "the limit typed, not the moves left";
    EXPECT_EQ(savedCell(stone) & GridFlag::Stone, GridFlag::Stone) << "the stone as designed";

    // Entering the stage again builds the board from the saved level, so the painted stone has to
    // come back by way of the file.
    ASSERT_TRUE(app().enterStage(kStage));
    waitForPlay();
    EXPECT_TRUE(playing().CheckFlag(1, 3, GridFlag::Stone));
    EXPECT_EQ(board().GetBlock(1, 3), nullptr);
    EXPECT_GE(playing().StoneCount, 1);
}

TEST_F(StageEditor, TypingGoesToTheFieldLastTapped) {
    tap("StageTab");
    tap("StepLimit");
    launcher->onEditKey(platform::Application::EditKey::Backspace);
    launcher->onEditKey(platform::Application::EditKey::Backspace);
    // The field holds "20", so two presses empty it; the third falls on an empty field and must do
    // no harm.
    launcher->onEditKey(platform::Application::EditKey::Backspace);
    EXPECT_EQ(input("StepLimit"), "");
    launcher->onTextTyped("4x2");  // the field takes digits only
    EXPECT_EQ(input("StepLimit"), "42");

    tap("TimeLimit");
    launcher->onTextTyped("7");
    EXPECT_EQ(input("StepLimit"), "42") << "only one field takes the typing";
    // The stage sets no time limit, so the field starts at "0" and the typed digit is added after
    // it.
    EXPECT_EQ(input("TimeLimit"), "07");
    launcher->onEditKey(platform::Application::EditKey::Enter);
    launcher->onTextTyped("1");
    EXPECT_EQ(input("TimeLimit"), "07") << "Enter ends the typing";
}

TEST_F(StageEditor, ANewBoardBringsItsOwnNumbersIntoTheFields) {
    setInput("LevelInput", "3");
    vars().CurStageNum = 4;
    // The record is loaded before the board is built again, and the editor is told nothing: within
    // the next frames it has to notice the change by itself.
    ASSERT_TRUE(vars().CurStageData.LoadStageData(4, texts).ok());
    // Built as "Next" builds a board, with no word to the editor.
    board().ClearLogic(false);
    ASSERT_TRUE(board().InitLogic(-1).ok());
    frames(2);
    EXPECT_EQ(input("LevelInput"), "4") << "a save now writes stage 4, not 3";
    EXPECT_EQ(input("StepLimit"), std::to_string(vars().CurStageData.StepLimit));
}

TEST_F(StageEditor, BadInputsStopTheSaveBeforeAnythingIsWritten) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Not a number, empty, above the seven colours, negative, and two stage numbers outside the
    // range. Each entry has to be refused by itself.
    const Case cases[] = {
        {"StepLimit", "12a"}, {"Star2", ""},       {"ColorCount", "8"},
        {"NutStep", "-1"},    {"LevelInput", "0"}, {"LevelInput", "999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = \"" + c.value + "\"");
        // Kept to be put back at the end of the round; otherwise the next save could be refused
        // because of this field and not the one under test.
        const std::string before = input(c.field);
        setInput(c.field, c.value);
        save();
        EXPECT_TRUE(texts.savedNames().empty());
        EXPECT_NE(editor().statusText().find(c.field), std::string::npos) << editor().statusText();
        EXPECT_EQ(label("StatusLabel"), editor().statusText());
        setInput(c.field, before);
    }
}

TEST_F(StageEditor, AFruitStageWithoutAFreeBirthCellIsRefused) {
    tap("GridTab");
    // The plain brush takes the birth flag off every row 0 cell it touches, which leaves the fruit
    // no cell to enter by.
    tap("GridNormalBtn");
    // Folded, the panel leaves the whole board to the taps.
    tap("FoldBtn");
    for (int32_t x = 0; x < 9; ++x) {
        if (board().CellExists(x, 0)) {
            tapCell({x, 0});
        }
    }
    // Unfolded again, because save() needs the panel's tab and button.
    tap("FoldBtn");
    save();
    EXPECT_TRUE(texts.savedNames().empty());
    EXPECT_NE(editor().statusText().find("birth"), std::string::npos) << editor().statusText();
}

TEST_F(StageEditor, RevertOutsideTheStagesOpensNoFile) {
    setInput("LevelInput", "0");
    tap("StageTab");
    tap("RevertBtn");
    EXPECT_NE(editor().statusText().find("LevelInput"), std::string::npos);
    setInput("LevelInput", "3");
    playHintMove();
    ASSERT_LT(playing().StepLimit, vars().CurStageData.StepLimit);
    tap("RevertBtn");
    EXPECT_EQ(playing().StepLimit, vars().CurStageData.StepLimit);
    // Compares the pointers, not the contents: after a revert the running stage must have its own
    // portal map, or a change to one record would show in the other.
    EXPECT_NE(playing().PortalToMap, vars().CurStageData.PortalToMap);
}

TEST_F(StageEditor, EveryTextTheEditorShowsHasEnglishAndChinese) {
    std::ifstream in(std::string(TOVOS_DEFAULT_ASSET_DIR) + "/ui/UIStageEditor.json");
    ASSERT_TRUE(in);
    std::vector<std::string> keys;
    // A std::function, since the lambda calls itself for child nodes. The defaults given to
    // value() let nodes without components or children pass as empty.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        for (const nlohmann::json& c : node.value("components", nlohmann::json::array())) {
            const std::string text = c.value("text", "");
            if (c.value("type", "") == "Label" && text.starts_with('@')) {
                keys.push_back(text.substr(1));
            }
        }
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array())) {
            walk(child);
        }
    };
    walk(nlohmann::json::parse(in));
    // Without this, a layout with no '@' labels would pass the loops below without checking
    // anything.
    ASSERT_FALSE(keys.empty());
    for (const char* language : {"English", "Chinese"}) {
        ASSERT_TRUE(app().texts().setLanguage(language).ok());
        for (const std::string& key : keys) {
            // A lookup that gives back the key itself counts as a missing text.
            EXPECT_NE(app().texts().text(key), key) << language << " lacks " << key;
        }
    }
}

}  // namespace
}  // namespace tovos::test
