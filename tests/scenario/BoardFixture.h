#pragma once
// Scenario fixture of the board: a stage built from a small inline layout, tovo colours and
// specials painted cell by cell, swipes sent through the real touch handlers, and the game clock
// and fixed steps driven by the headless host. render() draws the board as text for failure
// messages. The board's events reach its presenter after every frame and fixed step and after
// the fixture's own verbs; recorded() hands over the rest first, so a test reads everything the
// board asked for so far. The tovos' view records are kept from the same events as the scene's
// presenter keeps them; view() reads them.
//
// Layout: one line per row, one blank-separated token per column. A token is a set of letters:
//   .  no cell                      o  GenerateTovo (a tovo at build)
//   e  on the board, starts empty   b  Birth
//   j  Jelly    J  JellyDouble      s  Stone     c  Cage     x  Chocolate   f  FruitExit
//   iN iron taking N + 2 hits (i0 = Iron, i3 = Iron3); i alone is Iron
// Stone, iron and chocolate cells also carry NotGenerateTovo. Example: "ob o o / e e e".
//
// Paint: the same grid shape; a token is '.' (leave the cell), '-' (empty the cell) or a colour
// digit with an optional special letter: v (line axis 0), r (axis 1), l (axis 2), B (bomb),
// R (colour clearer), p (plus tovo).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/BoardPresenter.h"
#include "app/BoardTouchInput.h"
#include "board/GameLogic.h"
#include "platform/host/HeadlessHost.h"
#include "platform/settings/MemorySettings.h"
#include "present/CellLayers.h"
#include "present/TovoViews.h"
#include "progress/GlobalVars.h"
#include "stage/StageData.h"

namespace tovos::testing {

class BoardFixture : public ::testing::Test {
  protected:
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 960;

    BoardFixture();
    ~BoardFixture() override;

    // The set-up without the board, for fixtures that bring their own presenter: they call
    // createBoard() once it exists and destroyBoard() before it goes. The board is told it is
    // drawn when the presenter draws.
    struct WithoutBoard {};
    explicit BoardFixture(WithoutBoard);
    void createBoard(BoardPresenter& boardPresenter);
    void destroyBoard();
    // Runs after the board's passes and the game clock in every frame.
    virtual void afterFrame(float frameTime) { (void)frameTime; }
    // Runs frames until `done` holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& done, int maxFrames);

    // Sets the loaded stage's grid from a layout (rows separated by new lines or '/').
    void layout(std::string_view text);
    void addPortal(Position from, Position to, int32_t flag = Portal::kVisible);
    // The loaded stage becomes timed: `seconds` on the clock, no move limit and no plus tovos.
    void makeTimed(int32_t seconds);
    // Builds the board (Init) from the loaded stage and the stage number, pre-game boosters and
    // developer mode in `vars`; fails the test when the build fails.
    void build(int32_t seed = -1);
    // The same build, its outcome returned.
    Status initBoard(int32_t seed);
    // Skips the start sweep: play starts at once.
    void startPlay();
    void paint(std::string_view text);
    void setSpecial(Position p, TSpecialBlock special);

    // Frames of 1/60 s covering `seconds`, with the fixed steps they make due.
    void runFor(double seconds);
    void runFrames(int count);
    // Runs until nothing falls or is being removed and no swap runs; false after maxSeconds.
    bool runUntilStill(double maxSeconds = 10.0);
    // A swipe from the centre of `from` toward its neighbour in `dir`, through the touch service.
    void swipe(Position from, TDirection dir);
    // A short click (a tap) on the centre of a cell, through the touch service.
    void click(Position cell);
    BoardTouchInput& touchInput() { return *m_touchInput; }
    // Hands the board's events so far to the touch input, then the presenter.
    void deliverEvents();
    // Fails the test (once) when a pass left a cell's kept line colour unlike its tovo's.
    void checkLineColors();
    // The recording presenter of the plain fixture, with every event delivered.
    RecordingPresenter& recorded();
    platform::PixelPoint cellPixel(Position p) const;

    // The board as text: one line per row; "." no cell, "_" empty cell, "#" covered cell,
    // otherwise the colour digit and the special letter.
    std::string render() const;
    // A hash of every cell's colour, kind and state and of the score and moves left.
    uint64_t boardHash() const;

    // A cell's images as the scene would draw them now, worked out from the board's state; an
    // empty look (and a failed test) for a cell without marks.
    CellLook cellLook(Position cell) const;

    GameLogic& board() { return *m_board; }
    const GameLogic& board() const { return *m_board; }
    TovoBlock* at(int32_t x, int32_t y) { return m_board->GetBlock(x, y); }
    // How a tovo is shown now: every event delivered, the view records drawn from the state.
    const TovoView& view(const TovoBlock* block);
    const TovoView& view(int32_t x, int32_t y) { return view(at(x, y)); }

  private:
    platform::MemorySettings m_settings;
    ManualWallClock m_wallClock;

  protected:
    GlobalVars vars{m_settings, m_wallClock};
    StageData& stage = vars.CurStageData;  // the stage as loaded
    float gameSpeed = 1.0f;

  private:
    // Keeps the tovos' view records from the board's events and drawing passes.
    class ViewKeeper : public BoardPresenter {
      public:
        void changeTovo(const TovoLookEvent& event) override { views.apply(event); }
        void playTovoClip(const TovoClipEvent& event) override { views.apply(event); }
        void flyTovo(const TovoFlightEvent& event) override { views.apply(event); }
        void drawBoard(const GameLogic& /*board*/) override { m_drawDue = true; }
        void eventsDelivered(const GameLogic& board) override;

        TovoViews views;

      private:
        bool m_drawDue = false;
    };

    RecordingPresenter m_recorder;
    ViewKeeper m_viewKeeper;
    class HostApp;
    std::unique_ptr<HostApp> m_app;
    std::unique_ptr<platform::HeadlessHost> m_host;
    std::unique_ptr<BoardTouchInput> m_touchInput;  // the host's touches, to the board
    BoardPresenter* m_presenter = nullptr;          // shows the board's events
    std::unique_ptr<GameLogic> m_board;
    bool m_staleLineColorReported = false;
};

}  // namespace tovos::testing
