#pragma once
// What shows a board: the board's events (particles, sounds, score numbers, music, window
// notices, changes in how its tovos look, its drawing pass) are handed to this interface in the
// order the board recorded them.
// The board itself never calls it, so it runs the same with a real scene, with nothing
// (NullPresenter) and under test (RecordingPresenter).

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameEffects.h"
#include "board/BoardEvents.h"
#include "board/BoardTypes.h"
#include "board/GameLogic.h"
#include "stage/BlockTypes.h"
#include "stage/Position.h"

namespace tovos {

// Each call has a default that does nothing, so a part of the host takes only what it acts on
// (the touch input the stage's preparing and release, the windows their notices, the scene the
// rest).
class BoardPresenter {
  public:
    virtual ~BoardPresenter() = default;

    // Plays a pooled particle effect at a cell now.
    virtual void playParticle(std::string_view /*name*/, Position /*cell*/) {}
    // A particle effect for later; the presenter keeps it until a frame ends past its start
    // (FrameEffects does the keeping and timing).
    virtual void delayParticle(const DelayedParticleEvent& /*particle*/) {}
    // A pooled particle is to fly from one cell to another; the presenter times its start and
    // landing.
    virtual void flyParticle(const FlyParticleEvent& /*flight*/) {}
    // A floating score number at a screen point (cell centre), tinted by a tovo colour.
    virtual void showNumber(int /*number*/, int /*screenX*/, int /*screenY*/,
                            TBlockColor /*color*/) {}
    // Plays a sound at once.
    virtual void playSound(AudioEnum /*audio*/) {}
    // A sound for the end of the frame, played once however often it is asked for.
    virtual void queueSound(AudioEnum /*audio*/) {}
    // A frame of the board ended at the game clock `now`: the due delayed particles and the
    // frame's sounds play.
    virtual void frameEnded(float /*now*/) {}
    // Starts the stage music named by its clip key ("GameMusicScore", ...).
    virtual void playMusic(std::string_view /*clipKey*/) {}
    virtual void notify(BoardNotice /*notice*/, int /*value*/) {}
    // How one tovo is shown changed in a way the board's state does not tell.
    virtual void changeTovo(const TovoLookEvent& /*event*/) {}
    virtual void playTovoClip(const TovoClipEvent& /*event*/) {}
    virtual void flyTovo(const TovoFlightEvent& /*event*/) {}
    // A tovo (by its index in the board's pool) started its fall through a portal at startTime.
    virtual void tovoEnteredPortal(int /*tovo*/, float /*startTime*/) {}
    // Chocolate spread onto a cell during play (before the drawing pass that first shows it).
    virtual void chocolateGrew(Position /*cell*/) {}

    // A stage's presentation is being prepared (its pools filled) for this board, which stays
    // the one the presenter draws until the next prepare.
    virtual void prepareStage(const GameLogic& /*board*/) {}
    // Whether the board's records reach a screen; a board built for a presenter that shows
    // nothing is told so (GameLogicServices::drawn) and skips its pure drawing work.
    virtual bool drawsBoard() const { return true; }
    // End of the board's drawing pass: the board's state is final for this frame and may be put
    // on screen.
    virtual void drawBoard(const GameLogic& /*board*/) {}
    // Every event recorded so far has been handed over (once per delivery, after the last).
    virtual void eventsDelivered(const GameLogic& /*board*/) {}
    // The stage's presentation is torn down: per-stage objects go, pooled ones return.
    virtual void releaseBoard() {}
    // The tovo a click picked, ringed from now on until the next call; UnAvailablePos: none.
    virtual void markSelection(Position /*cell*/) {}
};

// Shows nothing; for hosts that run the board without a screen.
class NullPresenter : public BoardPresenter {
  public:
    bool drawsBoard() const override { return false; }
};

// Remembers every call in order as a short text line, for tests to read back.
class RecordingPresenter : public BoardPresenter {
  public:
    struct Number {
        int number;
        int screenX;
        int screenY;
        TBlockColor color;
    };

    void playParticle(std::string_view name, Position cell) override;
    // Delayed particles and a frame's sounds are recorded as they play, at the frame's end.
    void delayParticle(const DelayedParticleEvent& particle) override { m_effects.delay(particle); }
    void flyParticle(const FlyParticleEvent& flight) override;
    void showNumber(int number, int screenX, int screenY, TBlockColor color) override;
    void playSound(AudioEnum audio) override;
    void queueSound(AudioEnum audio) override { m_effects.queueSound(audio); }
    void frameEnded(float now) override;
    void playMusic(std::string_view clipKey) override;
    void notify(BoardNotice notice, int value) override;
    void tovoEnteredPortal(int tovo, float startTime) override;
    void prepareStage(const GameLogic& board) override;
    void releaseBoard() override;
    void markSelection(Position cell) override;

    const std::vector<std::string>& calls() const { return m_calls; }
    const std::vector<AudioEnum>& sounds() const { return m_sounds; }
    const std::vector<Number>& numbers() const { return m_numbers; }
    int count(AudioEnum audio) const;
    int count(BoardNotice notice) const;
    // Calls whose line starts with `prefix` ("particle EatEffect", "notice ShowMoves").
    int countCalls(std::string_view prefix) const;
    void clear();

    static std::string_view noticeName(BoardNotice notice);

  private:
    std::vector<std::string> m_calls;
    std::vector<AudioEnum> m_sounds;
    std::vector<Number> m_numbers;
    std::vector<BoardNotice> m_notices;
    FrameEffects m_effects;
    const GameLogic* m_board = nullptr;  // the board of the last prepared stage
};

// Hands the board's events in order to each presenter in turn (event by event) and clears
// them. Events the presenters' calls make the board record (a window's verb run on a notice)
// are handed on at once, before the rest, as if the board had called the presenters itself.
inline void deliverBoardEvents(GameLogic& board, std::initializer_list<BoardPresenter*> presenters);
inline void deliverBoardEvents(GameLogic& board, BoardPresenter& presenter) {
    deliverBoardEvents(board, {&presenter});
}

// deliverBoardEvents once the board has recorded some.
void deliverRecordedEvents(GameLogic& board, std::initializer_list<BoardPresenter*> presenters);

inline void deliverBoardEvents(GameLogic& board,
                               std::initializer_list<BoardPresenter*> presenters) {
    if (!board.Events().empty()) {  // most frames of a board nobody draws record nothing
        deliverRecordedEvents(board, presenters);
    }
}

}  // namespace tovos
