// The script reader and the command line of tovos-sim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/sim/CommandLine.h"
#include "tools/sim/ScriptCommand.h"

namespace tovos::sim {
namespace {

// Holds two parsers of tovos-sim to their rules: one turns a script line into a command, the other
// turns the program's arguments into options. A script line has three outcomes: a command, success
// with no command, or an error with a message. The helper here serves lines that should hold a
// command; for the other two outcomes it records a failure and returns a default command, so the
// calling test goes on without reading an empty result. Bad input is listed in tables beside a
// piece of the expected message, so rewording a message can break these tests.
ScriptCommand parsed(std::string_view line) {
    const Result<std::optional<ScriptCommand>> result = parseScriptLine(line);
    EXPECT_TRUE(result.ok()) << line << ": " << (result ? "" : result.error().message);
    if (!result || !result.value()) {
        ADD_FAILURE() << "no command in " << line;
        return {};
    }
    return *result.value();
}

TEST(ScriptCommandTest, ReadsEveryCommand) {
    // Leading blanks and the trailing # part are dropped. The cell is X then Y, and 8 is the last
    // column: "tap 9 0" is refused further down.
    const ScriptCommand set = parsed("  set 8 0 EColor_Nut2 ESpecial_EatLineDir1 # fruit");
    EXPECT_EQ(set.verb, ScriptVerb::Set);
    EXPECT_EQ(set.cell, Position(8, 0));
    EXPECT_EQ(set.color, EColor_Nut2);
    EXPECT_EQ(set.special, ESpecial_EatLineDir1);

    // A tab separates words as well as a space, and a colour may be given by number: 7 reads as
    // EColor_Cyan. With no fourth word the special stays empty, which keeps "not given" apart from
    // any special that was named.
    const ScriptCommand plain = parsed("set\t1 2 7");
    EXPECT_EQ(plain.color, EColor_Cyan);
    EXPECT_FALSE(plain.special.has_value());
    EXPECT_EQ(parsed("set 1 2 1 6").special, ESpecial_EatAColor);

    // The carriage return is what a file with Windows line endings leaves on each line. It must
    // not stick to the last word, or "5\r" would fail as a number.
    const ScriptCommand swipe = parsed("swipe 0 8 5\r");
    EXPECT_EQ(swipe.verb, ScriptVerb::Swipe);
    EXPECT_EQ(swipe.cell, Position(0, 8));
    EXPECT_EQ(swipe.direction, 5);

    EXPECT_EQ(parsed("tap 4 4").cell, Position(4, 4));
    // Both ends of the range are accepted: no wait at all, and 3600000 ms, which is one hour. One
    // millisecond more is refused in the table of bad lines.
    EXPECT_EQ(parsed("wait 0").milliseconds, 0);
    EXPECT_EQ(parsed("wait 3600000").milliseconds, 3'600'000);

    // Whether a cell follows depends on the item: the hammer is refused without one, while
    // ItemInGame_Resort is refused with one.
    const ScriptCommand hammer = parsed("item ItemInGame_Hammer 3 5");
    EXPECT_EQ(hammer.item, PurchasedItem::ItemInGame_Hammer);
    EXPECT_EQ(hammer.cell, Position(3, 5));
    EXPECT_EQ(parsed("item ItemAfterGame_PlusTime").item, PurchasedItem::ItemAfterGame_PlusTime);

    EXPECT_EQ(parsed("settle").verb, ScriptVerb::Settle);
    EXPECT_EQ(parsed("hint").verb, ScriptVerb::Hint);
    EXPECT_EQ(parsed("dump").verb, ScriptVerb::Dump);
}

TEST(ScriptCommandTest, BlankAndCommentLinesHoldNoCommand) {
    // These lines succeed with an empty optional, so a caller can skip them without mistaking them
    // for errors. The lone carriage return is a blank line from a Windows file.
    for (const char* line : {"", "   \t", "# set 1 1 1", "\r"}) {
        const Result<std::optional<ScriptCommand>> result = parseScriptLine(line);
        ASSERT_TRUE(result.ok()) << line;
        EXPECT_FALSE(result.value().has_value()) << line;
    }
}

TEST(ScriptCommandTest, RefusesBadLinesSayingWhy) {
    // Several rows sit just past a value accepted above: special 7 after 6, wait 3600001 after
    // 3600000. "Dump" shows that case matters, "1x" that the whole word must be a number, and the
    // row of twenty nines that a number too big even for 64 bits is refused rather than wrapped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Dump", "unknown command \"Dump\""},
        {"set 0 -1 3", "cell 0 -1 is outside"},
        {"tap 9 0", "cell 9 0 is outside"},
        {"set 1 1 10", "bad colour \"10\""},
        {"set 1 1 EColor_None", "bad colour \"EColor_None\""},
        {"set 1 1 3 7", "bad special \"7\""},
        {"set 1 1", "set takes: X Y COLOR [SPECIAL]"},
        {"swipe 1 1 -1", "bad direction"},
        {"swipe 1x 1 2", "bad number \"1x\" for X"},
        {"wait -5", "bad number \"-5\" for MS"},
        {"wait 3600001", "bad number \"3600001\""},
        {"wait 99999999999999999999", "bad number"},
        {"item ItemInGame_Hammer", "X Y"},
        {"item ItemInGame_Resort 1 1", "no cell"},
        {"item Item_Hearts", "unknown booster"},
        {"item", "item takes: NAME [X Y]"},
        {"hint now", "hint takes: nothing"},
    };
    for (const auto& [line, reason] : cases) {
        const Result<std::optional<ScriptCommand>> result = parseScriptLine(line);
        // ASSERT rather than EXPECT, since the next check reads the error, which an accepted line
        // doesn't have. It also ends the test, so the rows after a wrongly accepted line are not
        // tried.
        ASSERT_FALSE(result.ok()) << line;
        EXPECT_NE(result.error().message.find(reason), std::string::npos)
            << line << " -> " << result.error().message;
    }
}

TEST(CommandLineTest, ReadsThePlayOptions) {
    const Result<SimOptions> options =
        parseCommandLine({"play",
                          "--stage",
                          "3",
                          "--runs",
                          "50",
                          "--bot",
                          "random",
                          "--seed",
                          "12",
                          "--pregame",
                          "ItemPreGame_PlusTime,ItemPreGame_ExtraScore",
                          "--frame-ms",
                          "20",
                          "--max-moves",
                          "80",
                          "--think-ms",
                          "1500",
                          "--check",
                          "--config",
                          "cfg.txt",
                          "--assets",
                          "/tmp/assets"});
    ASSERT_TRUE(options.ok()) << options.error().message;
    const SimOptions& o = options.value();
    EXPECT_EQ(o.command, SimCommand::Play);
    EXPECT_EQ(o.stageNumber, 3);
    EXPECT_EQ(o.runs, 50);
    EXPECT_EQ(o.bot, BotKind::Random);
    EXPECT_EQ(o.seed, 12);
    EXPECT_EQ(o.pregame[0], PurchasedItem::ItemPreGame_PlusTime);
    EXPECT_EQ(o.pregame[1], PurchasedItem::ItemPreGame_ExtraScore);
    // The comma-separated list fills the slots in order and leaves the rest at None. Two names
    // were given, so the third slot is empty; a list of four is refused below.
    EXPECT_EQ(o.pregame[2], PurchasedItem::None);
    EXPECT_DOUBLE_EQ(o.frameMilliseconds, 20.0);
    EXPECT_EQ(o.maxMoves, 80);
    EXPECT_EQ(o.thinkMilliseconds, 1500);
    // A flag without a value: the word after it, --config, must still be read as an option of its
    // own.
    EXPECT_TRUE(o.check);
    EXPECT_EQ(o.configFile, "cfg.txt");
    EXPECT_EQ(o.assetDir, "/tmp/assets");
}

TEST(CommandLineTest, DefaultsFollowTheGame) {
    const Result<SimOptions> options = parseCommandLine({"script", "--level", "L.txt", "moves"});
    ASSERT_TRUE(options.ok());
    // -1 is the seed when none is given; the table of bad arguments has -2 refused.
    EXPECT_EQ(options.value().seed, -1);
    // One frame at 60 frames per second, about 16.67 ms.
    EXPECT_DOUBLE_EQ(options.value().frameMilliseconds, 1000.0 / 60.0);
    EXPECT_EQ(options.value().scriptFile, "moves");
    EXPECT_EQ(options.value().bot, BotKind::Greedy);
}

TEST(CommandLineTest, ReadsTheSweepOptionsAndItsDefaults) {
    const Result<SimOptions> defaults = parseCommandLine({"sweep"});
    ASSERT_TRUE(defaults.ok()) << defaults.error().message;
    EXPECT_EQ(defaults.value().command, SimCommand::Sweep);
    EXPECT_EQ(defaults.value().runs, 100);
    EXPECT_EQ(defaults.value().thinkMilliseconds, 1500);
    // 0 can mark "not given" here because the command line refuses it as a value: both "--jobs 0"
    // and a range starting at stage 0 are errors.
    EXPECT_EQ(defaults.value().jobs, 0) << "one job per core";
    EXPECT_EQ(defaults.value().lastStage, 0) << "every shipped stage";
    EXPECT_EQ(defaults.value().outDir, ".");

    const Result<SimOptions> options =
        parseCommandLine({"sweep", "--stages", "4-17", "--runs", "30", "--jobs", "3", "--out",
                          "docs", "--think-ms", "0", "--frame-ms", "20"});
    ASSERT_TRUE(options.ok()) << options.error().message;
    EXPECT_EQ(options.value().firstStage, 4);
    EXPECT_EQ(options.value().lastStage, 17);
    EXPECT_EQ(options.value().runs, 30);
    EXPECT_EQ(options.value().jobs, 3);
    EXPECT_EQ(options.value().outDir, "docs");
    // An explicit 0 must replace the default of 1500, not be taken for a missing option.
    EXPECT_EQ(options.value().thinkMilliseconds, 0);

    // A single number is a range of one stage, so 9 becomes both first and last.
    const Result<SimOptions> one = parseCommandLine({"sweep", "--stages", "9"});
    ASSERT_TRUE(one.ok());
    EXPECT_EQ(one.value().firstStage, 9);
    EXPECT_EQ(one.value().lastStage, 9);
}

TEST(CommandLineTest, RefusesBadArguments) {
    // Some rows are well formed but belong to another command, such as --jobs with play or --bot
    // with sweep; they must be refused, not silently ignored. In the row with "a" and "b", --level
    // takes "a" as its value, which leaves "b" as the stray word. The four equal --pregame items
    // show that repeats count towards the limit of 3.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "no command"},
        {{"board", "--level", "a", "--stage", "2"}, "either --level FILE or --stage N"},
        {{"board", "--level"}, "--level needs a value"},
        {{"board", "--level", "a", "b"}, "unexpected argument \"b\""},
        {{"script", "--level", "a", "s1", "s2"}, "unexpected argument \"s2\""},
        {{"play", "--stage", "0"}, "bad number \"0\" for --stage"},
        {{"play", "--stage", "1", "--runs", "0"}, "bad number \"0\" for --runs"},
        {{"play", "--stage", "1", "--seed", "-2"}, "bad number \"-2\" for --seed"},
        {{"play", "--stage", "1", "--frame-ms", "0"}, "--frame-ms"},
        {{"play", "--stage", "1", "--frame-ms", "250"}, "--frame-ms"},
        {{"play", "--stage", "1", "--pregame", "ItemInGame_Hammer"}, "bad --pregame item"},
        {{"play", "--stage", "1", "--pregame",
          "ItemPreGame_PlusStep,ItemPreGame_PlusStep,ItemPreGame_PlusStep,ItemPreGame_PlusStep"},
         "at most 3"},
        {{"board", "--level", "a", "--pregame", "ItemPreGame_PlusStep"}, "for script and play"},
        {{"script", "--level", "a", "--runs", "3"}, "are for play"},
        {{"script", "--level", "a", "--think-ms", "500"}, "are for play"},
        {{"play", "--stage", "1", "--think-ms", "-1"}, "bad number \"-1\" for --think-ms"},
        {{"sweep", "--stages", "0-3"}, "bad --stages \"0-3\""},
        {{"sweep", "--stages", "5-2"}, "bad --stages \"5-2\""},
        {{"sweep", "--stages", "1-"}, "bad --stages"},
        {{"sweep", "--stages", "one"}, "bad --stages"},
        {{"sweep", "--jobs", "0"}, "bad number \"0\" for --jobs"},
        {{"sweep", "--out"}, "--out needs a value"},
        {{"sweep", "--stage", "2"}, "--stage is not for sweep"},
        {{"sweep", "--check"}, "--check is not for sweep"},
        {{"sweep", "--bot", "random"}, "--bot is not for sweep"},
        {{"sweep", "extra"}, "unexpected argument \"extra\""},
        {{"play", "--stage", "1", "--jobs", "2"}, "--jobs is for sweep"},
        {{"sweep", "--plot", "t.csv", "--stages", "1-3"}, "--plot takes only --out"},
    };
    for (const auto& [args, reason] : cases) {
        const Result<SimOptions> options = parseCommandLine(args);
        // Names the row by its expected reason, since the arguments are a list and the first row's
        // is empty.
        ASSERT_FALSE(options.ok()) << reason;
        EXPECT_NE(options.error().message.find(reason), std::string::npos)
            << options.error().message;
    }
}

}  // namespace
}  // namespace tovos::sim
