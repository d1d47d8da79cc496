#pragma once
// What the board shows, as the application routes it: notices meant for a window go to that
// window when its screen takes board notices; the in-game windows the board shows, hides and
// closes are handled here by name; the advert notices go to the advertising hooks; everything else
// (sprites, particles, numbers, sounds, music, the board's own scene objects) goes to the scene
// presenter.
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
    // The first three must outlive the presenter.
    AppBoardPresenter(UIWindowManager& windows, ScreenOperations& screens, BoardPresenter& scene,
                      BoardAdvertHooks adverts = {});

    void playParticle(std::string_view name, Position cell) override {
        m_scene.playParticle(name, cell);
    }
    void startFlyParticle(std::string_view name, Position from, Position to,
                          float duration) override {
        m_scene.startFlyParticle(name, from, to, duration);
    }
    void endFlyParticle(std::string_view name) override { m_scene.endFlyParticle(name); }
    void showNumber(int number, int screenX, int screenY, TBlockColor color) override {
        m_scene.showNumber(number, screenX, screenY, color);
    }
    void playSound(AudioEnum audio) override { m_scene.playSound(audio); }
    void playMusic(std::string_view clipKey) override { m_scene.playMusic(clipKey); }
    void notify(BoardNotice notice, int value) override;
    void prepareStage(const GameLogic& board) override { m_scene.prepareStage(board); }
    bool drawsBoard() const override { return m_scene.drawsBoard(); }
    void drawBoard(const GameLogic& board) override { m_scene.drawBoard(board); }
    void releaseBoard() override { m_scene.releaseBoard(); }
    void markSelection(Position cell) override { m_scene.markSelection(cell); }

  private:
    BoardWindow* FindWindow(std::string_view name) override;
    void show(std::string_view name);
    void hide(std::string_view name);
    // Shown or showing (not on its way out).
    bool isOpen(std::string_view name) const;
    // Runs the screen's closing operation, or hides the window when there is none.
    void close(std::string_view window, std::string_view screen, std::string_view operation);
    void closePurchaseWindows();

    UIWindowManager& m_windows;
    ScreenOperations& m_screens;
    BoardPresenter& m_scene;
    BoardAdvertHooks m_adverts;
    WindowNoticeRouter m_router;
};

}  // namespace tovos
