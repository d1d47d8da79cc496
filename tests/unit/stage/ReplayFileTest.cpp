/*
 * Pins the text form of a replay from both sides: what writeReplay produces, character for
 * character, and what readReplay accepts or refuses. The sample replay is compared with literal
 * text before it is read back, so a change made to writer and reader alike still shows. The other
 * cases feed hand-made text to readReplay and look for a fragment of its error message.
 */
#include <gtest/gtest.h>

#include <string>

#include "stage/ReplayFile.h"

namespace tovos {
namespace {

// Holds the values most likely to get lost: an empty booster slot between two filled ones, two
// moves at the same time, cells on the grid's edges, and directions 0 and 5.
Replay sample() {
    Replay replay;
    replay.stage = 12;
    replay.seed = 4711;
    replay.pregame = {PurchasedItem::ItemPreGame_PlusStep, PurchasedItem::None,
                      PurchasedItem::ItemPreGame_ExtraScore};
    replay.moves = {
        {1834, Position(3, 4), 2}, {1834, Position(0, 8), 0}, {9000, Position(8, 0), 5}};
    return replay;
}

TEST(ReplayFile, WritesTheDocumentedFormAndReadsItBack) {
    const std::string text = writeReplay(sample());
    EXPECT_EQ(text,
              "tovos-replay 1\nstage 12\nseed 4711\n"
              "pregame ItemPreGame_PlusStep None ItemPreGame_ExtraScore\n"
              "move 1834 3 4 2\nmove 1834 0 8 0\nmove 9000 8 0 5\nend\n");
    const Result<Replay> read = readReplay(text, "r.txt");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.value(), sample());

    Replay plain;
    plain.stage = 1;
    plain.seed = 101;
    EXPECT_EQ(writeReplay(plain), "tovos-replay 1\nstage 1\nseed 101\nend\n")
        << "no boosters, no pregame line";
}

TEST(ReplayFile, CommentsBlankLinesAndWindowsLineEndsAreRead) {
    // The comment stands before the header, so the header has to be the first meaningful line, not
    // the first line of the file. The indented move must load too, and no \r may stick to its last
    // number.
    const Result<Replay> read = readReplay(
        "# saved by hand\r\ntovos-replay 1\r\n\r\nstage 2\r\nseed 7\r\n  move 5 1 1 3\r\nend\r\n",
        "r.txt");
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.value().moves, (std::vector<ReplayMove>{{5, Position(1, 1), 3}}));
}

TEST(ReplayFile, BadFilesAreRefusedWithTheFileTheLineAndTheText) {
    const std::string head = "tovos-replay 1\nstage 3\nseed 303\n";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "r.txt: no \"end\" line"},
        {"hello\n", "r.txt:1: not a replay file"},
        {"tovos-replay 2\nstage 1\nseed 1\nend\n", "r.txt:1: made by a newer version"},
        {"tovos-replay 1\nstage 0\n", "r.txt:2: expected \"stage N\""},
        {"tovos-replay 1\nstage 1\nseed 0\nend\n", "r.txt:3: expected \"seed N\""},
        {"tovos-replay 1\nstage 1\nseed 99999999999\nend\n", "r.txt:3: expected \"seed N\""},
        {head + "move 10 9 0 1\nend\n", "r.txt:4: a move is MS"},
        {head + "move 10 1 1 6\nend\n", "r.txt:4: a move is MS"},
        {head + "move -1 1 1 0\nend\n", "r.txt:4: a move is MS"},
        {head + "move 10 1 1\nend\n", "r.txt:4: expected \"move MS X Y DIR\": \"move 10 1 1\""},
        {head + "move 20 1 1 0\nmove 10 1 1 0\nend\n", "r.txt:5: a move earlier"},
        {head + "pregame ItemInGame_Hammer None None\nend\n", "r.txt:4: unknown pre-game booster"},
        {head + "move 10 1 1 0\npregame None None None\nend\n", "r.txt:5: expected \"move"},
        {head + "move 10 1 1 0\n", "r.txt: no \"end\" line"},
        {head + "end\nmove 10 1 1 0\n", "r.txt:5: text after \"end\""},
        {head + "jump 1\u0007\nend\n", "\"jump 1\\x07\""},
        {head + "move " + std::string(300, '1') + "\nend\n", "r.txt:4: line longer than 200"},
    };
    for (const Case& c : cases) {
        const Result<Replay> read = readReplay(c.text, "r.txt");
        ASSERT_FALSE(read) << c.text;
        // Only a fragment has to match, so the rest of the wording can change without touching the
        // table.
        EXPECT_NE(read.error().message.find(c.message), std::string::npos)
            << read.error().message << "\n  wanted: " << c.message;
    }
}

TEST(ReplayFile, SizesAreBounded) {
    std::string many = "tovos-replay 1\nstage 1\nseed 1\n";
    // The inclusive bound writes kMaxMoves + 1 moves, one more than a replay may hold.
    for (std::size_t i = 0; i <= Replay::kMaxMoves; ++i) {
        many += "move 1 1 1 1\n";
    }
    many += "end\n";
    const Result<Replay> tooMany = readReplay(many, "r.txt");
    ASSERT_FALSE(tooMany);
    EXPECT_NE(tooMany.error().message.find("more than 10000 moves"), std::string::npos);

    // One byte over the limit, all in one line. Looking for "larger than" tells this refusal apart
    // from the one for a line longer than 200.
    const std::string huge(Replay::kMaxFileBytes + 1, '#');
    const Result<Replay> tooBig = readReplay(huge, "r.txt");
    ASSERT_FALSE(tooBig);
    EXPECT_NE(tooBig.error().message.find("larger than"), std::string::npos);
}

}  // namespace
}  // namespace tovos
