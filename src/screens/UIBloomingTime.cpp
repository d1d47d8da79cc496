/*
 * Shows or hides the window on the two big-combo notices and ignores other notices.
 */
#include "screens/UIBloomingTime.h"

namespace tovos {

void UIBloomingTime::onBoardNotice(BoardNotice notice, int /*value*/) {
    if (notice == BoardNotice::ShowBigCombo) {
        ShowWindow();
    } else if (notice == BoardNotice::HideBigCombo) {
        HideWindow();
    }
}

}  // namespace tovos
