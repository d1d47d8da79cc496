/*
 * Checks the two readers of the dialogue tables: one maps a stage and a trigger to a group number,
 * the other maps a group number to the lines spoken. Short texts written into the tests show what
 * a good row turns into and which message a bad one gives. The name passed to a reader comes back
 * at the front of its messages, so these tests need no files. The last test reads the shipped
 * tables and follows every event to its group, a link that neither reader can check, as each sees
 * one table.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/assets/TextAssets.h"
#include "stage/DialogFile.h"

namespace tovos {
namespace {

TEST(DialogFileTest, ReadsEventsByStageAndTrigger) {
    // Mixes what a hand-edited file may hold: a byte order mark before the first line, both kinds
    // of line ending, a blank line, and columns parted by tabs or by several blanks.
    Result<DialogEventTable> read = readDialogEventText("DialogEvent",
                                                        "\xEF\xBB\xBF// stage trigger group pic\r\n"
                                                        "3\t0\t5\tForest\r\n"
                                                        "\r\n"
                                                        "3  1  6  None\n"
                                                        "4\t0\t7\tSea//comment\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const DialogEventTable& events = read.value();
    // Three rows go in and two events are expected: the stage 4 row has a comment mark in it and
    // is dropped whole, not cut off at the mark.
    ASSERT_EQ(events.size(), 2u);
    const DialogEvent& start = events.at({3, DialogTriggerPos::StageStart});
    EXPECT_EQ(start.dialogGroupNum, 5);
    EXPECT_EQ(start.backPic, "Forest");
    EXPECT_EQ(start.triggerPos, DialogTriggerPos::StageStart);
    EXPECT_EQ(events.at({3, DialogTriggerPos::StageEnd}).dialogGroupNum, 6);
}

TEST(DialogFileTest, ReadsGroupsInFileOrderWithUnderscoresAsBlanks) {
    Result<DialogGroupTable> read = readDialogText("Dialog",
                                                   "5\tL\tRevoride\tNone\tNone\t0\tHello_there\n"
                                                   "5\tR\tRevoride\tMuffin\tItem3\t2\tBye\n"
                                                   "6\tx\tNone\tNone\tNone\t0\tAlone\n");
    ASSERT_TRUE(read.ok()) << read.error().message;
    const DialogGroupTable& groups = read.value();
    ASSERT_EQ(groups.at(5).size(), 2u);
    // The fields are not in column order: the L or R of the second column becomes the flag in
    // third place, true for L.
    EXPECT_EQ(groups.at(5)[0], (DialogData{"Revoride", "None", true, "None", 0, "Hello there"}));
    EXPECT_EQ(groups.at(5)[1], (DialogData{"Revoride", "Muffin", false, "Item3", 2, "Bye"}));
    // A side other than L is no error; it simply reads as not left.
    EXPECT_FALSE(groups.at(6)[0].activeLeftHead);
}

struct BadTable {
    // Also becomes the test's name, so it must be unique and made of letters, digits and blanks.
    const char* what;
    bool events;  // a "DialogEvent" text, else a "Dialog" text
    const char* text;
    const char* message;  // a part of the error
};

class DialogFileErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(DialogFileErrors, FailNamingFileLineAndText) {
    const BadTable& c = GetParam();
    const std::string message = c.events
                                    ? readDialogEventText("DialogEvent", c.text).error().message
                                    : readDialogText("Dialog", c.text).error().message;
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogFileErrors,
    ::testing::Values(
        BadTable{"repeated stage and trigger", true, "3\t0\t5\tA\n// x\n3\t0\t6\tB\n",
                 "DialogEvent: line 3: stage \"3\" already has a dialogue at trigger \"0\""},
        BadTable{"missing column", true, "3\t0\t5\n", "DialogEvent: line 1: has 3 columns"},
        BadTable{"bad stage", true, "three\t0\t5\tA\n", "line 1: stage \"three\" is not"},
        BadTable{"trigger out of range", true, "3\t2\t5\tA\n", "trigger \"2\" is neither"},
        BadTable{"group comes back", false,
                 "5\tL\tA\tB\tNone\t0\tx\n6\tL\tA\tB\tNone\t0\ty\n5\tL\tA\tB\tNone\t0\tz\n",
                 "Dialog: line 3: group \"5\" comes back"},
        BadTable{"missing text", false, "5\tL\tA\tB\tNone\t0\n", "Dialog: line 1: has 6 columns"},
        BadTable{"bad speed", false, "5\tL\tA\tB\tNone\tfast\tx\n", "speed \"fast\" is not"}),
    [](const auto& info) {
        // Test names may not contain blanks, so "bad stage" becomes "bad_stage".
        std::string name = info.param.what;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// The shipped tables load, and every event's group has lines.
TEST(DialogFileTest, ShippedTablesLoadAndEveryEventHasItsGroup) {
    const platform::AssetStore assets{platform::AssetStoreOptions{TOVOS_DEFAULT_ASSET_DIR}};
    // A missing asset turns into an empty text here instead of stopping the test, and the checks
    // below then have to catch it.
    Result<DialogEventTable> events =
        readDialogEventText("DialogEvent", assets.loadText("DialogEvent").value_or(""));
    Result<DialogGroupTable> groups =
        readDialogText("Dialog", assets.loadText("Dialog").value_or(""));
    ASSERT_TRUE(events.ok()) << events.error().message;
    ASSERT_TRUE(groups.ok()) << groups.error().message;
    // Without this, an empty event table would pass, as the loop would have nothing to look at.
    ASSERT_FALSE(events.value().empty());
    // The check runs one way only: a group that no event names goes unreported.
    for (const auto& [key, event] : events.value()) {
        EXPECT_TRUE(groups.value().contains(event.dialogGroupNum))
            << "stage " << key.first << " names group " << event.dialogGroupNum;
    }
}

}  // namespace
}  // namespace tovos
