/*
 * Drives the loading and saving of stages over text held in memory. LevelText builds a sound
 * level, a test alters keys or cells, MemoryTextAssets serves the text under names like Level2 and
 * FTUE2, and LoadStageData parses it. A fault ends in one of three ways: a broken level file fails
 * the load and leaves the record as it was, a doubtful but playable value loads with a warning,
 * and a broken tutorial is logged and left out. Loads refill the record's maps in place, so
 * working copies made earlier see the new contents.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <string>
#include <utility>

#include "LevelText.h"
#include "platform/assets/TextAssets.h"
#include "platform/core/Log.h"
#include "stage/BoardSpecialSource.h"
#include "stage/StageData.h"

namespace tovos {
namespace {

using platform::MemoryTextAssets;
using testing_support::LevelText;

// Plays the board that SaveStageData asks for the specials to write. A test fills the map, and a
// cell not listed answers ESpecial_Normal, so an empty FixedBoard yields a stage without specials.
class FixedBoard : public BoardSpecialSource {
  public:
    TSpecialBlock specialAt(int32_t x, int32_t y) const override {
        // The keys are packed cells, so a test must fill the map through Position::ToInt or the
        // lookup misses.
        auto it = specials.find(Position(x, y).ToInt());
        return it == specials.end() ? ESpecial_Normal : it->second;
    }
    std::map<int32_t, TSpecialBlock> specials;
};

// Builds a grid of plain cells, each followed by a comma, so that the cell count can be set on
// either side of the required 81.
std::string gridOf(int cells) {
    std::string grid;
    for (int i = 0; i < cells; ++i) {
        grid += "1,";
    }
    return grid;
}

// Sets most keys to values that differ from their defaults and leaves some out, so one load shows
// both what is read and what an absent key becomes.
TEST(StageFilesTest, LoadsEveryKeyAndDefaultsForAbsentOnes) {
    LevelText level;
    level.set("Target", "3")
        .set("TimeLimit", "60")
        .set("ColorCount", "0")
        .set("Nut2Count", "2")
        .set("NutStep", "4")
        .set("PlusStartTime", "15")
        .set("PlusStepMax", "12")
        .set("CollectCount", "10,5,0,")
        .set("CollectColors", "5,0,0,")
        .set("CollectSpecial", "0,6,0,")
        .set("PortalArray", "0,0,8,8,1,2,3,4,5,0,")
        .set("SpecialArray", "8,8,5,0,1,6,")
        .cell(8, 0, "16")  // index 8: column 8 of row 0
        .cell(0, 8, "2");  // index 72: column 0 of row 8
    MemoryTextAssets assets({{"Level3", level.text()}});

    StageData stage;
    ScopedLogCapture log;
    ASSERT_TRUE(stage.LoadStageData(3, assets).ok());
    EXPECT_TRUE(log.contains("Level 3 Loaded"));

    EXPECT_EQ(stage.Target, GameTarget::Collect);
    // Not set above: the 20 moves and the star scores further down are what LevelText starts with.
    EXPECT_EQ(stage.StepLimit, 20);
    EXPECT_EQ(stage.TimeLimit, 60);
    EXPECT_EQ(stage.ColorCount, 7);  // 0 means all seven
    EXPECT_EQ(stage.Nut1Count, 0);   // absent keys read 0, not the construction value 3
    EXPECT_EQ(stage.Nut2Count, 2);
    EXPECT_EQ(stage.NutMaxCount, 0);
    EXPECT_EQ(stage.NutStep, 4);
    EXPECT_EQ(stage.PlusStartTime, 15);
    EXPECT_EQ(stage.PlusStepMin, 5);  // absent: 5
    EXPECT_EQ(stage.PlusStepMax, 12);
    EXPECT_EQ(stage.Seed, 0);
    EXPECT_EQ(stage.StarScore, (std::array<int32_t, 3>{100, 200, 300}));
    // The three goal arrays line up by index: slot 0 asks for 10 blocks of colour 5, slot 1 for 5
    // of special kind 6, and slot 2 is unused.
    EXPECT_EQ(stage.CollectCount, (std::array<int32_t, 3>{10, 5, 0}));
    EXPECT_EQ(stage.CollectColors[0], EColor_Red);
    EXPECT_EQ(stage.CollectSpecial[1], ESpecial_EatAColor);
    // The time limit decides the type, although the stage also has a move limit and a collection
    // target.
    EXPECT_EQ(stage.getStageType(), StageType::Time);

    // The file lists cells row by row, index = y * 9 + x, while GridData is indexed [x][y]. The
    // two corners hold different values, so swapping the axes would show here.
    EXPECT_EQ(stage.GridData[8][0], GridFlag::NotGenerateTovo);
    EXPECT_EQ(stage.GridData[0][8], GridFlag::Jelly);
    EXPECT_EQ(stage.GridData[4][4], GridFlag::GenerateTovo);

    // Portals come in groups of five numbers: entry x and y, exit x and y, and the flag. The
    // second group, 2,3,4,5,0, is found under exit 54 and entry 32, and its flag 0 means
    // invisible.
    ASSERT_EQ(stage.PortalToMap->size(), 2u);
    const Portal& toCorner = stage.PortalToMap->at(88);
    EXPECT_EQ(toCorner.from, Position(0, 0));
    EXPECT_EQ(toCorner.flag, Portal::kVisible);
    EXPECT_EQ(stage.PortalFromMap->at(0), toCorner);
    EXPECT_EQ(stage.PortalFromMap->at(32).to, Position(4, 5));
    EXPECT_EQ(stage.PortalToMap->at(54).flag, Portal::kInvisible);

    // Specials come in groups of three, x, y and kind: 8,8,5 is a bomb under key 88, and 0,1,6 a
    // colour clearer under key 10.
    EXPECT_EQ(*stage.SpecialBlock, (SpecialMap{{88, ESpecial_Bomb}, {10, ESpecial_EatAColor}}));
    EXPECT_TRUE(stage.FTUEMap->empty());
}

// One cell as written in the file, the flags it must load as, and whether it adds to StoneCount.
struct StoneCellCase {
    const char* text;
    GridFlags expected;
    bool countsAsStone;
};

// A cell may be written as bits, a colon and a level. On a stone, levels 2 to 10 replace the stone
// bit with an iron bit and keep the others: 48:3 is 32 + 16, so 16 stays and 32 becomes Iron1.
// Levels 1 and 11 have no iron flag, so the cell stays stone. On a cell without the stone bit, as
// in 1:3, the level changes nothing.
TEST(StageFilesTest, StoneLevelsBecomeIronAndEachObstacleCellCountsOnce) {
    const StoneCellCase cases[] = {
        {"32:5", GridFlag::Iron3, true},
        {"32:2", GridFlag::Iron, true},
        {"32:10", GridFlag::Iron8, true},
        {"32:1", GridFlag::Stone, true},
        {"32:11", GridFlag::Stone, true},
        {"32", GridFlag::Stone, true},
        {"1:3", GridFlag::GenerateTovo, false},
        // As the editor writes a stone of level 5: the iron bit alone.
        {"65536", GridFlag::Iron3, true},
        {"8192", GridFlag::Iron, true},
        {"48:3", GridFlag::NotGenerateTovo | GridFlag::Iron1, true},
        {"144", GridFlag::Chocolate | GridFlag::NotGenerateTovo, false},
        // Both bits on one cell is still one obstacle.
        {"8224", GridFlag::Stone | GridFlag::Iron, true},
    };
    LevelText level;
    int expectedStones = 0;
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // Nine cases fill row 1 and the rest continue in row 2, so case 9 lands on (0, 2). The
        // check below uses the same arithmetic.
        level.cell(i % 9, 1 + i / 9, cases[i].text);
        expectedStones += cases[i].countsAsStone ? 1 : 0;
    }
    MemoryTextAssets assets({{"Level1", level.text()}});
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_EQ(stage.GridData[i % 9][1 + i / 9], cases[i].expected) << cases[i].text;
    }
    // Ten of the twelve cases count: the plain cell and the chocolate do not, and the cell
    // carrying both the stone and the iron bit adds one, not two.
    EXPECT_EQ(stage.StoneCount, expectedStones);
    EXPECT_EQ(stage.ChocolateCount, 1);
}

TEST(StageFilesTest, GridWithoutTrailingCommaAndWithExtraCellsLoads) {
    std::string cells;
    for (int i = 0; i < 81; ++i) {
        // The comma goes before each cell but the first, so the text ends in a number. The last
        // cell is 3 and the others 1, which shows that the final piece is read even with no comma
        // after it.
        cells += i ? "," : "";
        cells += i == 80 ? "3" : "1";
    }
    MemoryTextAssets assets({{"Level1", LevelText().rawGrid(cells).text()},
                             {"Level2", LevelText().rawGrid(cells + ",1,1,").text()}});
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    EXPECT_EQ(stage.GridData[8][8], 3);
    // The two cells beyond the 81st do not fail the load.
    ASSERT_TRUE(stage.LoadStageData(2, assets).ok());
}

TEST(StageFilesTest, ColourCountsOfTheFileLoadAsDocumented) {
    // Only 0 is translated, to all seven colours; -1 is kept as it stands.
    const std::pair<const char*, int32_t> cases[] = {{"-1", -1}, {"0", 7}, {"1", 1}, {"7", 7}};
    for (const auto& [text, expected] : cases) {
        MemoryTextAssets assets({{"Level1", LevelText().set("ColorCount", text).text()}});
        StageData stage;
        ASSERT_TRUE(stage.LoadStageData(1, assets).ok()) << text;
        EXPECT_EQ(stage.ColorCount, expected) << text;
    }
}

TEST(StageFilesTest, ChainedPortalsAndATimeLimitAloneLoad) {
    // The exit (2, 2) of the first portal is the entry of the second. That is allowed because the
    // path ends at (3, 3); only a path that returns to its start is refused. StepLimit 0 is
    // accepted because the time limit can still end the stage.
    MemoryTextAssets assets({{"Level1", LevelText()
                                            .set("StepLimit", "0")
                                            .set("TimeLimit", "60")
                                            .set("PortalArray", "1,1,2,2,0,2,2,3,3,0,")
                                            .text()}});
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    EXPECT_EQ(stage.PortalToMap->size(), 2u);
}

// Values that can only be mistakes but still give a playable stage: loaded, with a warning
// naming the file and the key.
TEST(StageFilesTest, MistakenValuesLoadWithAWarningNamingFileAndKey) {
    // The negative move limit is paired with a time limit, since a stage with neither limit above
    // 0 fails to load instead of warning. The other cases keep LevelText's own move limit.
    const std::pair<LevelText, std::string> cases[] = {
        {LevelText().set("StepLimit", "-3").set("TimeLimit", "60"),
         "key \"StepLimit\": is negative"},
        {LevelText().set("TimeLimit", "-1"), "key \"TimeLimit\": is negative"},
        {LevelText().set("StarScore", "-100,200,300,"), "key \"StarScore\": holds a negative"},
        {LevelText().set("StarScore", "300,200,100,"), "key \"StarScore\": falls (300,200,100)"},
        {LevelText().set("CollectCount", "5,-2,0,"), "key \"CollectCount\": holds a negative"},
        {LevelText().rawGrid(gridOf(83)), "key \"GridDataArray\": has 83 cells"},
        {LevelText().set("ColorCount", "2"), "key \"ColorCount\": 2 colours keep making"},
    };
    for (const auto& [level, warning] : cases) {
        MemoryTextAssets assets({{"Level1", level.text()}});
        StageData stage;
        ScopedLogCapture log;
        ASSERT_TRUE(stage.LoadStageData(1, assets).ok()) << warning;
        // The file name is put in front here, so each case also checks that the warning begins
        // with the file and then the key.
        EXPECT_TRUE(log.contains("Level1: " + warning)) << warning;
    }
    ScopedLogCapture log;
    StageData stage;
    MemoryTextAssets plain({{"Level1", LevelText().text()}});
    ASSERT_TRUE(stage.LoadStageData(1, plain).ok());
    // Guards against warnings that fire on sound levels, which would make the checks above pass
    // for the wrong reason.
    EXPECT_FALSE(log.contains("Level1: key")) << "a sound level warns about nothing";
}

// Seven portal numbers make one full group of five with 2 left over, and four special numbers make
// one group of three with 1 left over. The full groups still load, and the warning states how many
// numbers were dropped.
TEST(StageFilesTest, PartialGroupAfterTheLastFullOneIsDroppedWithAWarning) {
    MemoryTextAssets assets({{"Level1", LevelText()
                                            .set("PortalArray", "0,0,8,8,1,2,3,")
                                            .set("SpecialArray", "4,4,5,1,")
                                            .text()}});
    StageData stage;
    ScopedLogCapture log;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    EXPECT_EQ(stage.PortalToMap->size(), 1u);
    EXPECT_EQ(*stage.SpecialBlock, (SpecialMap{{44, ESpecial_Bomb}}));
    EXPECT_TRUE(log.contains("Level1: key \"PortalArray\": ignoring 2 numbers"));
    EXPECT_TRUE(log.contains("Level1: key \"SpecialArray\": ignoring 1 numbers"));
}

// Shared by the two failure suites below. The name becomes part of the test's name, a levelText of
// "-" means that no level file is supplied, and expected lists its parts separated by '|'.
struct FailureCase {
    const char* name;
    std::string levelText;
    std::string tutorialText;  // empty: no tutorial file
    std::string expected;      // every part must be in the message
};

// GoogleTest finds this function through the parameter's namespace and uses it to print a case, so
// a failure shows the short name and not the whole level text.
void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class StageLoadFailureTest : public testing::TestWithParam<FailureCase> {};

// Loads a sound stage first, so that the record has values, a tutorial and a working copy to lose.
// Then it loads the faulty second stage into the same record and checks the message, the log and
// that nothing was changed.
TEST_P(StageLoadFailureTest, FailsNamingFileKeyAndTextAndKeepsTheRecord) {
    const FailureCase& c = GetParam();
    MemoryTextAssets assets({{"Level1", LevelText().set("Seed", "11").text()},
                             {"FTUE1", "0\tHead\tHello\tNone\tNone\tNone\n"}});
    if (c.levelText != "-") {
        assets.setText("Level2", c.levelText);
    }
    if (!c.tutorialText.empty()) {
        assets.setText("FTUE2", c.tutorialText);
    }
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    // Copied before the failing load, so the last check can tell whether the record still uses the
    // same map object.
    StageData playing;
    playing.CopyStageData(stage);

    ScopedLogCapture log;
    const Status status = stage.LoadStageData(2, assets);
    ASSERT_FALSE(status.ok());
    // Walks the parts between the bars. For "Level2|Seed" the first part ends at 6 and the next
    // starts at 7; no further bar is found, so the end is clamped to the length 11, and from
    // becomes 12, which ends the loop.
    for (size_t from = 0, bar; from <= c.expected.size(); from = bar + 1) {
        bar = std::min(c.expected.find('|', from), c.expected.size());
        EXPECT_NE(status.error().message.find(c.expected.substr(from, bar - from)),
                  std::string::npos)
            << status.error().message;
    }
    EXPECT_FALSE(log.contains("Loaded"));
    // The seed is still that of the first stage, so no value of the refused file may reach the
    // record before the whole file has been found good.
    EXPECT_EQ(stage.Seed, 11);
    EXPECT_EQ(stage.FTUEMap->size(), 1u);
    // Compares the pointers, not the contents: a failed load must not give the record a new map,
    // or the working copy would be cut off from later loads.
    EXPECT_EQ(playing.FTUEMap, stage.FTUEMap);
}

// A sound page for trigger 0 with a swap from (4, 4) to (4, 5). The cases that use it add a faulty
// row after it or take one of its cells off the board.
const std::string kTutorialHead = "0\tHead\tText1\t4,4\t4,5\tNone\n";

// Messages must name the file, the key and the offending text, and for a cell its (x, y). Portals
// and specials are numbered from 1. The seed 4294967296 is 2^32 and must be refused rather than
// wrap to 0; the cell value 4194304 is the bit just above Iron8, the highest iron level. Portals
// may chain, but neither two nor three may lead back to their entry, and no two may share an entry
// or an exit.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageLoadFailureTest,
    testing::Values(
        FailureCase{"MissingFile", "-", "", "Level2|no such level file"},
        FailureCase{"NoStarScore", LevelText().remove("StarScore").text(), "",
                    "Level2|StarScore|missing"},
        FailureCase{"TwoStarScores", LevelText().set("StarScore", "100,200,").text(), "",
                    "Level2|StarScore|\"100,200,\"|2 numbers"},
        FailureCase{"StarScoreNotNumber", LevelText().set("StarScore", "100,2x0,300").text(), "",
                    "Level2|StarScore|\"2x0\""},
        FailureCase{"StarScoreGap", LevelText().set("StarScore", "100,,300").text(), "",
                    "Level2|StarScore|\"\""},
        FailureCase{"IntKeyNotNumber", LevelText().set("StepLimit", "2x5").text(), "",
                    "Level2|StepLimit|2x5"},
        FailureCase{"IntKeyOverflow", LevelText().set("Seed", "4294967296").text(), "",
                    "Level2|Seed|4294967296"},
        FailureCase{"TenColours", LevelText().set("ColorCount", "10").text(), "",
                    "Level2|ColorCount|\"10\"|-1, 0 or 1 to 7"},
        FailureCase{"EightColours", LevelText().set("ColorCount", "8").text(), "",
                    "Level2|ColorCount|\"8\""},
        FailureCase{"MinusTwoColours", LevelText().set("ColorCount", "-2").text(), "",
                    "Level2|ColorCount|\"-2\""},
        FailureCase{"NeitherMoveNorTimeLimit",
                    LevelText().set("StepLimit", "0").set("TimeLimit", "-5").text(), "",
                    "Level2|StepLimit|never end"},
        FailureCase{"PortalOntoItsOwnCell", LevelText().set("PortalArray", "3,3,3,3,1,").text(), "",
                    "Level2|PortalArray|portal 1|(3, 3)|own cell"},
        FailureCase{"TwoPortalsInALoop",
                    LevelText().set("PortalArray", "0,0,8,8,1,8,8,0,0,1,").text(), "",
                    "Level2|PortalArray|back to its entry"},
        FailureCase{"ThreePortalsInALoop",
                    LevelText().set("PortalArray", "1,1,2,2,0,2,2,3,3,0,3,3,1,1,0,").text(), "",
                    "Level2|PortalArray|back to its entry"},
        FailureCase{"UnknownTarget", LevelText().set("Target", "7").text(), "",
                    "Level2|Target|\"7\""},
        FailureCase{"CollectTooShort", LevelText().set("CollectCount", "4,").text(), "",
                    "Level2|CollectCount|\"4,\""},
        FailureCase{"CollectColourOutOfRange", LevelText().set("CollectColors", "1,12,0").text(),
                    "", "Level2|CollectColors|\"12\""},
        FailureCase{"CollectSpecialOutOfRange", LevelText().set("CollectSpecial", "0,0,-1").text(),
                    "", "Level2|CollectSpecial|\"-1\""},
        FailureCase{"NoGrid", LevelText().rawGrid("-").text(), "", "Level2|GridDataArray|missing"},
        FailureCase{"EightyCells", LevelText().rawGrid(gridOf(80)).text(), "",
                    "Level2|GridDataArray|80 cells"},
        FailureCase{"CellNotNumber", LevelText().cell(3, 2, "1x").text(), "",
                    "Level2|GridDataArray|(3, 2)|\"1x\""},
        FailureCase{"CellWithAControlCharacter", LevelText().cell(3, 2, "1\x01").text(), "",
                    "Level2|GridDataArray|(3, 2)|\"1\\x01\""},
        FailureCase{"CellEmptyLevel", LevelText().cell(0, 0, "32:").text(), "",
                    "Level2|GridDataArray|(0, 0)|\"32:\""},
        FailureCase{"CellUnknownBits", LevelText().cell(5, 5, "4194304").text(), "",
                    "Level2|GridDataArray|(5, 5)|\"4194304\""},
        FailureCase{"PortalExitRepeats",
                    LevelText().set("PortalArray", "0,0,8,8,1,1,0,8,8,0,").text(), "",
                    "Level2|PortalArray|portal 2|exit (8, 8)"},
        FailureCase{"PortalEntryRepeats",
                    LevelText().set("PortalArray", "0,0,8,8,1,0,0,7,8,0,").text(), "",
                    "Level2|PortalArray|portal 2|entry (0, 0)"},
        FailureCase{"PortalOutsideGrid", LevelText().set("PortalArray", "0,0,9,8,1,").text(), "",
                    "Level2|PortalArray|(9, 8)|outside"},
        FailureCase{"PortalNotNumber", LevelText().set("PortalArray", "0,0,a,8,1,").text(), "",
                    "Level2|PortalArray|\"a\""},
        FailureCase{"SpecialRepeats", LevelText().set("SpecialArray", "3,3,2,3,3,5,").text(), "",
                    "Level2|SpecialArray|special 2|(3, 3)|repeats"},
        FailureCase{"SpecialKindUnknown", LevelText().set("SpecialArray", "3,3,7,").text(), "",
                    "Level2|SpecialArray|\"7\""},
        FailureCase{"SpecialOutsideGrid", LevelText().set("SpecialArray", "-1,3,2,").text(), "",
                    "Level2|SpecialArray|(-1, 3)|outside"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

// A broken tutorial never keeps the player from the stage: the stage loads untaught and the
// fault is logged once, naming the file, the line and the text.
class TutorialLoadFailureTest : public testing::TestWithParam<FailureCase> {};

// The level text itself parses, so the load has to succeed and report "Loaded" while the tutorial
// map stays empty, without the pages that came before the faulty line.
TEST_P(TutorialLoadFailureTest, StageLoadsWithoutItsTutorialAndLogsTheFaultOnce) {
    const FailureCase& c = GetParam();
    MemoryTextAssets assets({{"Level2", c.levelText}, {"FTUE2", c.tutorialText}});
    StageData stage;
    ScopedLogCapture log;
    ASSERT_TRUE(stage.LoadStageData(2, assets).ok());
    EXPECT_TRUE(stage.FTUEMap->empty());
    EXPECT_TRUE(log.contains("Level 2 Loaded"));
    // Counts the fault lines to catch a message logged twice. The assertion that follows also
    // makes sure there is a line to dereference in the search after it.
    const auto faults = std::count_if(log.lines().begin(), log.lines().end(), [](const auto& l) {
        return l.find("FTUE2: line") != std::string::npos;
    });
    ASSERT_EQ(faults, 1);
    const std::string& fault =
        *std::find_if(log.lines().begin(), log.lines().end(),
                      [](const auto& l) { return l.find("FTUE2") != std::string::npos; });
    // Splits expected at the bars as the level failure test does, but searches the logged line,
    // because the load returned no error to read.
    for (size_t from = 0, bar; from <= c.expected.size(); from = bar + 1) {
        bar = std::min(c.expected.find('|', from), c.expected.size());
        EXPECT_NE(fault.find(c.expected.substr(from, bar - from)), std::string::npos) << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialLoadFailureTest,
    testing::Values(
        FailureCase{"TutorialMissingColumns", LevelText().text(),
                    kTutorialHead + "1\tHead\tText2\tNone\tNone\n", "FTUE2|line 2|5 columns"},
        FailureCase{"TutorialTriggerNotNumber", LevelText().text(),
                    "first\tHead\tText\tNone\tNone\tNone\n", "FTUE2|line 1|\"first\""},
        FailureCase{"TutorialTriggerComesBack", LevelText().text(),
                    kTutorialHead + "\n// second page\n1\tH\tT\tNone\tNone\tNone\n" + kTutorialHead,
                    "FTUE2|line 5|trigger \"0\" comes back"},
        FailureCase{"TutorialFromOutsideGrid", LevelText().text(),
                    "0\tHead\tText\t9,0\t4,4\tNone\n", "FTUE2|line 1|from \"9,0\"|outside"},
        FailureCase{"TutorialToNotACell", LevelText().text(), "0\tHead\tText\t4,4\t4\tNone\n",
                    "FTUE2|line 1|to \"4\""},
        FailureCase{"TutorialHighlightOutsideGrid", LevelText().text(),
                    "0\tHead\tText\tNone\tNone\t1,1,2,-2\n", "FTUE2|line 1|\"1,1,2,-2\"|outside"},
        FailureCase{"TutorialHighlightModeNotNumber", LevelText().text(),
                    "0\tHead\tText\tNone\tNone\tNone\tPic\tboth\n", "FTUE2|line 1|\"both\""},
        FailureCase{"TutorialPictureSlotZero", LevelText().text(),
                    "0\tHead\tText\tNone\tNone\tNone\tPic\t0\t1,0\n",
                    "FTUE2|line 1|\"1,0\"|1 to 9"},
        FailureCase{"TutorialPictureSlotTen", LevelText().text(),
                    "0\tHead\tText\tNone\tNone\tNone\tPic\t0\t1,10\n", "FTUE2|line 1|\"1,10\""},
        FailureCase{"TutorialSwapNotNeighbours", LevelText().text(),
                    "0\tHead\tText\t4,4\t4,6\tNone\n",
                    "FTUE2|line 1|\"4,4\" to \"4,6\"|neighbouring"},
        FailureCase{"TutorialSwapOddColumnNotNeighbours", LevelText().text(),
                    "0\tHead\tText\t3,4\t4,5\tNone\n", "FTUE2|line 1|neighbouring"},
        FailureCase{"TutorialSwapHalf", LevelText().text(), "0\tHead\tText\t4,4\tNone\tNone\n",
                    "FTUE2|line 1|only one cell"},
        FailureCase{"TutorialSwapOffTheBoard", LevelText().cell(4, 5, "0").text(), kTutorialHead,
                    "FTUE2|line 1|\"4,5\" is not on the stage's board"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(StageFilesTest, TutorialSwapBetweenNeighboursOfTheBoardLoads) {
    // (3, 4) is an odd column: it touches (4, 3) and (4, 4); (4, 4) even touches (5, 5).
    MemoryTextAssets assets({{"Level2", LevelText().text()},
                             {"FTUE2",
                              "0\tH\tA\t3,4\t4,3\tNone\n0\tH\tB\t4,4\t5,5\tNone\n"
                              "1\tH\tC\t4,4\t4,3\tNone\n"}});
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(2, assets).ok());
    // Three rows give two entries, because rows with the same trigger become successive pages of
    // one entry; the second page of trigger 0 is the swap to (5, 5).
    ASSERT_EQ(stage.FTUEMap->size(), 2u);
    EXPECT_EQ(stage.FTUEMap->at(0)[1].to, Position(5, 5));
}

// Loads two stages in turn into one record while a working copy exists. Values must be replaced
// without leftovers, and the maps refilled so that the copy follows.
TEST(StageFilesTest, ReloadRefillsSharedMapsAndReplacesEveryValue) {
    LevelText first;
    first.set("Seed", "5")
        .set("CollectCount", "3,0,0,")
        .set("CollectColors", "2,0,0,")
        .set("PortalArray", "0,0,8,8,1,")
        .set("SpecialArray", "1,1,5,")
        .cell(2, 2, "144")
        .cell(3, 3, "144");
    LevelText second;
    // Names few keys on purpose: whatever it leaves out must fall back to the default and not to
    // what the first stage had.
    second.set("PortalArray", "1,0,1,8,0,").cell(6, 6, "144");
    MemoryTextAssets assets({{"Level1", first.text()},
                             {"FTUE1", "0\tHead\tHello\tNone\tNone\tNone\n"},
                             {"Level2", second.text()}});

    StageData loaded;
    ASSERT_TRUE(loaded.LoadStageData(1, assets).ok());
    EXPECT_EQ(loaded.ChocolateCount, 2);
    StageData playing;
    playing.CopyStageData(loaded);

    ASSERT_TRUE(loaded.LoadStageData(2, assets).ok());
    // The first stage had two chocolate cells and this one has one. A count that was not reset
    // before the load would come to 3.
    EXPECT_EQ(loaded.ChocolateCount, 1);
    EXPECT_EQ(loaded.Seed, 0);
    // A stage without goal keys has no goals, whatever the last stage had.
    EXPECT_EQ(loaded.CollectCount, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(loaded.CollectColors[0], EColor_None);
    // The working copy keeps its values but sees the new maps.
    EXPECT_EQ(playing.Seed, 5);
    // The portal from (0, 0) is gone and the one from (1, 0) is in its place, so the shared map
    // was cleared before it was filled. The size is asserted first because the next line
    // dereferences begin().
    ASSERT_EQ(playing.PortalToMap->size(), 1u);
    EXPECT_EQ(playing.PortalToMap->begin()->second.from, Position(1, 0));
    EXPECT_EQ(playing.PortalFromMap->size(), 1u);
    // The second stage has neither specials nor a tutorial. Both maps must be emptied all the
    // same, or the copy would keep showing those of the first stage.
    EXPECT_TRUE(playing.SpecialBlock->empty());
    EXPECT_TRUE(playing.FTUEMap->empty());
}

// Loads a level whose values mostly differ from the defaults, saves it under another number and
// loads that again. A key that the save left out would come back as its default and fail one of
// the comparisons.
TEST(StageFilesTest, SaveThenLoadGivesTheSameStageWithTheBoardsSpecials) {
    LevelText level;
    level.set("Target", "1")
        .set("StepLimit", "33")
        .set("TimeLimit", "0")
        .set("ColorCount", "5")
        .set("Nut1Count", "2")
        .set("Nut2Count", "1")
        .set("NutInitCount", "1")
        .set("NutMaxCount", "2")
        .set("NutMinCount", "1")
        .set("NutStep", "6")
        .set("PlusInitCount", "2")
        .set("PlusMaxCount", "4")
        .set("PlusStartTime", "7")
        .set("PlusStepMin", "3")
        .set("PlusStepMax", "9")
        .set("Seed", "-3")
        .set("StarScore", "1000,2000,4000,")
        .set("CollectColors", "1,2,0,")
        .set("CollectSpecial", "0,0,5,")
        .set("CollectCount", "4,5,6,")
        .set("PortalArray", "2,0,2,8,1,5,0,6,6,0,")
        .set("SpecialArray", "0,0,5,")  // the board's specials replace these
        .cell(4, 4, "32:5")
        .cell(2, 0, "1537")
        .cell(2, 8, "2561")
        .cell(0, 8, "264");
    MemoryTextAssets assets({{"Level4", level.text()}}, /*canSave=*/true);
    StageData original;
    ASSERT_TRUE(original.LoadStageData(4, assets).ok());

    FixedBoard board;
    // The file had a bomb at (0, 0), which the board does not report. Only the board's two
    // specials may be saved, so this also shows that SpecialBlock is not the source.
    board.specials = {{Position(3, 7).ToInt(), ESpecial_EatLineDir1},
                      {Position(8, 0).ToInt(), ESpecial_EatAColor}};
    ScopedLogCapture log;
    ASSERT_TRUE(original.SaveStageData(9, board, assets).ok());
    EXPECT_TRUE(log.contains("Level 9 Saved"));
    // Just the new name is written; the level that was loaded keeps its text.
    ASSERT_EQ(assets.savedNames(), std::vector<std::string>{"Level9"});

    StageData reloaded;
    ASSERT_TRUE(reloaded.LoadStageData(9, assets).ok());
    EXPECT_EQ(reloaded.Target, original.Target);
    EXPECT_EQ(reloaded.StepLimit, 33);
    EXPECT_EQ(reloaded.ColorCount, 5);
    EXPECT_EQ(reloaded.Nut1Count, 2);
    EXPECT_EQ(reloaded.NutMinCount, 1);
    EXPECT_EQ(reloaded.PlusInitCount, 2);
    EXPECT_EQ(reloaded.PlusMaxCount, 4);
    EXPECT_EQ(reloaded.PlusStartTime, 7);
    EXPECT_EQ(reloaded.PlusStepMin, 3);
    EXPECT_EQ(reloaded.PlusStepMax, 9);
    // A negative seed has to survive with its sign, as nothing limits it to positive numbers on
    // the way through the file.
    EXPECT_EQ(reloaded.Seed, -3);
    EXPECT_EQ(reloaded.StarScore, original.StarScore);
    EXPECT_EQ(reloaded.CollectColors, original.CollectColors);
    EXPECT_EQ(reloaded.CollectSpecial, original.CollectSpecial);
    EXPECT_EQ(reloaded.CollectCount, original.CollectCount);
    // Compares the whole grid. (2, 0) and (0, 8) hold values of their own while their mirrored
    // cells do not, so a save that swapped rows and columns would fail here.
    EXPECT_EQ(reloaded.GridData, original.GridData);
    EXPECT_EQ(reloaded.GridData[4][4], GridFlag::Iron3);
    EXPECT_EQ(reloaded.StoneCount, 1);  // the iron cell, written back as its bit
    // Both maps are rebuilt from one saved list, so each is compared. The list holds a visible and
    // an invisible portal, which covers the flag as well.
    EXPECT_EQ(*reloaded.PortalToMap, *original.PortalToMap);
    EXPECT_EQ(*reloaded.PortalFromMap, *original.PortalFromMap);
    // (3, 7) comes back under key 73 and (8, 0) under 8, with no trace of the file's own special.
    EXPECT_EQ(*reloaded.SpecialBlock,
              (SpecialMap{{73, ESpecial_EatLineDir1}, {8, ESpecial_EatAColor}}));
}

TEST(StageFilesTest, StageWithoutPortalsOrSpecialsRoundTripsEmpty) {
    MemoryTextAssets assets({{"Level1", LevelText().text()}}, /*canSave=*/true);
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    // Saves over the level it was loaded from, so the second load reads the saved text and not the
    // one the test supplied.
    ASSERT_TRUE(stage.SaveStageData(1, FixedBoard{}, assets).ok());
    const std::string saved = *assets.loadText("Level1");
    // The key is written even with no portal to list, so the loader has to take its empty value as
    // no portals and not as a faulty number.
    EXPECT_NE(saved.find("PortalArray"), std::string::npos);
    StageData reloaded;
    ASSERT_TRUE(reloaded.LoadStageData(1, assets).ok());
    EXPECT_TRUE(reloaded.PortalToMap->empty());
    EXPECT_TRUE(reloaded.SpecialBlock->empty());
}

// Where the store cannot save, SaveStageData still returns ok: this is a normal state and not an
// error. A caller cannot learn from the status whether a file was written.
TEST(StageFilesTest, SaveWritesNothingWhereSavingIsOff) {
    const std::string text = LevelText().text();
    MemoryTextAssets assets({{"Level1", text}}, /*canSave=*/false);
    StageData stage;
    ASSERT_TRUE(stage.LoadStageData(1, assets).ok());
    // Makes the record differ from the file, so a write that did happen would change the text
    // compared below.
    stage.StepLimit = 99;
    ScopedLogCapture log;
    EXPECT_TRUE(stage.SaveStageData(1, FixedBoard{}, assets).ok());
    EXPECT_FALSE(log.contains("Saved"));
    EXPECT_EQ(*assets.loadText("Level1"), text);
    EXPECT_TRUE(assets.savedNames().empty());
}

}  // namespace
}  // namespace tovos
