#pragma once
// The tutorial window: scripted pages, each a speech box with a speaker's head, an illustration,
// text typed key by key, highlighted cells, and, where the page demands a move, a pointer that
// shows the swipe while the board accepts only that swipe. The pages of one trigger form a group;
// the board's CheckFTUE starts a group and the window lets go of the board when it ends.
//
// The same window runs the short map tutorials (pages pushed one by one, pointing at scene
// objects) and lends its pointer to the stage info's play button on stage 2.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BoardNoticeRouter.h"
#include "platform/scene/ObjectHandle.h"
#include "screens/ScreenWindow.h"
#include "stage/FTUEData.h"
#include "stage/Position.h"

namespace tovos {

class ScreenOperations;

class UIFTUE final : public ScreenWindow, public BoardWindow {
  public:
    static constexpr std::string_view kWindowName = "UIFTUE";
    // One loop of the pointer's swipe, in milliseconds of the game clock.
    static constexpr int64_t kPointerLoopMs = 2500;

    // The tutorial window, created on first use; null only without a window manager.
    static UIFTUE* fetch();
    // Registers what the board and the other screens ask of the tutorial; at start-up, before
    // the window exists.
    static void registerOperations(ScreenOperations& screens);

    // Forgets every step and page (at every board build).
    void ResetFTUEStep();
    // Starts the group under trigger `step` (or, given none, goes on with the current list);
    // false when that trigger is not above the last finished one or there is no page to show.
    bool ShowFTUE(int32_t step, const std::vector<FTUEData>* ftueData = nullptr);
    void PushFTUEData(FTUEData data);
    // Whether the board may take a touch at `from` / a swipe toward `to`: only the current page's
    // cells, and only once its text has been typed.
    bool CheckMoveFrom(Position from) const;
    bool CheckMoveTo(Position to) const;
    void HideHighLight();
    // Ends the running group: the window hides and the board is let go at once.
    void EndFTUE();

    // The map tutorials: part 1 (three pages) when stage 2 is first unlocked, part 2 (one page)
    // once the marker stands on it.
    void startMapTutorial(int part);
    // The pulsing hand over the stage info's play button (stage 2, newly unlocked), and back.
    void pointAtStageInfoPlay();
    void hideStageInfoPointer();

    int32_t curStep() const { return m_curStep; }
    int32_t finishedStep() const { return m_finishedStep; }
    int32_t pageIndex() const { return m_FTUEIndex; }
    int32_t pageCount() const { return static_cast<int32_t>(m_ftueData.size()); }
    bool locked() const { return m_bLock; }
    bool inMapTutorial() const { return m_mapTutorial; }

    // The board's build resets the steps (ResetTutorialStep).
    void onBoardNotice(BoardNotice notice, int value) override;

    void OnCreate() override;
    void OnHide() override;
    void OnUpdate() override;

  private:
    const FTUEData* currentPage() const;
    bool pageNeedsMove() const;
    void ShowText(const FTUEData& page, std::function<void()> func);
    void placeBox(const FTUEData& page);
    void showPicture(const FTUEData& page);
    void NextDialog();
    void onTextTyped();
    void showPageHighlights();
    void onDialogBoardClick();
    // The box's hide effect, then `then`.
    void hideBoxThen(std::function<void()> then);
    void setBoxTouchArea(float width, float height);
    void hideInGameWindows();

    platform::SceneObject* object(platform::ObjectHandle handle) const;
    void setPointerShown(bool shown, bool pulsing);
    void pointAtObject(std::string_view objectName);
    void updatePointer();
    void setPointer(std::string_view sprite, float alpha, platform::Vec2 boardPoint);

    std::vector<FTUEData> m_ftueData;
    int32_t m_FTUEIndex = 0;
    int32_t m_curStep = -1;
    int32_t m_finishedStep = -1;
    std::vector<std::string> m_dialogContents;
    int32_t m_curDialogIndex = 0;
    bool m_bLock = false;
    std::function<void()> m_afterDialogFunc;
    int64_t m_pointerStartTime = 0;

    bool m_mapTutorial = false;
    // The page's required swipe may be made: its last text is typed.
    bool m_moveOpen = false;
    // The pointer plays the swipe of the page (not pointing at an object).
    bool m_pointerSwipes = false;
    // Counts the texts typed, so a typing cut short by a new page never runs its callback.
    uint32_t m_typing = 0;

    platform::ObjectHandle m_pointer;
    platform::ObjectHandle m_pointerHome;  // the pointer's parent in this window
    platform::ObjectHandle m_board;
};

}  // namespace tovos
