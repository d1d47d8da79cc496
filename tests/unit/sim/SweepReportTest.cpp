// What the sweep writes: the table's columns and number formats, the goal texts, and a plot
// that marks every stage by its target and limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sim/SweepReport.h"

namespace tovos::sim {
namespace {

// Searching goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// The second row starts as a copy of the first, so runs, means, moves and seconds are the same in
// both. The win rates are typed in by hand and must fit wins over runs: 3 / 8 = 0.375 and 8 / 8 =
// 1.
std::vector<StageRow> twoStages() {
    StageRow jelly;
    jelly.stage = 3;
    jelly.type = StageType::Jelly;
    jelly.target = GameTarget::ClearJelly;
    jelly.goal = "jelly 30";
    jelly.limit = "18 moves";
    jelly.runs = 8;
    jelly.wins = 3;
    jelly.winRate = 0.375;
    jelly.meanStars = 0.625;
    jelly.meanLeft = 2.3333;
    jelly.meanScore = 41234.5;
    jelly.moves = 140;
    jelly.seconds = 0.5;
    StageRow timed = jelly;
    timed.stage = 4;
    timed.type = StageType::Time;
    timed.target = GameTarget::GetScore;
    timed.timed = true;
    timed.goal = "score 50000";
    timed.limit = "60 s";
    timed.wins = 8;
    timed.winRate = 1.0;
    return {jelly, timed};
}

TEST(SweepReportTest, TheTableHasOneLinePerStageWithFixedDecimals) {
    // Two means sit exactly halfway between two printable values and go to the even digit: 0.625
    // prints as 0.62 and 41234.5 as 41234. Rounding halves up would change both columns.
    EXPECT_EQ(sweepTableCsv(twoStages()),
              "stage,type,target,limit,runs,wins,win_rate,mean_stars,mean_left,mean_score\n"
              "3,jelly,jelly 30,18 moves,8,3,0.375,0.62,2.3,41234\n"
              "4,time,score 50000,60 s,8,8,1.000,0.62,2.3,41234\n");
}

TEST(SweepReportTest, TheSpeedTableEndsWithTheWholeSweep) {
    // A stage's speed is its moves over its own seconds, 140 / 0.5 = 280. The last row divides the
    // 280 moves of both stages by the 0.25 seconds passed in, giving 1120; the stages' own seconds
    // add up to 1.0 and would give 280.
    const std::string csv = sweepSpeedCsv(twoStages(), 0.25, 2);
    EXPECT_NE(csv.find("3,140,0.500,280\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("all (2 jobs),280,0.250,1120\n"), std::string::npos) << csv;
}

TEST(SweepReportTest, ThePlotMarksEachStageByItsTargetAndLimit) {
    const std::string svg = sweepPlotSvg(twoStages(), 1500);
    // Searching backwards from position 0 can match only at the very start, so this checks what
    // the text begins with.
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    EXPECT_EQ(occurrences(svg, "<title>"), 2u);
    // A stage limited by moves is drawn as a circle and a timed one as a rectangle. The mark must
    // follow its title directly, which ties the shape to the right stage.
    EXPECT_NE(svg.find("<title>stage 3: jelly 30, 18 moves, 37.5 % won</title><circle"),
              std::string::npos);
    EXPECT_NE(svg.find("<title>stage 4: score 50000, 60 s, 100.0 % won</title><rect"),
              std::string::npos);
    // Jelly and score stages in their own colours.
    EXPECT_NE(svg.find("fill=\"#d9468c\" stroke"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#f09a1a\" stroke"), std::string::npos);
    EXPECT_NE(svg.find("8 runs a stage, 1500 ms"), std::string::npos);
}

// A table read back (as after merging the lines of several sweeps) plots as the rows it came from.
TEST(SweepReportTest, ATableReadBackPlotsLikeItsRows) {
    const std::vector<StageRow> rows = twoStages();
    // The table has no column for the timed flag, the moves or the seconds. The reader has to work
    // out the flag and the target from the texts, and the plots can match only if the drawing does
    // not depend on the moves and seconds that were lost.
    const Result<std::vector<StageRow>> read = readSweepTable(sweepTableCsv(rows));
    ASSERT_TRUE(read.ok()) << read.error().message;
    ASSERT_EQ(read.value().size(), 2u);
    EXPECT_TRUE(read.value()[1].timed);
    EXPECT_EQ(read.value()[1].target, GameTarget::GetScore);
    EXPECT_EQ(read.value()[0].type, StageType::Jelly);
    EXPECT_EQ(sweepPlotSvg(read.value(), 1500), sweepPlotSvg(rows, 1500));
}

TEST(SweepReportTest, ATableThatIsNotOneIsRefusedNamingTheLine) {
    const std::string table = sweepTableCsv(twoStages());
    const std::string header = table.substr(0, table.find('\n') + 1);
    // The cases spoil one thing at a time: no rows, another header, too few of the ten fields, a
    // win rate of 1.5, an unknown type, a stage that is no number. The last one puts stage 3 after
    // stage 4, since stages must come in rising order.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no stage lines"},
        {header, "no stage lines"},
        {"stage,wins\n3,1\n", "line 1: expected the header"},
        {header + "3,jelly,jelly 30,18 moves,8,3\n", "line 2: 6 fields"},
        {header + "3,jelly,jelly 30,18 moves,8,3,1.5,0,0,0\n", "line 2: cannot read"},
        {header + "3,jam,jelly 30,18 moves,8,3,0.5,0,0,0\n", "line 2: cannot read"},
        {header + "x,jelly,jelly 30,18 moves,8,3,0.5,0,0,0\n", "line 2: cannot read"},
        {table + "3,jelly,jelly 30,18 moves,8,3,0.5,0,0,0\n", "line 4: stage 3 comes after"},
    };
    for (const auto& [text, reason] : cases) {
        const Result<std::vector<StageRow>> read = readSweepTable(text);
        ASSERT_FALSE(read.ok()) << reason;
        EXPECT_NE(read.error().message.find(reason), std::string::npos) << read.error().message;
    }
}

TEST(SweepReportTest, GoalsAndLimitsReadAsTheStageAsksThem) {
    StageData stage;
    stage.Target = GameTarget::Collect;
    stage.StepLimit = 15;
    // The three lists are read slot by slot. The middle slot asks for 0 and is left out although
    // it names blue, and the last has no colour, so its special block alone gives the text.
    stage.CollectCount = {18, 0, 1};
    stage.CollectColors = {EColor_Red, EColor_Blue, EColor_None};
    stage.CollectSpecial = {ESpecial_Normal, ESpecial_Normal, ESpecial_EatAColor};
    EXPECT_EQ(describeGoal(stage), "collect 18 red + 1 colour clearer");
    EXPECT_EQ(describeLimit(stage), "15 moves");
    stage.CollectCount = {0, 2, 0};
    stage.CollectColors = {EColor_Red, EColor_Yellow, EColor_None};
    stage.CollectSpecial = {ESpecial_Normal, ESpecial_Bomb, ESpecial_Normal};
    EXPECT_EQ(describeGoal(stage), "collect 2 yellow bomb");

    stage.Target = GameTarget::BringFruitDown;
    stage.Nut1Count = 2;
    stage.Nut2Count = 1;
    // The step limit of 15 is still set, so this also shows that a time limit wins over it in the
    // text.
    stage.TimeLimit = 90;
    EXPECT_EQ(describeGoal(stage), "fruit 3");
    EXPECT_EQ(describeLimit(stage), "90 s");
    stage.Target = GameTarget::GetScore;
    // The goal is the score for the first star, not the highest of the three.
    stage.StarScore = {30000, 40000, 50000};
    EXPECT_EQ(describeGoal(stage), "score 30000");
}

}  // namespace
}  // namespace tovos::sim
