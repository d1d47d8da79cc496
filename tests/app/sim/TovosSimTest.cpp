// Runs the tovos-sim program on small level files and scripts and checks what it prints.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/TestLevels.h"
#include "support/ShippedStages.h"

namespace tovos::sim::testing {
namespace {

using json = nlohmann::ordered_json;

// What one run of the program left behind: run() fills it, the tests read the exit code, and
// jsonLines() turns the output into JSON. An exit code of -1 means that the shell command did not
// exit normally, so it can't be taken for 0, 1 or 2, the codes the tests expect.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    std::vector<std::string> outLines() const { return lines(out); }
    std::vector<std::string> errLines() const { return lines(err); }
    // Splits at newlines with getline, so the final newline adds no empty line: "a\nb\n" gives two
    // lines, and empty text gives none. A blank line in the middle counts as a line, and so does a
    // last line without a newline. The tests count dumps and error messages this way, so one extra
    // line printed by the program makes them fail.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            result.push_back(line);
        }
        return result;
    }
};

// Reads the bytes unchanged, so tables and plots can be compared exactly. A file that cannot be
// opened reads as an empty string and raises no error here.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Wraps the text in single quotes, inside which the shell takes everything literally. A single
// quote in the text has to close the quoting, add an escaped quote and open it again: it's becomes
// 'it'\''s'. Arguments with spaces, tabs or # therefore reach the program as one unchanged word.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Gives each test an emptied folder of its own and the means to run the program in it. The level
// files and the captured streams all go into that folder, so a test may run the program many
// times, but a file name used twice is overwritten.
class TovosSimTest : public ::testing::Test {
  protected:
    void SetUp() override { folder = testFolder(); }

    // Writes the level and returns its path as an argument for --level. The file name matters: a
    // name such as Level7.txt gives the stage its number, 7. A test that needs two levels at once
    // must pass different names, or the second call replaces the first file.
    std::string level(const TestLevel& testLevel, const std::string& name = "Level7.txt") {
        return writeFile(folder / name, levelText(testLevel)).string();
    }

    // Runs the program through the shell, waits for it, and returns its exit code and both
    // streams. The streams pass through fixed file names in the test's folder, so the calls must
    // come one after another; a result holds its own copy of the text and outlives the next call.
    RunResult run(const std::vector<std::string>& args, const std::string& input = "") {
        // Standard input comes from a file even when there is no input, so a command that reads
        // its script from there meets the end of the file instead of waiting on the terminal. The
        // text is written in binary and by length, so a zero byte in a script survives.
        const std::filesystem::path in = writeFile(folder / "stdin.txt", input);
        std::string command = shellQuoted(TOVOS_SIM_BINARY);
        for (const std::string& arg : args) {
            command.append(" ").append(shellQuoted(arg));
        }
        command.append(" < ").append(shellQuoted(in.string()));
        command.append(" > ").append(shellQuoted((folder / "stdout.txt").string()));
        command.append(" 2> ").append(shellQuoted((folder / "stderr.txt").string()));
        const int status = std::system(command.c_str());
        RunResult result;
        // system() returns a wait status, not the exit code itself, so the code has to be taken
        // out with WEXITSTATUS, and that is meaningful only when WIFEXITED holds.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readAll(folder / "stdout.txt");
        result.err = readAll(folder / "stderr.txt");
        return result;
    }

    // The JSON lines a successful run printed.
    std::vector<json> jsonLines(const RunResult& result) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<json> parsed;
        for (const std::string& line : result.outLines()) {
            parsed.push_back(json::parse(line));
        }
        return parsed;
    }

    // Searches the dump for the cell at column x, row y. The reference points into the dump, so
    // the dump has to outlive it.
    static const json& cellAt(const json& dump, int x, int y) {
        for (const json& cell : dump["cells"]) {
            if (cell["x"] == x && cell["y"] == y) {
                return cell;
            }
        }
        // Static, because the function returns a reference and a local value would be gone by the
        // time the caller looks at it.
        static const json none;
        ADD_FAILURE() << "no cell " << x << "," << y;
        return none;
    }

    std::filesystem::path folder;
};

TEST_F(TovosSimTest, BoardPrintsTheStartedStageAsOneJsonLine) {
    const std::string file = level(fullBoard(6, 5));
    const std::vector<json> lines = jsonLines(run({"board", "--level", file}));
    ASSERT_EQ(lines.size(), 1u);
    const json& dump = lines[0];

    std::vector<std::string> keys;
    for (const auto& item : dump.items()) {
        keys.push_back(item.key());
    }
    const std::vector<std::string> expected = {
        "flow",        "effect",     "score",   "stepLimit", "timeRemain",   "combo",
        "nut",         "nutOnBoard", "collect", "stones",    "chocolates",   "jelly",
        "doubleJelly", "hint",       "hintDir", "stars",     "resortFailed", "cells"};
    // The order of the keys is part of the check. This works because the alias json is
    // ordered_json, which keeps keys in the order they were printed; the library's default type
    // would sort them by name.
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(dump["flow"], "EGameState_Playing");
    EXPECT_EQ(dump["stepLimit"], 10);
    EXPECT_EQ(dump["score"], 0);
    EXPECT_TRUE(dump["hint"].is_null());

    // Every cell of the stage, columns ascending and rows ascending within a column.
    ASSERT_EQ(dump["cells"].size(), 30u);
    // Column times 9 plus row gives each cell of the 9 x 9 grid its own number: (0, 4) is 4 and
    // (1, 0) is 9. Strictly rising numbers prove both the order and that no cell is printed twice.
    // The start value -1 lets cell (0, 0), number 0, pass.
    int previous = -1;
    for (const json& cell : dump["cells"]) {
        const int order = cell["x"].get<int>() * 9 + cell["y"].get<int>();
        EXPECT_GT(order, previous);
        previous = order;
        EXPECT_GE(cell["color"].get<int>(), 1);
        EXPECT_LE(cell["color"].get<int>(), 5);
        EXPECT_EQ(cell["special"], 0);
        EXPECT_EQ(cell["state"], 0);
    }
    // The flags come straight from the grid values of fullBoard: 9 in the top row, where tovos are
    // born, and 1 in the rows below.
    EXPECT_EQ(cellAt(dump, 3, 0)["flags"], 9);
    EXPECT_EQ(cellAt(dump, 3, 1)["flags"], 1);
}

TEST_F(TovosSimTest, TheSeedDecidesTheBoard) {
    const std::string file = level(fullBoard(6, 5));
    const RunResult first = run({"board", "--level", file, "--seed", "5"});
    const RunResult again = run({"board", "--level", file, "--seed", "5"});
    const RunResult other = run({"board", "--level", file, "--seed", "6"});
    ASSERT_EQ(first.exitCode, 0) << first.err;
    // The same seed must repeat the output byte for byte. For the other seed the cells are
    // compared instead of the whole text, so a difference elsewhere in the dump cannot make the
    // test pass.
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(json::parse(first.out)["cells"], json::parse(other.out)["cells"]);
}

TEST_F(TovosSimTest, AHintedSwipeStandsAndScores) {
    const std::string file = level(fullBoard(6, 5));
    // The hint command prints nothing itself: two script lines give one JSON line, and the hint
    // shows up in the dump that follows. The first entry of the hint is a cell as [x, y], and
    // hintDir is the direction to swipe it.
    const std::vector<json> hinted = jsonLines(run({"script", "--level", file}, "hint\ndump\n"));
    ASSERT_EQ(hinted.size(), 1u);
    const json& hint = hinted[0]["hint"];
    ASSERT_TRUE(hint.is_array()) << hinted[0].dump();
    ASSERT_EQ(hint.size(), 3u);

    // The same seed builds the same board, so the hinted swipe replays from a script file.
    const std::string script = "# replay the hint\n\nswipe " + hint[0][0].dump() + " " +
                               hint[0][1].dump() + " " + hinted[0]["hintDir"].dump() +
                               "  # the move\nsettle\ndump\n";
    const std::string path = writeFile(folder / "moves.txt", script).string();
    const std::vector<json> after = jsonLines(run({"script", "--level", file, path}));
    ASSERT_EQ(after.size(), 1u);
    // A swipe that stands costs one move, so 10 becomes 9. A swipe that was taken back would leave
    // 10 and no score.
    EXPECT_EQ(after[0]["stepLimit"], 9);
    EXPECT_GE(after[0]["score"].get<int>(), 50);
    EXPECT_EQ(after[0]["flow"], "EGameState_Playing");
}

TEST_F(TovosSimTest, SetPaintsColourAndSpecialLikeTheEditor) {
    const std::string file = level(fullBoard(6, 5));
    const std::vector<json> lines = jsonLines(
        run({"script", "--level", file}, "set 2 3 EColor_Red ESpecial_Bomb\nset 0 0 4\ndump\n"));
    ASSERT_EQ(lines.size(), 1u);
    // The names and the numbers mean the same values: EColor_Red is dumped as colour 5 and
    // ESpecial_Bomb as special 5. The second set line gives a plain number and no special, and its
    // cell ends with special 0.
    EXPECT_EQ(cellAt(lines[0], 2, 3)["color"], 5);
    EXPECT_EQ(cellAt(lines[0], 2, 3)["special"], 5);
    EXPECT_EQ(cellAt(lines[0], 0, 0)["color"], 4);
    EXPECT_EQ(cellAt(lines[0], 0, 0)["special"], 0);
}

TEST_F(TovosSimTest, PreGameBoostersApplyAtTheBuild) {
    const std::string file = level(fullBoard(6, 5));
    const std::vector<json> lines = jsonLines(run(
        {"script", "--level", file, "--pregame", "ItemPreGame_PlusStep,ItemPreGame_AddEatColor"},
        "dump\n"));
    ASSERT_EQ(lines.size(), 1u);
    // The level allows 10 moves and the plus-step booster adds 7. The other booster shows as one
    // cell with special 6, the colour clearer, counted over the whole board because its place is
    // not fixed here.
    EXPECT_EQ(lines[0]["stepLimit"], 17);
    int colourClearers = 0;
    for (const json& cell : lines[0]["cells"]) {
        colourClearers += cell["special"] == 6 ? 1 : 0;
    }
    EXPECT_EQ(colourClearers, 1);
}

TEST_F(TovosSimTest, WaitsRunOnTheGameClockWhateverTheFrameTime) {
    TestLevel testLevel = fullBoard(6, 5);
    // No step limit together with a time limit of 60 s makes this a timed stage, so timeRemain is
    // a clock that can be measured.
    testLevel.stepLimit = 0;
    testLevel.timeLimit = 60;
    const std::string file = level(testLevel);
    for (const char* frameMs : {"16.667", "50", "100"}) {
        SCOPED_TRACE(frameMs);
        const std::vector<json> lines = jsonLines(
            run({"script", "--level", file, "--frame-ms", frameMs}, "dump\nwait 1000\ndump\n"));
        ASSERT_EQ(lines.size(), 2u);
        const double before = lines[0]["timeRemain"].get<double>();
        EXPECT_NEAR(before, 60.0, 0.2);
        // A wait runs in whole frames, so it may last up to one frame longer than asked. The
        // longest frame tried is 100 ms; 0.101 s covers that one frame and a millisecond of
        // rounding. At 16.667 ms, 60 frames give 1000.02 ms.
        EXPECT_NEAR(before - lines[1]["timeRemain"].get<double>(), 1.0, 0.101);
    }
}

TEST_F(TovosSimTest, ALostStagePlaysOnWithMoreMoves) {
    TestLevel testLevel = fullBoard(6, 5);
    // With a single move and a lowest star score of 90000, which one swipe does not reach, the
    // stage is sure to be lost after the hinted swipe. The booster used later needs a lost stage.
    testLevel.stepLimit = 1;
    testLevel.starScore = "90000,95000,99000,";
    const std::string file = level(testLevel);
    const std::vector<json> hinted = jsonLines(run({"script", "--level", file}, "hint\ndump\n"));
    ASSERT_EQ(hinted.size(), 1u);
    ASSERT_TRUE(hinted[0]["hint"].is_array());
    const std::string swipe = "swipe " + hinted[0]["hint"][0][0].dump() + " " +
                              hinted[0]["hint"][0][1].dump() + " " + hinted[0]["hintDir"].dump();
    // This second run starts from the same file and seed as the one that gave the hint, so the
    // swipe fits its board. After the loss the booster brings the stage back into play with 5
    // moves: the limit goes from 0 to 5.
    const std::vector<json> lines =
        jsonLines(run({"script", "--level", file},
                      swipe + "\nsettle\ndump\nitem ItemAfterGame_PlusStep\ndump\n"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["flow"], "EGameState_End");
    EXPECT_EQ(lines[0]["stepLimit"], 0);
    EXPECT_EQ(lines[0]["stars"], 0);
    EXPECT_EQ(lines[1]["flow"], "EGameState_Playing");
    EXPECT_EQ(lines[1]["stepLimit"], 5);
}

TEST_F(TovosSimTest, BadScriptLinesEndTheRunWithOneLineNamingIt) {
    struct Case {
        std::string script;
        std::string where;
        std::string reason;
        // Dumps the program prints before it reaches the bad line. Lines run one by one as they
        // are read, so earlier output stands, while nothing after the bad line runs: in the first
        // case one of the two dumps appears.
        size_t dumpsBefore;
    };
    const std::vector<Case> cases = {
        {"dump\njump 1 2\ndump\n", "line 2:", "unknown command \"jump\"", 1},
        {"set 9 0 1\n", "line 1:", "outside the 9 x 9 grid", 0},
        {"wait soon\n", "line 1:", "bad number \"soon\"", 0},
        {"# a comment\n\nswipe 1 1 7\n", "line 3:", "bad direction \"7\"", 0},
        {"set 0 0 0\n", "line 1:", "bad colour \"0\"", 0},
        {"set 7 7 3\n", "line 1:", "cell 7 7 holds no tovo", 0},
        {"item ItemInGame_Hammer 1\n", "line 1:", "X Y", 0},
        {"item ItemPreGame_PlusStep\n", "line 1:", "unknown booster", 0},
        {"item ItemAfterGame_PlusStep\n", "line 1:", "needs a lost stage", 0},
        {"dump extra\n", "line 1:", "dump takes: nothing", 0},
    };
    const std::string file = level(fullBoard(6, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult result = run({"script", "--level", file}, c.script);
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_EQ(result.errLines().size(), 1u) << result.err;
        EXPECT_NE(result.err.find("script " + c.where), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(result.outLines().size(), c.dumpsBefore);
    }
}

TEST_F(TovosSimTest, BadLevelsAndArgumentsExitWithCodeTwo) {
    std::string broken = levelText(fullBoard(6, 5));
    // The 14 characters replaced are the 9 of the key, 3 tabs and the 2 digits of the default
    // limit of 10. The search text has to match what levelText writes: if the default changes,
    // find() finds nothing and replace() throws.
    broken.replace(broken.find("StepLimit\t\t\t10"), 14, "StepLimit\t\t\tten");
    const std::string brokenFile = writeFile(folder / "Level3.txt", broken).string();
    // This one is Level7.txt and the broken one is Level3.txt, so both exist side by side.
    const std::string good = level(fullBoard(6, 5));
    const std::string badConfig =
        writeFile(folder / "GameConfig.txt", "GameSpeed\t\t\tfast\n").string();

    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"board", "--level", brokenFile}, "StepLimit"},
        {{"board", "--level", (folder / "Level99.txt").string()}, "cannot read"},
        {{"board", "--level", good, "--seed", "x1"}, "bad number \"x1\" for --seed"},
        {{"board", "--level", good, "--fast"}, "unknown option \"--fast\""},
        {{"play", "--level", good, "--bot", "clever"}, "expected random or greedy"},
        {{"board", "--level", good, "--config", badConfig}, badConfig},
        {{"board", "--level", good, "--config", badConfig}, "GameSpeed"},
        {{"board", "--stage", "999"}, "Level999: no such level file"},
        {{"board", "--stage", "1", "--assets", (folder / "nowhere").string()},
         "no such asset folder"},
        {{"board"}, "give either --level FILE or --stage N"},
        {{"fly"}, "unknown command \"fly\""},
        {{"script", "--level", good, (folder / "none.txt").string()}, "cannot read the script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.reason);
        const RunResult result = run(c.args);
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_FALSE(result.errLines().empty());
        // The reason has to be in the first line of the errors; more lines may follow it. Two
        // cases share the same arguments with the bad configuration, because that one line must
        // name both the file and the key.
        EXPECT_NE(result.errLines()[0].find(c.reason), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
    // A level that fails to load names its file.
    EXPECT_NE(run({"board", "--level", brokenFile}).err.find(brokenFile), std::string::npos);
}

// Inputs that cannot be meant are refused naming the path and what it is.
TEST_F(TovosSimTest, FoldersDevicesHugeFilesAndTinyFramesAreRefusedByName) {
    const std::string good = level(fullBoard(6, 5));
    const std::string dir = folder.string();
    // 5 << 20 is 5 x 1048576 = 5242880 bytes, the size the expected message quotes, and above the
    // limit of 4 MB. The two numbers have to change together.
    const std::string huge = writeFile(folder / "Level9.txt", std::string(5 << 20, '#')).string();
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    };
    // Each reason starts with the very path that was passed, so the message is checked to name the
    // input as the user wrote it. /dev/zero can be opened and never ends, so a program that tried
    // to read it whole would not come back.
    const std::vector<Case> cases = {
        {{"board", "--level", dir}, dir + ": is a folder, not a level file"},
        {{"board", "--level", good, "--config", dir}, dir + ": is a folder, not a configuration"},
        {{"script", "--level", good, dir}, dir + ": is a folder, not a script file"},
        {{"board", "--level", "/dev/zero"}, "/dev/zero: is not a plain file"},
        {{"board", "--level", huge}, huge + ": is 5242880 bytes; a level file is at most 4 MB"},
        {{"board", "--stage", "1", "--assets", good}, good + ": is a file, not the asset folder"},
        {{"board", "--level", good, "--frame-ms", "0.0001"}, "--frame-ms (expected 1 to 100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const RunResult result = run(c.args);
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_FALSE(result.errLines().empty());
        EXPECT_NE(result.errLines()[0].find(c.reason), std::string::npos) << result.err;
    }
}

TEST_F(TovosSimTest, OnlyALevelNamedAsTheGameNamesItCarriesAStageNumber) {
    // A broken tutorial of stage 80 beside the file: read only for a file of stage 80, whose
    // stage then plays without it (the log says why).
    writeFile(folder / "FTUE80.txt", "first\tRevoride\tKey\tNone\tNone\tNone\n");
    for (const char* name : {"grid_80.txt", "Level080.txt", "Level80.txt"}) {
        SCOPED_TRACE(name);
        const RunResult result =
            run({"board", "--verbose", "--level", level(fullBoard(6, 5), name)});
        EXPECT_EQ(result.exitCode, 0);
        // All three files hold the same board and all three runs succeed; the name alone differs.
        // Neither a different prefix nor a leading zero makes stage 80, so the tutorial file may
        // appear in the verbose log for Level80.txt alone.
        const bool readsTutorial = std::string_view(name) == "Level80.txt";
        EXPECT_EQ(result.err.find("FTUE80") != std::string::npos, readsTutorial) << result.err;
    }

    // One colour on a column of three: every fill has a line. The message names the file and
    // the key to change.
    TestLevel column;
    column.colorCount = 1;
    // The outer list holds the rows, so three rows of one value make a board one cell wide and
    // three high. Its name, grid_80.txt, carries no stage number, which is why the expected
    // message speaks of Stage 1.
    column.rows = {{9}, {1}, {1}};
    const std::string file = level(column, "grid_80.txt");
    const RunResult result = run({"board", "--level", file});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(file + ": Stage 1: no board without a ready-made line"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("\"ColorCount\" 1"), std::string::npos) << result.err;
}

TEST_F(TovosSimTest, ScriptsDropAByteOrderMarkAndShowControlCharacters) {
    using namespace std::string_literals;
    const std::string good = level(fullBoard(6, 5));
    // The script literal is in two pieces because a hex escape takes in all hex digits behind it:
    // written together, the d of dump would become part of \xBF. The s suffix keeps the full
    // length of the text; a plain literal would be cut at the zero byte when turned into a string.
    const RunResult result = run({"script", "--level", good},
                                 "\xEF\xBB\xBF"
                                 "dump\nset 1 1 \0red\ndump\n"s);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.outLines().size(), 1u) << "the first line ran";
    ASSERT_EQ(result.errLines().size(), 1u) << result.err;
    EXPECT_NE(result.err.find("script line 2"), std::string::npos) << result.err;
    // The zero byte has to appear as the four visible characters \x00 in front of red. The check
    // after this one makes sure that no raw zero byte is printed as well.
    EXPECT_NE(result.err.find("\\x00red"), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\0'), std::string::npos);
}

TEST_F(TovosSimTest, PlayReadsItsLevelOnceForAllRuns) {
    const RunResult result =
        run({"play", "--level", level(fullBoard(6, 5)), "--runs", "3", "--verbose"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    size_t loads = 0;
    for (const std::string& line : result.errLines()) {
        // The number 7 comes from the default file name Level7.txt, and the line is looked for in
        // the log that --verbose prints. Loading the level again for each of the three runs would
        // give 3.
        loads += line.find("Level 7 Loaded") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(loads, 1u) << result.err;
}

// Two or three colours on a full board line up again after nearly every refill; after 100
// refill rounds new tovos avoid lines (with two colours, where no colour avoids one, they land
// without starting one), so every cascade ends, the end sequence's too, and the stage is judged.
TEST_F(TovosSimTest, StagesOfFewColoursPlayToTheirEnd) {
    for (const int colours : {2, 3}) {
        SCOPED_TRACE(colours);
        TestLevel testLevel = fullBoard(9, 9);
        testLevel.colorCount = colours;
        const RunResult result = run({"play", "--level", level(testLevel), "--runs", "2"});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<json> lines = jsonLines(result);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]["runs"], 2);
        // The level keeps the default limit of 10 moves, so a mean of exactly 10 over the two runs
        // says that both played to their last move instead of stopping inside a cascade.
        EXPECT_EQ(lines[0]["meanMovesUsed"], 10.0);
    }
}

// One column without birth cells: the last move fires a colour clearer into a line clearer,
// nothing can fall after the effect, and the stage must still be judged.
TEST_F(TovosSimTest, ALastMoveThatIsAnEffectEndsTheStage) {
    TestLevel column;
    // One move, so the swipe in the script is the last one. The script makes (0, 0) a colour
    // clearer, special 6, and (0, 1) below it a line clearer, special 2, and then swipes the first
    // in direction 3, down onto the second.
    column.stepLimit = 1;
    column.rows = {{1}, {1}, {1}, {1}, {1}};
    const std::vector<json> lines =
        jsonLines(run({"script", "--level", level(column)},
                      "set 0 0 1 6\nset 0 1 2 2\nswipe 0 0 3\nsettle\ndump\n"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["stepLimit"], 0);
    EXPECT_NE(lines[0]["flow"], "EGameState_Playing") << "out of moves but still in play";
}

// A board that does not come to rest within the settle limit is the board's fault: exit 1.
TEST_F(TovosSimTest, ASettleThatTimesOutExitsWithCodeOne) {
    TestLevel column;
    column.rows = {{1}, {1}, {1}, {1}, {1}};
    // An EatTime of 1000 makes the removal of a line last so long that the settle gives up first.
    const std::string slow = writeFile(folder / "Slow.txt", "EatTime\t\t\t1000\n").string();
    const RunResult result = run({"script", "--level", level(column), "--config", slow},
                                 "set 0 0 1\nset 0 1 1\nset 0 2 2\nset 0 3 1\nset 0 4 3\n"
                                 "swipe 0 2 3\nsettle\ndump\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("line 7: the board did not settle"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

// Fruit and collection counts of the file mean nothing on a stage of another target.
TEST_F(TovosSimTest, TheDumpCountsFruitAndCollectionsOnlyForTheirTargets) {
    std::string text = levelText(fullBoard(6, 5));
    // Swaps the first match of a key with its value. The text must be present exactly as levelText
    // writes it, with three tabs, or replace() throws.
    const auto replace = [&](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    // The level keeps the default target, a score. The file now asks for 3 of the first fruit and
    // for two collections of 4 and 5, yet the dump must show zeros for them all.
    replace("Nut1Count\t\t\t0", "Nut1Count\t\t\t3");
    replace("CollectColors\t\t\t0,0,0,", "CollectColors\t\t\t1,2,0,");
    replace("CollectCount\t\t\t0,0,0,", "CollectCount\t\t\t4,5,0,");
    const std::string file = writeFile(folder / "Level6.txt", text).string();
    const std::vector<json> lines = jsonLines(run({"board", "--level", file}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["nut"], json::parse("[0, 0]"));
    EXPECT_EQ(lines[0]["collect"], json::parse("[0, 0, 0]"));
}

TEST_F(TovosSimTest, PlayReportsTheRunsAndReplaysThemFromTheSeed) {
    const std::string file = level(fullBoard(6, 5));
    const std::vector<std::string> args = {"play",  "--level", file,     "--runs", "3",
                                           "--bot", "greedy",  "--seed", "4"};
    const std::vector<json> first = jsonLines(run(args));
    const std::vector<json> again = jsonLines(run(args));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(again.size(), 1u);

    std::vector<std::string> keys;
    for (const auto& item : first[0].items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"runs", "wins", "winRate", "meanScore", "meanStars",
                                        "meanMovesLeftOnWin", "meanMovesUsed", "movesPerSecond"}));
    const json& summary = first[0];
    EXPECT_EQ(summary["runs"], 3);
    // The rate has to be the wins divided by the 3 runs asked for. The mean of used moves lies
    // above 0 and at most at 10, the step limit of the level.
    EXPECT_DOUBLE_EQ(summary["winRate"].get<double>(), summary["wins"].get<double>() / 3.0);
    EXPECT_GT(summary["meanMovesUsed"].get<double>(), 0.0);
    EXPECT_LE(summary["meanMovesUsed"].get<double>(), 10.0);
    EXPECT_GT(summary["movesPerSecond"].get<double>(), 0.0);
    // These values follow from the seed and must repeat exactly. The moves per second are checked
    // to be positive but left out here, because a speed can differ between two runs of the same
    // game.
    for (const char* key :
         {"wins", "meanScore", "meanStars", "meanMovesLeftOnWin", "meanMovesUsed"}) {
        EXPECT_EQ(summary[key], again[0][key]) << key;
    }
}

TEST_F(TovosSimTest, ThinkingBeforeEachMoveSpendsTheClockOfATimedStageOnly) {
    TestLevel timed = fullBoard(7, 7);
    timed.stepLimit = 0;
    timed.timeLimit = 20;
    timed.starScore = "900000,950000,990000,";  // out of reach: every run plays to the limit
    TestLevel withMoves = fullBoard(7, 7);
    withMoves.stepLimit = 12;
    const auto movesUsed = [&](const std::string& file, const char* think) {
        const std::vector<json> lines = jsonLines(
            run({"play", "--level", file, "--runs", "2", "--seed", "3", "--think-ms", think}));
        // Returns -1 when the run did not print its one line, so a failed run makes the
        // comparisons below fail instead of indexing an empty list.
        return lines.size() == 1 ? lines[0]["meanMovesUsed"].get<double>() : -1.0;
    };
    const std::string timedFile = level(timed, "Level5.txt");
    const double quick = movesUsed(timedFile, "0");
    const double slow = movesUsed(timedFile, "4000");
    EXPECT_GT(slow, 0.0);
    // 20 s, and 6 s more for each plus tovo removed, at one move per 4 s of thought.
    EXPECT_LE(slow, 7.0);
    EXPECT_GT(quick, slow);
    const std::string movesFile = level(withMoves, "Level6.txt");
    // With a limit on moves and none on time, the thinking time must change nothing: all 12 moves
    // are used at either pace.
    EXPECT_EQ(movesUsed(movesFile, "4000"), 12.0);
    EXPECT_EQ(movesUsed(movesFile, "0"), 12.0);
}

TEST_F(TovosSimTest, ThePlaySoakChecksTheBoardAfterEveryMove) {
    TestLevel testLevel = fullBoard(7, 7);
    testLevel.target = 0;  // clear the jelly
    testLevel.stepLimit = 25;
    // The grid values are bit flags, so or-ing keeps the cell itself: 1 becomes 3 with jelly and 5
    // with double jelly. Columns 1 and 5 get five such cells each, in rows 2 to 6. The stone is
    // assigned instead and replaces the whole value.
    for (int y = 2; y < 7; ++y) {
        testLevel.rows[y][1] |= 2;  // jelly
        testLevel.rows[y][5] |= 4;  // double jelly
    }
    testLevel.rows[3][3] = 48;  // stone
    const RunResult result = run({"play", "--level", level(testLevel), "--runs", "4", "--bot",
                                  "random", "--check", "--seed", "9"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // An exit code of 0 is not enough here: with --check, a quiet error stream is what shows that
    // no move broke the board.
    EXPECT_TRUE(result.err.empty()) << result.err;
    EXPECT_EQ(json::parse(result.out)["runs"], 4);
}

// Every shipped stage, played by the greedy bot at a quick player's pace with the board checked
// after every move, starts without a line, always ends, and is won at least once. The runs are
// seeded, so the outcome is the same every time. (How often each stage is won is the campaign's
// difficulty curve, measured by the sweep into docs/campaign.csv.)
constexpr int kPlayerThinkMilliseconds = 1500;

// Adds the stage number as a parameter to the same fixture. Parameterized test names contain
// slashes, which testFolder turns into underscores, so each stage still gets one folder of its
// own.
class ShippedStageTest : public TovosSimTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedStageTest, TheGreedyBotWinsItAtLeastOnce) {
    // No --bot and no --seed are passed, so the program's defaults for both decide the 40 runs.
    // Changing either default changes what this test measures.
    const RunResult result =
        run({"play", "--stage", std::to_string(GetParam()), "--runs", "40", "--think-ms",
             std::to_string(kPlayerThinkMilliseconds), "--check"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.err.empty()) << "an invariant broke or a run did not end: " << result.err;
    const json summary = json::parse(result.out);
    EXPECT_GT(summary["wins"].get<int>(), 0);
}

// Range leaves out its end, so the count plus 1 is needed to include the last stage: with 3
// stages, Range(1, 4) gives 1, 2 and 3.
INSTANTIATE_TEST_SUITE_P(Stages, ShippedStageTest,
                         ::testing::Range(1, tovos::testing::shippedStageCount() + 1));

// --- tovos-sim sweep: the campaign's table and plot

// The sweep's table and plot depend on the seeded runs alone: one job or three, the same bytes;
// and a stage's line holds what `play` reports for that stage with the same runs and pace.
TEST_F(TovosSimTest, TheSweepWritesTheSameTableAndPlotForOneJobAndForThree) {
    // Runs the sweep with the given number of jobs into a folder of its own, named after that
    // number, so the second sweep does not overwrite the files of the first. Stages 2 to 5 are
    // four stages.
    const auto sweep = [&](const std::string& jobs) {
        const std::filesystem::path out = folder / ("jobs" + jobs);
        const RunResult result =
            run({"sweep", "--stages", "2-5", "--runs", "6", "--jobs", jobs, "--out", out.string()});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.err.empty()) << result.err;
        const json summary = json::parse(result.out);
        EXPECT_EQ(summary["stages"], 4);
        EXPECT_EQ(summary["jobs"], std::stoi(jobs));
        return out;
    };
    const std::filesystem::path one = sweep("1");
    const std::filesystem::path three = sweep("3");
    const std::string table = readAll(one / "campaign.csv");
    EXPECT_EQ(table, readAll(three / "campaign.csv"));
    EXPECT_EQ(readAll(one / "campaign.svg"), readAll(three / "campaign.svg"));

    const std::vector<std::string> lines = RunResult::lines(table);
    ASSERT_EQ(lines.size(), 5u) << table;
    EXPECT_EQ(lines[0],
              "stage,type,target,limit,runs,wins,win_rate,mean_stars,mean_left,mean_score");
    for (int stage = 2; stage <= 5; ++stage) {
        EXPECT_EQ(lines[stage - 1].rfind(std::to_string(stage) + ",", 0), 0u) << lines[stage - 1];
    }
    // The speed table is a separate file and is not compared between the two sweeps: its last line
    // names the number of jobs, so it cannot be the same for both.
    const std::vector<std::string> speed = RunResult::lines(readAll(three / "campaign-speed.csv"));
    ASSERT_EQ(speed.size(), 6u);
    EXPECT_EQ(speed.back().rfind("all (3 jobs),", 0), 0u);

    // The sweep was given no thinking time, so the 1500 here has to equal its default pace, and
    // the 6 runs have to equal the sweep's. Otherwise the wins need not agree.
    const json played =
        json::parse(run({"play", "--stage", "4", "--runs", "6", "--think-ms", "1500"}).out);
    std::vector<std::string> fields;
    std::stringstream row(lines[3]);
    for (std::string field; std::getline(row, field, ',');) {
        fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 10u);
    EXPECT_EQ(fields[4], "6");
    EXPECT_EQ(fields[5], std::to_string(played["wins"].get<int>()));
}

// Sweeps of one stage each, as a job runner hands them out, merge line by line into the table
// of one sweep over all of them, and the merged table plots as that sweep's plot.
TEST_F(TovosSimTest, SweepsOfOneStageEachMergeIntoTheWholeTableAndItsPlot) {
    const std::filesystem::path whole = folder / "whole";
    ASSERT_EQ(run({"sweep", "--stages", "6-8", "--runs", "3", "--out", whole.string()}).exitCode,
              0);
    std::string merged;
    for (int stage = 6; stage <= 8; ++stage) {
        const std::filesystem::path one = folder / ("one" + std::to_string(stage));
        ASSERT_EQ(
            run({"sweep", "--stages", std::to_string(stage), "--runs", "3", "--out", one.string()})
                .exitCode,
            0);
        const std::string table = readAll(one / "campaign.csv");
        // The first table is taken whole, with its header. From the later ones everything up to
        // and including the first newline is cut off, so the header appears once, as in the table
        // of the whole sweep.
        merged += stage == 6 ? table : table.substr(table.find('\n') + 1);
    }
    EXPECT_EQ(merged, readAll(whole / "campaign.csv"));

    const std::string mergedFile = writeFile(folder / "merged.csv", merged).string();
    const std::filesystem::path plotted = folder / "plotted";
    // With --plot the table comes from the file and no stages are named. The plot must match the
    // one drawn straight after playing, so the table has to hold all that the plot shows.
    const RunResult result = run({"sweep", "--plot", mergedFile, "--out", plotted.string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(json::parse(result.out)["stages"], 3);
    EXPECT_EQ(readAll(plotted / "campaign.svg"), readAll(whole / "campaign.svg"));
}

TEST_F(TovosSimTest, TheSweepRefusesStagesItCannotLoadAndAFileForItsFolder) {
    // A plain file that serves two cases: as the output folder, where a file is in the way, and as
    // a table to plot, where its content x is not the expected header.
    const std::string file = writeFile(folder / "taken", "x").string();
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"sweep", "--stages", "99990-99991", "--out", folder.string()}, "Level99990"},
        {{"sweep", "--stages", "1", "--runs", "1", "--out", file}, "not the output folder"},
        {{"sweep", "--stages", "1", "--assets", (folder / "nowhere").string()}, "nowhere"},
        {{"sweep", "--jobs", "many"}, "bad number \"many\" for --jobs"},
        {{"sweep", "--plot", file, "--out", folder.string()}, "line 1: expected the header"},
        {{"sweep", "--plot", (folder / "none.csv").string()}, "cannot read the table"},
    };
    for (const auto& [args, reason] : cases) {
        SCOPED_TRACE(reason);
        const RunResult result = run(args);
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_FALSE(result.errLines().empty());
        EXPECT_NE(result.errLines()[0].find(reason), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty());
    }
}

// --- tovos-sim app: the whole game

TEST_F(TovosSimTest, AppDumpsTheGameWithItsKeysInOrder) {
    const std::vector<json> lines = jsonLines(run({"app"}, "frames 60\ndump\n"));
    ASSERT_EQ(lines.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& item : lines[0].items()) {
        keys.push_back(item.key());
    }
    const std::vector<std::string> expected = {"state",     "windows", "coin",      "hearts",
                                               "heartTime", "stage",   "available", "stars",
                                               "scores",    "failed",  "items",     "board"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(lines[0]["state"], "login");
    // After 60 frames without a tap the game is still at the login window, so no stage is running
    // and the board is null.
    EXPECT_EQ(lines[0]["windows"], json::array({"UILogin"}));
    EXPECT_EQ(lines[0]["coin"], 100) << "a first launch stores 100 coins";
    EXPECT_EQ(lines[0]["hearts"], 5);
    EXPECT_TRUE(lines[0]["board"].is_null());
}

TEST_F(TovosSimTest, AppPlaysFromTheTitleIntoStageOneAndIsTaughtItsFirstSwipe) {
    // Stage 1's tutorial: a greeting, then a page that holds the board for the swipe from (0, 1)
    // toward (1, 1); after that move's cascade the next page, and then play.
    const std::vector<json> lines =
        jsonLines(run({"app"},
                      "frames 60\ntap PlayBtn\nsettle\ndump\nframes 300\ntap DialogBoard\n"
                      "frames 300\ntap DialogBoard\nboard-swipe 0 1 2\nframes 60\ndump\n"
                      "board-swipe 0 1 1\nsettle\ndump\nframes 300\ntap DialogBoard\nsettle\n"
                      "dump\n"));
    ASSERT_EQ(lines.size(), 4u);
    const auto shown = [](const json& dump, const char* window) {
        const json& windows = dump["windows"];
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    };
    const json& greeting = lines[0];
    EXPECT_EQ(greeting["state"], "game");
    // Entering a stage costs one of the 5 hearts of a first launch.
    EXPECT_EQ(greeting["hearts"], 4);
    ASSERT_TRUE(greeting["board"].is_object());
    EXPECT_EQ(greeting["board"]["flow"], "EGameState_FTUE");
    EXPECT_TRUE(shown(greeting, "UIFTUE"));
    EXPECT_FALSE(shown(greeting, "UIGameHead1")) << "the page hides the in-game display";

    const json& held = lines[1];
    EXPECT_EQ(held["board"]["flow"], "EGameState_FTUE") << "a tap on the box or another swipe";
    EXPECT_EQ(held["board"]["stepLimit"], 20) << "does nothing while the move is due";

    const json& afterMove = lines[2];
    // The one allowed swipe is the first to count, so the limit goes from 20 to 19. Had the
    // earlier swipe been accepted, it would be 18 or the swipe would have failed.
    EXPECT_EQ(afterMove["board"]["stepLimit"], 19);
    EXPECT_EQ(afterMove["board"]["flow"], "EGameState_FTUE") << "trigger 1 after the cascade";
    EXPECT_TRUE(shown(afterMove, "UIFTUE"));

    const json& playing = lines[3];
    EXPECT_EQ(playing["board"]["flow"], "EGameState_Playing");
    EXPECT_FALSE(shown(playing, "UIFTUE"));
    EXPECT_TRUE(shown(playing, "UIGameHead1"));
}

TEST_F(TovosSimTest, AppOpensHelpFromTheMenuInAStageAndTheBackKeyReturnsToPlay) {
    // While the panel or the help pauses the board, the game clock stands: frames, not settle.
    // Stage 1's tutorial comes first: a greeting, the first swipe, and the page after it.
    const std::string taught =
        "frames 300\ntap DialogBoard\nframes 300\nboard-swipe 0 1 1\nsettle\nframes 300\n"
        "tap DialogBoard\n";
    // The first dump is taken with the help open over the paused board. After the back key 30
    // frames pass before settle, which needs the game clock to be running again.
    const std::vector<json> lines = jsonLines(
        run({"app"}, "frames 60\ntap PlayBtn\nsettle\n" + taught +
                         "settle\ntap MainBtn\nframes 30\ntap HelpBtn\n"
                         "frames 30\ntap NextBtn\ndump\nback\nframes 30\nsettle\ndump\n"));
    ASSERT_EQ(lines.size(), 2u);
    const auto shown = [](const json& dump, const char* window) {
        const json& windows = dump["windows"];
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    };
    EXPECT_TRUE(shown(lines[0], "UIHowToPlay"));
    EXPECT_FALSE(shown(lines[0], "UIMainMenu")) << "the menu button waits behind the help";
    EXPECT_FALSE(shown(lines[1], "UIHowToPlay"));
    EXPECT_TRUE(shown(lines[1], "UIMainMenu"));
    EXPECT_EQ(lines[1]["board"]["flow"], "EGameState_Playing");
}

TEST_F(TovosSimTest, AppKeepsProgressInItsDataFolderAndHeartsRefillWithTheClock) {
    const std::string data = (folder / "data").string();
    // Called to play and to check the exit code; it prints no dump. The two runs are separate
    // processes, so what the second one knows of the first has to come from the data folder.
    jsonLines(run({"app", "--data-dir", data}, "frames 60\ntap PlayBtn\nsettle\n"));
    const std::vector<json> later =
        jsonLines(run({"app", "--data-dir", data},
                      "frames 60\ndump\nclock +301000\ntap PlayBtn\nsettle\ndump\n"));
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0]["hearts"], 4) << "the heart used in the first run stays used";
    // 301000 ms is 5 minutes and 1 second. The 4 hearts become 5 with the one that came back, and
    // Play takes one, which leaves 4. Without the refill it would be 3, so the same number as
    // before is what proves it.
    EXPECT_EQ(later[1]["hearts"], 4) << "one interval later a heart is back, and Play took one";
}

TEST_F(TovosSimTest, BadAppLinesEndTheRunWithOneLineNamingIt) {
    struct Case {
        std::string script;
        std::string where;
        std::string reason;
    };
    // No stage is open in these scripts, yet a bad direction or a column off the grid is reported
    // as such: the values of a line are checked before the question whether a board is in play.
    const std::vector<Case> cases = {
        {"frames 10\ntap NoSuchButton\n", "line 2:", "no shown control \"NoSuchButton\""},
        {"tap\n", "line 1:", "tap takes: NAME"},
        {"frames 0\n", "line 1:", "bad N \"0\""},
        {"clock 5\n", "line 1:", "clock takes: +MS"},
        {"board-tap 0 0\n", "line 1:", "no board in play"},
        {"board-swipe 0 0 9\n", "line 1:", "bad direction \"9\""},
        {"board-tap 10 0\n", "line 1:", "outside the 9 x 9 grid"},
        {"# fine\njump\n", "line 2:", "unknown command \"jump\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult result = run({"app"}, c.script);
        EXPECT_EQ(result.exitCode, 2);
        ASSERT_EQ(result.errLines().size(), 1u) << result.err;
        EXPECT_NE(result.err.find("script " + c.where), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    }
    // These fail on the command line, before a script matters: an unknown language, and options
    // given to a command that does not take them, such as --stage with app or --data-dir with
    // board.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"app", "--lang", "Klingon"},
                                               {"app", "--stage", "1"},
                                               {"board", "--level", "x", "--data-dir", "d"},
                                               {"script", "--level", "x", "--dev"}}) {
        SCOPED_TRACE(args[1]);
        const RunResult result = run(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_FALSE(result.errLines().empty());
    }
}

TEST_F(TovosSimTest, PlayRecordsItsRunAndReplayPrintsTheDumpTheRunEndedWith) {
    const std::string file = (folder / "stage3.replay").string();
    const std::vector<json> played = jsonLines(run({"play", "--stage", "3", "--record", file}));
    ASSERT_EQ(played.size(), 1u);
    // No seed was passed, but the recording stores the one that was used, because a playback needs
    // the stage and the seed to build the same board before it repeats the moves.
    EXPECT_TRUE(readAll(file).starts_with("tovos-replay 1\nstage 3\nseed 303\nmove "));

    const RunResult replayed = run({"replay", file});
    const std::vector<json> dump = jsonLines(replayed);
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["flow"], "EGameState_End");
    // The summary of a single run has means over one value, so they equal the final score and
    // stars of that run. Both sides are read as double because a mean may be printed with a
    // fraction part and a score without one.
    EXPECT_EQ(dump[0]["score"].get<double>(), played[0]["meanScore"].get<double>());
    EXPECT_EQ(dump[0]["stars"].get<double>(), played[0]["meanStars"].get<double>());
    EXPECT_EQ(run({"replay", file}).out, replayed.out) << "every playback ends alike";
}

TEST_F(TovosSimTest, RecordAndReplayRefuseWhatTheyCannotDo) {
    const std::string file = (folder / "bad.replay").string();
    // A recording holds one run with one seed, so asking for two runs is refused with code 2.
    const RunResult twoRuns = run({"play", "--stage", "3", "--runs", "2", "--record", file});
    EXPECT_EQ(twoRuns.exitCode, 2);
    EXPECT_NE(twoRuns.err.find("--record writes one run"), std::string::npos) << twoRuns.err;

    writeFile(file, "tovos-replay 1\nstage 3\nseed 303\nmove 10 1 1 9\nend\n");
    const RunResult bad = run({"replay", file});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find(file + ":4: a move is MS"), std::string::npos) << bad.err;

    const RunResult missing = run({"replay", (folder / "none.replay").string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("none.replay"), std::string::npos) << missing.err;
    EXPECT_EQ(run({"replay", file, "--seed", "4"}).exitCode, 2) << "the seed is the file's";
}

}  // namespace
}  // namespace tovos::sim::testing
