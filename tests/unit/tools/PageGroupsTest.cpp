/*
 * Feeds short page lists to readPageGroups and checks the map from sprite name to group number, or
 * the message when a list is refused.
 */
#include "tools/atlas/PageGroups.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tovos::atlas {
namespace {

// Groups are numbered from 0 by the order of their labels. Background, on an indented line without
// a label, stays in group 0, and the comment and blank lines neither end a group nor use up a
// number.
TEST(PageGroups, LabelsStartGroupsInOrderAndNamesRunOnOverLines) {
    const auto groups = readPageGroups("pages.txt",
                                       "# the title first\n"
                                       "title: Logo Btn_Green\n"
                                       "   Background\n"
                                       "\n"
                                       "map:\n"
                                       "  MapPic1 MapPic2\n");
    ASSERT_TRUE(groups.ok()) << groups.error().message;
    EXPECT_EQ(
        groups.value(),
        (std::map<std::string, int>{
            {"Logo", 0}, {"Btn_Green", 0}, {"Background", 0}, {"MapPic1", 1}, {"MapPic2", 1}}));
}

TEST(PageGroups, BadListsNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // In the second case Y is fine and the repeated X is what fails, although it stands in another
    // group.
    for (const Case& c :
         {Case{"Logo Btn\n", "pages.txt line 1: \"Logo\" comes before"},
          Case{"a: X\nb: Y X\n", "pages.txt line 2: \"X\" is already in a group"}}) {
        const auto groups = readPageGroups("pages.txt", c.text);
        ASSERT_FALSE(groups.ok()) << c.text;
        EXPECT_NE(groups.error().message.find(c.expected), std::string::npos)
            << groups.error().message;
    }
}

}  // namespace
}  // namespace tovos::atlas
