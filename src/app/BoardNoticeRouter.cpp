/*
 * Maps each notice to a window name and passes the notice to that window, or to the fallback
 * presenter when the name is empty. A notice whose window is missing does not go to the fallback;
 * route returns false and leaves it to the caller.
 */
#include "app/BoardNoticeRouter.h"

namespace tovos {

std::string_view windowOfNotice(BoardNotice notice) {
    switch (notice) {
        case BoardNotice::ResetHeadDisplay:
        case BoardNotice::RefreshTarget:
        case BoardNotice::ChangeProgress:
        case BoardNotice::ShowMoves:
            return "UIGameHead1";
        case BoardNotice::ShowStageTarget:
        case BoardNotice::ShowNoMoveNotice:
        case BoardNotice::ShowEndNotice:
        case BoardNotice::HideStageNotice:
            return "UIStageTarget";
        case BoardNotice::ShowBigCombo:
        case BoardNotice::HideBigCombo:
            return "UIBloomingTime";
        case BoardNotice::ResetTutorialStep:
            return "UIFTUE";
        case BoardNotice::StageEndDialog:
            return "UIDialog";
        case BoardNotice::ShowGameEndWindow:
            return "UIGameEnd";
        // A notice that is not listed counts as having no window, so a new window notice needs a
        // case above or it goes to the fallback.
        default:
            return "";
    }
}

bool WindowNoticeRouter::route(BoardNotice notice, int value) {
    const std::string_view name = windowOfNotice(notice);
    if (name.empty()) {
        if (m_others == nullptr) {
            return false;
        }
        m_others->notify(notice, value);
        return true;
    }
    BoardWindow* window = m_windows.findWindow(name);
    if (window == nullptr) {
        return false;
    }
    window->onBoardNotice(notice, value);
    return true;
}

}  // namespace tovos
