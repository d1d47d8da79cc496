/*
 * Hands the board's recorded events to the presenters and implements the presenter that writes
 * each call down as text. deliverRecordedEvents drains the board, and deliver turns each event
 * into the matching presenter call. The recording presenter keeps its lines in call order, with
 * sounds, numbers and notices also stored by value for counting. Its delayed particles and queued
 * sounds wait in FrameEffects until frameEnded plays them.
 */
#include "app/BoardPresenter.h"

#include <algorithm>
#include <type_traits>

namespace tovos {

namespace {

// A cell with x 3 and y 4 becomes "3,4"; tests that match particle or selection lines depend on
// this form.
std::string cellText(Position cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y);
}

}  // namespace

void RecordingPresenter::playParticle(std::string_view name, Position cell) {
    m_calls.push_back("particle " + std::string(name) + " " + cellText(cell));
}

void RecordingPresenter::flyParticle(const FlyParticleEvent& flight) {
    m_calls.push_back("fly " + flight.name + " " + cellText(flight.from) + " " +
                      cellText(flight.to) + " " + std::to_string(flight.duration));
}

void RecordingPresenter::showNumber(int number, int screenX, int screenY, TBlockColor color) {
    // The line below holds only the number; the position and colour can be read back only from
    // this list.
    m_numbers.push_back({number, screenX, screenY, color});
    m_calls.push_back("number " + std::to_string(number));
}

void RecordingPresenter::playSound(AudioEnum audio) {
    m_sounds.push_back(audio);
    m_calls.push_back("sound " + std::to_string(static_cast<int>(audio)));
}

void RecordingPresenter::frameEnded(float now) {
    // Both callbacks go through the presenter's own methods, so effects that were held back are
    // recorded like immediate ones and a queued sound also counts in count(AudioEnum).
    m_effects.endFrame(
        now, [this](std::string_view name, Position cell) { playParticle(name, cell); },
        [this](AudioEnum audio) { playSound(audio); });
}

void RecordingPresenter::playMusic(std::string_view clipKey) {
    m_calls.push_back("music " + std::string(clipKey));
}

void RecordingPresenter::notify(BoardNotice notice, int value) {
    m_notices.push_back(notice);
    m_calls.push_back("notice " + std::string(noticeName(notice)) + " " + std::to_string(value));
}

void RecordingPresenter::tovoEnteredPortal(int tovo, float /*startTime*/) {
    m_calls.push_back("portal " + std::to_string(tovo));
}

void RecordingPresenter::prepareStage(const GameLogic& board) {
    // Boards are told apart by address, and m_board is only compared, never read through.
    // Preparing the same board again keeps its pending effects; the first prepare finds m_board
    // null and so clears them.
    if (&board != m_board) {
        m_effects.clear();  // what another board asked for is not this one's
    }
    m_board = &board;
    m_calls.push_back("prepare");
}

void RecordingPresenter::releaseBoard() {
    // m_board is left as it is, so preparing the same board after a release does not count as a
    // change of board.
    m_effects.dropParticles();
    m_calls.push_back("release");
}

void RecordingPresenter::markSelection(Position cell) {
    m_calls.push_back(cell.IsAvailable() ? "select " + cellText(cell) : "select none");
}

int RecordingPresenter::count(AudioEnum audio) const {
    return static_cast<int>(std::count(m_sounds.begin(), m_sounds.end(), audio));
}

int RecordingPresenter::count(BoardNotice notice) const {
    return static_cast<int>(std::count(m_notices.begin(), m_notices.end(), notice));
}

// The match is by characters, not by words: "number 1" also counts "number 10" and "number 125".
// Nothing follows the value in such a line, so an exact match has to be looked up in calls().
int RecordingPresenter::countCalls(std::string_view prefix) const {
    return static_cast<int>(std::count_if(m_calls.begin(), m_calls.end(), [&](const auto& call) {
        return std::string_view(call).starts_with(prefix);
    }));
}

// Empties only what has been recorded. Effects still waiting in m_effects stay and show up as new
// lines at a later frameEnded, and m_board is kept too.
void RecordingPresenter::clear() {
    m_calls.clear();
    m_sounds.clear();
    m_numbers.clear();
    m_notices.clear();
}

// The names become part of the recorded lines, so changing one breaks any countCalls prefix that
// uses it. The switch has no default, which lets a compiler warn about an enumerator without a
// case; a value outside the enum gives "?".
std::string_view RecordingPresenter::noticeName(BoardNotice notice) {
    switch (notice) {
        case BoardNotice::ShowPlayWindows:
            return "ShowPlayWindows";
        case BoardNotice::HidePlayWindows:
            return "HidePlayWindows";
        case BoardNotice::CloseTopDialog:
            return "CloseTopDialog";
        case BoardNotice::ResetHeadDisplay:
            return "ResetHeadDisplay";
        case BoardNotice::RefreshTarget:
            return "RefreshTarget";
        case BoardNotice::ChangeProgress:
            return "ChangeProgress";
        case BoardNotice::ShowMoves:
            return "ShowMoves";
        case BoardNotice::ShowStageTarget:
            return "ShowStageTarget";
        case BoardNotice::ShowNoMoveNotice:
            return "ShowNoMoveNotice";
        case BoardNotice::ShowEndNotice:
            return "ShowEndNotice";
        case BoardNotice::HideStageNotice:
            return "HideStageNotice";
        case BoardNotice::ShowBigCombo:
            return "ShowBigCombo";
        case BoardNotice::HideBigCombo:
            return "HideBigCombo";
        case BoardNotice::SlideBoardIn:
            return "SlideBoardIn";
        case BoardNotice::SlideBoardOut:
            return "SlideBoardOut";
        case BoardNotice::HurryUpSteps:
            return "HurryUpSteps";
        case BoardNotice::HurryUpTime:
            return "HurryUpTime";
        case BoardNotice::ShowHelpPointer:
            return "ShowHelpPointer";
        case BoardNotice::HideHelpPointer:
            return "HideHelpPointer";
        case BoardNotice::ResetTutorialStep:
            return "ResetTutorialStep";
        case BoardNotice::ShowBannerAdvert:
            return "ShowBannerAdvert";
        case BoardNotice::ShowFullScreenAdvert:
            return "ShowFullScreenAdvert";
        case BoardNotice::ClosePurchaseWindows:
            return "ClosePurchaseWindows";
        case BoardNotice::StageEndDialog:
            return "StageEndDialog";
        case BoardNotice::ShowGameEndWindow:
            return "ShowGameEndWindow";
    }
    return "?";
}

namespace {

// Most events carry all that their call needs. Preparing and drawing do not name a board, so the
// one being drained is passed in for them.
void deliver(const BoardEvent& event, GameLogic& board, BoardPresenter& presenter) {
    std::visit(
        [&](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            // The branches have to be if constexpr: each uses fields that only its own event type
            // has, so with a plain if the lambda would not compile for the other types.
            if constexpr (std::is_same_v<E, ParticleEvent>) {
                presenter.playParticle(e.name, e.cell);
            } else if constexpr (std::is_same_v<E, DelayedParticleEvent>) {
                presenter.delayParticle(e);
            } else if constexpr (std::is_same_v<E, FlyParticleEvent>) {
                presenter.flyParticle(e);
            } else if constexpr (std::is_same_v<E, NumberEvent>) {
                presenter.showNumber(e.number, e.screenX, e.screenY, e.color);
            } else if constexpr (std::is_same_v<E, SoundEvent>) {
                presenter.playSound(e.audio);
            } else if constexpr (std::is_same_v<E, FrameSoundEvent>) {
                presenter.queueSound(e.audio);
            } else if constexpr (std::is_same_v<E, MusicEvent>) {
                presenter.playMusic(e.clipKey);
            } else if constexpr (std::is_same_v<E, NoticeEvent>) {
                presenter.notify(e.notice, e.value);
            } else if constexpr (std::is_same_v<E, TovoLookEvent>) {
                presenter.changeTovo(e);
            } else if constexpr (std::is_same_v<E, TovoClipEvent>) {
                presenter.playTovoClip(e);
            } else if constexpr (std::is_same_v<E, TovoFlightEvent>) {
                presenter.flyTovo(e);
            } else if constexpr (std::is_same_v<E, PortalEnteredEvent>) {
                presenter.tovoEnteredPortal(e.tovo, e.startTime);
            } else if constexpr (std::is_same_v<E, ChocolateGrewEvent>) {
                presenter.chocolateGrew(e.cell);
            } else if constexpr (std::is_same_v<E, StagePreparedEvent>) {
                presenter.prepareStage(board);
            } else if constexpr (std::is_same_v<E, BoardDrawnEvent>) {
                presenter.drawBoard(board);
            } else if constexpr (std::is_same_v<E, FrameEndedEvent>) {
                presenter.frameEnded(e.now);
            } else {
                // Makes an event type without a branch above a compile error; otherwise it would
                // quietly be delivered as a release of the board.
                static_assert(std::is_same_v<E, BoardReleasedEvent>);
                presenter.releaseBoard();
            }
        },
        event);
}

}  // namespace

void deliverRecordedEvents(GameLogic& board, std::initializer_list<BoardPresenter*> presenters) {
    // A presenter's call can make the board record more and lead back here while the outer drain
    // is running. Returning at once avoids a second drain inside the first, and also keeps
    // eventsDelivered to the outer call, after its drain.
    if (board.Events().Draining()) {
        return;  // the running delivery goes on to the new events
    }
    board.DrainEvents([&](const BoardEvent& event) {
        // Each event reaches all presenters before the next one is taken: with A and B, the order
        // is A first event, B first event, A second event. Their order in the list therefore
        // decides who sees an event first. The pointers are dereferenced unchecked and must not be
        // null.
        for (BoardPresenter* presenter : presenters) {
            deliver(event, board, *presenter);
        }
    });
    // This loop does not depend on whether anything was drained; the test for an empty record is
    // made in deliverBoardEvents, so a direct call with no events still reports a delivery.
    for (BoardPresenter* presenter : presenters) {
        presenter->eventsDelivered(board);
    }
}

}  // namespace tovos
