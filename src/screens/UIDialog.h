#pragma once
// The story window: a short dialogue told line by line before a stage starts or after it is over,
// between two heads (the one speaking in white, the other in grey), with an item shown beside the
// line when it names one. A tap on the box moves on once the line is typed; "SkipBtn" ends the
// story at once. Each stage's start and end story is told once ("StageStartDialogFinished",
// "StageEndDialogFinished").

#include <cstdint>
#include <functional>
#include <string_view>

#include "app/BoardNoticeRouter.h"
#include "screens/ScreenWindow.h"
#include "stage/DialogFile.h"

namespace tovos {

class ScreenOperations;

class UIDialog final : public ScreenWindow, public BoardWindow {
  public:
    static constexpr std::string_view kWindowName = "UIDialog";
    static constexpr std::string_view kEventFile = "DialogEvent";
    static constexpr std::string_view kDialogFile = "Dialog";
    static constexpr float kGreyHead = 0.5f;

    // The story window, created on first use; null only without a window manager.
    static UIDialog* fetch();
    // Registers the dialogue trigger the stage flow asks for, before the window exists.
    static void registerOperations(ScreenOperations& screens);

    // Tells the story of that stage and moment if it is due; `func` runs when it closes, or at
    // once when none is told. True when one is told.
    bool TriggerDialog(int32_t stageNum, DialogTriggerPos pos, std::function<void()> func);
    // Ends the story now (the skip button, the back key); the kept callback runs after the hide.
    void EndDialog();

    // The stage-end notice: the end story, then the result window.
    void onBoardNotice(BoardNotice notice, int value) override;

    int32_t runningGroup() const { return m_group; }
    size_t lineIndex() const { return m_line; }
    bool locked() const { return m_bLock; }

    void OnCreate() override;

  private:
    void loadTables();
    void showLine();
    void onLineTyped();
    void onBoxClick();
    void showHead(std::string_view name, std::string_view sprite, bool speaking);

    DialogEventTable m_events;
    DialogGroupTable m_groups;
    int32_t m_group = -1;
    size_t m_line = 0;
    bool m_bLock = false;
    bool m_closing = false;
    std::function<void()> m_onClose;
    uint32_t m_typing = 0;
};

}  // namespace tovos
