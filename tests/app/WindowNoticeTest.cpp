/*
 * Checks how a board notice finds its receiver. The router looks a window up by name and hands it
 * the notice with its value, while notices about scene objects go to the presenter instead. Its
 * result tells whether there was a receiver.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/BoardNoticeRouter.h"
#include "app/BoardPresenter.h"

namespace tovos {
namespace {

struct FakeWindow : BoardWindow {
    std::vector<std::pair<BoardNotice, int>> notices;
    void onBoardNotice(BoardNotice notice, int value) override {
        notices.emplace_back(notice, value);
    }
};

struct FakeLookup : BoardWindowLookup {
    std::map<std::string, FakeWindow, std::less<>> windows;
    BoardWindow* findWindow(std::string_view name) override {
        // The map's std::less<> lets find() take the string_view directly, without building a
        // std::string.
        const auto found = windows.find(name);
        return found == windows.end() ? nullptr : &found->second;
    }
};

TEST(WindowNoticeTest, NoticesReachTheirWindowAndMissingWindowsAreSkipped) {
    FakeLookup lookup;
    // Indexing creates the entry, so this is the one window that exists.
    lookup.windows["UIGameHead1"];
    RecordingPresenter scene;
    WindowNoticeRouter router(lookup, &scene);

    EXPECT_TRUE(router.route(BoardNotice::ChangeProgress, 250));
    EXPECT_TRUE(router.route(BoardNotice::ShowMoves, 12));
    EXPECT_FALSE(router.route(BoardNotice::ShowBigCombo, 0)) << "UIBloomingTime does not exist";
    EXPECT_TRUE(router.route(BoardNotice::SlideBoardIn, 1000)) << "scene objects go to the scene";

    const auto& head = lookup.windows["UIGameHead1"].notices;
    ASSERT_EQ(head.size(), 2u);
    EXPECT_EQ(head[0], std::make_pair(BoardNotice::ChangeProgress, 250));
    EXPECT_EQ(head[1], std::make_pair(BoardNotice::ShowMoves, 12));
    EXPECT_EQ(scene.count(BoardNotice::SlideBoardIn), 1);
    EXPECT_EQ(scene.count(BoardNotice::ShowBigCombo), 0);

    // With no presenter, the same scene notice is turned down with false and the null pointer is
    // not used.
    WindowNoticeRouter windowsOnly(lookup, nullptr);
    EXPECT_FALSE(windowsOnly.route(BoardNotice::SlideBoardIn, 1000));
}

}  // namespace
}  // namespace tovos
