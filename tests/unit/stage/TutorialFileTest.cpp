/*
 * Checks how readTutorialText turns rows of text into an FTUEMapType, which maps a trigger number
 * to its pages in row order. One test follows the columns of a mixed sample, one sends single rows
 * with different highlight modes through onlyPage, and one feeds text that holds no pages.
 */
#include <gtest/gtest.h>

#include "stage/TutorialFile.h"

namespace tovos {
namespace {

// Reports failures without stopping the caller, because a gtest ASSERT needs a function returning
// void. After a failure the caller goes on with a default page, so its own checks may fail too.
FTUEData onlyPage(const std::string& line) {
    Result<FTUEMapType> pages = readTutorialText("FTUE1", line + "\n");
    EXPECT_TRUE(pages.ok()) << (pages.ok() ? "" : pages.error().message);
    if (!pages.ok() || pages.value().size() != 1 || pages.value().begin()->second.size() != 1) {
        ADD_FAILURE() << "expected exactly one page";
        return {};
    }
    return pages.value().begin()->second.front();
}

TEST(TutorialFileTest, ReadsPagesGroupedByTriggerInFileOrder) {
    // The last row has no line end and must still count. The blank row and the two rows holding //
    // add nothing, which leaves two pages for trigger 0 and one each for 3 and 1000.
    const std::string text =
        "\xEF\xBB\xBF// stage one: the first swap\r\n"
        "0\tHeadA\tIntro1@Intro2\t4,4\t4,5\t3,3,4,3,5\tArrow\t2\t1,3\r\n"
        "\r\n"
        "0  HeadB   Intro3   None   None   None\r\n"
        "0\tHeadB\tsee//url\tNone\tNone\tNone\r\n"  // "//" anywhere makes a comment
        "3\tNone\tLater\tNone\tNone\t0,0,8,8\r\n"
        "1000\tNone\tNeverShown\tNone\tNone\tNone";
    Result<FTUEMapType> read = readTutorialText("FTUE1", text);
    ASSERT_TRUE(read.ok()) << read.error().message;
    const FTUEMapType& pages = read.value();
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(pages.at(0).size(), 2u);

    const FTUEData& first = pages.at(0)[0];
    EXPECT_EQ(first.headImage, "HeadA");
    EXPECT_EQ(first.dialog, "Intro1@Intro2");
    EXPECT_EQ(first.from, Position(4, 4));
    EXPECT_EQ(first.to, Position(4, 5));
    // The odd last number has no partner and is ignored.
    EXPECT_EQ(first.highLightPosList, (std::vector<Position>{{3, 3}, {4, 3}}));
    EXPECT_EQ(first.pic, "Arrow");
    EXPECT_TRUE(first.bHighLightBackground);
    EXPECT_TRUE(first.bHighLightBlock);
    EXPECT_EQ(first.dialogPos, 1);
    EXPECT_EQ(first.picturePos, 3);

    // This row is split by runs of spaces and ends after its sixth column, so the picture,
    // highlight mode and both placement numbers show their defaults.
    const FTUEData& second = pages.at(0)[1];
    EXPECT_EQ(second.dialog, "Intro3");
    EXPECT_FALSE(second.from.IsAvailable());
    EXPECT_FALSE(second.to.IsAvailable());
    EXPECT_TRUE(second.highLightPosList.empty());
    EXPECT_EQ(second.pic, "None");
    EXPECT_FALSE(second.bHighLightBackground);
    EXPECT_TRUE(second.bHighLightBlock);
    EXPECT_EQ(second.dialogPos, 0);
    EXPECT_EQ(second.picturePos, 9);

    EXPECT_EQ(pages.at(3)[0].highLightPosList, (std::vector<Position>{{0, 0}, {8, 8}}));
    EXPECT_EQ(pages.at(1000)[0].dialog, "NeverShown");
}

TEST(TutorialFileTest, HighlightModes) {
    struct Case {
        const char* mode;
        bool background;
        bool block;
    };
    // Modes outside 0 to 2 switch both flags off; they don't fall back to the default of mode 0.
    const Case cases[] = {
        {"0", false, true},  {"1", true, false},   {"2", true, true},
        {"3", false, false}, {"-1", false, false},
    };
    for (const Case& c : cases) {
        const FTUEData page = onlyPage(std::string("0\tH\tT\tNone\tNone\tNone\tPic\t") + c.mode);
        EXPECT_EQ(page.bHighLightBackground, c.background) << "mode " << c.mode;
        EXPECT_EQ(page.bHighLightBlock, c.block) << "mode " << c.mode;
    }
}

TEST(TutorialFileTest, EmptyOrCommentOnlyTextHasNoPages) {
    for (const char* text : {"", "\n\n", "// nothing yet\n", "   \t \n"}) {
        Result<FTUEMapType> pages = readTutorialText("FTUE1", text);
        ASSERT_TRUE(pages.ok());
        EXPECT_TRUE(pages.value().empty());
    }
}

}  // namespace
}  // namespace tovos
