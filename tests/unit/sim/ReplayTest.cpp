// A bot's recorded game played back ends in the very dump the game ended with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tools/sim/PlayRunner.h"
#include "tools/sim/Replay.h"
#include "tools/sim/Simulator.h"

namespace tovos::sim::testing {
namespace {

struct RecordedCase {
    int32_t stage;
    BotKind bot;
    int32_t seed;
    int32_t thinkMilliseconds;  // the clock runs between moves (and times out timed stages)
};

class ReplayOfABotGame : public ::testing::TestWithParam<RecordedCase> {};

TEST_P(ReplayOfABotGame, EndsInTheSameDumpByteForByte) {
    const RecordedCase& c = GetParam();
    SimSetup setup;
    setup.stageNumber = c.stage;
    Result<std::unique_ptr<Simulator>> created = Simulator::create(setup);
    ASSERT_TRUE(created) << created.error().message;
    Simulator& sim = *created.value();

    ReplayRecorder recorder(sim);
    PlayOptions play;
    play.bot = c.bot;
    play.seed = c.seed;
    play.thinkMilliseconds = c.thinkMilliseconds;
    play.onRunStarted = [&recorder] { recorder.runStarted(); };
    play.onSwipe = [&recorder](Position cell, int32_t direction) {
        recorder.swipe(cell, direction);
    };
    const Result<PlaySummary> summary = playStages(sim, play, [](const std::string&) {});
    ASSERT_TRUE(summary) << summary.error().message;
    const std::string ended = sim.dump();

    Result<Replay> recorded = recorder.replay();
    ASSERT_TRUE(recorded) << recorded.error().message;
    EXPECT_EQ(recorded.value().stage, c.stage);
    ASSERT_GT(recorded.value().moves.size(), 3u);
    // Through the text form, as a file would carry it.
    Result<Replay> read = readReplay(writeReplay(recorded.value()), "game.replay");
    ASSERT_TRUE(read) << read.error().message;

    // On a fresh simulator, as `tovos-sim replay` plays it: a simulator that has played the
    // stage remembers what its store was told (a tutorial seen, a stage won).
    created.value().reset();
    Result<std::unique_ptr<Simulator>> fresh = Simulator::create(setup);
    ASSERT_TRUE(fresh) << fresh.error().message;
    const Result<std::string> replayed = playReplay(*fresh.value(), read.value());
    ASSERT_TRUE(replayed) << replayed.error().message;
    EXPECT_EQ(replayed.value(), ended);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ReplayOfABotGame,
                         ::testing::Values(RecordedCase{3, BotKind::Greedy, -1, 0},
                                           RecordedCase{2, BotKind::Random, 41, 0},
                                           RecordedCase{5, BotKind::Greedy, 7,
                                                        700},  // timed: the clock matters
                                           RecordedCase{10, BotKind::Random, 3, 250}));

TEST(ReplayPlayback, AFileOfAnotherGameIsToldApartFromAGoodOne) {
    SimSetup setup;
    setup.stageNumber = 2;
    Result<std::unique_ptr<Simulator>> created = Simulator::create(setup);
    ASSERT_TRUE(created) << created.error().message;
    Replay replay;
    replay.stage = 2;
    replay.seed = 202;
    // Far more swipes than the stage has moves: it ends before they run out.
    for (int i = 0; i < 200; ++i) {
        replay.moves.push_back({i * 10, Position(i % 9, (i / 9) % 9), i % 6});
    }
    const Result<std::string> replayed = playReplay(*created.value(), replay);
    ASSERT_FALSE(replayed);
    EXPECT_NE(replayed.error().message.find("the stage ended before move"), std::string::npos)
        << replayed.error().message;
}

}  // namespace
}  // namespace tovos::sim::testing
