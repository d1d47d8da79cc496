#pragma once
// The board's notices as the application routes them: notices meant for a window go to that
// window when its screen takes board notices; the in-game windows the board shows, hides and
// closes are handled here by name; the advert notices go to the advertising hooks. Everything
// else the board shows (sprites, particles, numbers, sounds, music, its own scene objects) is the
// scene presenter's, which the application hands the same events.
//
// Until the dialogue window exists, the stage-end dialogue is skipped: the result is decided
// ("UIRetry"'s RefreshData) and the result window shown; a lost stage shows the play-on window
// "UIGameEnd".

#include <functional>
#include <string_view>

#include "app/BoardNoticeRouter.h"
#include "app/BoardPresenter.h"

namespace tovos {

class ScreenOperations;
class UIWindowManager;

// What the board's advert notices ask for: the banner and a (paced) interstitial.
struct BoardAdvertHooks {
    std::function<void()> showBanner;
    std::function<void()> showInterstitial;
};

class AppBoardPresenter final : public BoardPresenter, private BoardWindowLookup {
  public:
    // Both must outlive the presenter.
    AppBoardPresenter(UIWindowManager& windows, ScreenOperations& screens,
                      BoardAdvertHooks adverts = {});

    // Notices for windows and adverts; the scene's own (slides, hurry-up, the hint pointer) are
    // the scene presenter's, which the host hands every event as well.
    void notify(BoardNotice notice, int value) override;

  private:
    BoardWindow* findWindow(std::string_view name) override;
    void show(std::string_view name);
    void hide(std::string_view name);
    // Shown or showing (not on its way out).
    bool isOpen(std::string_view name) const;
    // Runs the screen's closing operation, or hides the window when there is none.
    void close(std::string_view window, std::string_view screen, std::string_view operation);
    void closePurchaseWindows();

    UIWindowManager& m_windows;
    ScreenOperations& m_screens;
    BoardAdvertHooks m_adverts;
    WindowNoticeRouter m_router;
};

}  // namespace tovos
