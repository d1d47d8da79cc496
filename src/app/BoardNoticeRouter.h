#pragma once
// Board notices on their way to windows: which window each notice is meant for, a window as the
// board's notices see it, and the one router that hands each notice to its window.

#include <string_view>

#include "app/BoardPresenter.h"

namespace tovos {

// The window a notice is meant for ("UIGameHead1", "UIStageTarget", ...), or "" for the board's
// own scene objects and the services.
std::string_view windowOfNotice(BoardNotice notice);

// A window as the board sees it: it takes the notices meant for it.
class BoardWindow {
  public:
    virtual ~BoardWindow() = default;
    virtual void onBoardNotice(BoardNotice notice, int value) = 0;
};

// Finds a window by name; null when it does not exist (yet).
class BoardWindowLookup {
  public:
    virtual ~BoardWindowLookup() = default;
    virtual BoardWindow* findWindow(std::string_view name) = 0;
};

// Hands each window notice to its window through a lookup, skipping windows that do not exist;
// notices for scene objects and services go to `others` (which may be null).
class WindowNoticeRouter {
  public:
    WindowNoticeRouter(BoardWindowLookup& windows, BoardPresenter* others)
        : m_windows(windows), m_others(others) {}
    // True when some window or the fallback took the notice.
    bool route(BoardNotice notice, int value);

  private:
    BoardWindowLookup& m_windows;
    BoardPresenter* m_others;
};

}  // namespace tovos
