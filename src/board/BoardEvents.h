#pragma once
// What the board asks to be shown or played, as plain values. The board appends them during its
// steps and never calls anyone; its host takes them after each frame (and after each verb it
// calls outside a frame) and hands them, in order, to whatever shows the board.

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "board/BoardTypes.h"
#include "stage/BlockTypes.h"
#include "stage/Position.h"

namespace tovos {

// What the board tells the screens around it and its own scene objects. Which window takes a
// notice is the application's business (its notice router); a notice whose window is not open,
// or does not exist yet, is skipped.
enum class BoardNotice {
    ShowPlayWindows,   // the in-game head, bottom bar and menu button shown
    HidePlayWindows,   // those three hidden
    CloseTopDialog,    // the topmost open dialogue over the board is closed (as if cancelled)
    ResetHeadDisplay,  // the in-game head-up display starts a new stage
    RefreshTarget,     // the head shows the target's progress anew
    ChangeProgress,    // the head shows the score, value
    ShowMoves,         // the moves display shows value
    ShowStageTarget,   // stage notice in its StageTarget mode
    ShowNoMoveNotice,  // stage notice in its AutoResort mode
    ShowEndNotice,     // stage notice in its ZivuvAreza mode
    HideStageNotice,
    ShowBigCombo,  // the big-combo banner
    HideBigCombo,
    SlideBoardIn,     // game area tween forward over value milliseconds
    SlideBoardOut,    // game area tween backward over value milliseconds
    HurryUpSteps,     // hurry-up sprite "HurryUpStep", tween restarted
    HurryUpTime,      // hurry-up sprite "HurryUpTime", tween restarted
    ShowHelpPointer,  // value = rotation in degrees, at the first hint cell
    HideHelpPointer,
    ResetTutorialStep,  // the tutorial window is fetched (or created) and its step reset
    ShowBannerAdvert,
    ShowFullScreenAdvert,
    ClosePurchaseWindows,  // every booster purchase window closed
    StageEndDialog,        // the stage-end dialogue, then the result window
    ShowGameEndWindow,     // the play-on window
};

// A pooled particle effect played at a cell now.
struct ParticleEvent {
    std::string name;
    Position cell;
};

// A pooled particle effect is to play at a cell at the end of the first frame whose game clock
// has passed `startTime`, with its sound (a frame's sound: see FrameSoundEvent). Whoever shows
// the board keeps and times it; a release or another board drops it.
struct DelayedParticleEvent {
    std::string name;
    Position cell;
    float startTime = 0.0f;
    AudioEnum audio = Audio_None;
};

// A pooled particle is to fly from one cell to another over `duration` seconds, starting at
// `startTime` on the game clock, with its sound when it starts. Whoever shows the board keeps
// and times it.
struct FlyParticleEvent {
    std::string name;
    Position from;
    Position to;
    float duration = 0.0f;
    float startTime = 0.0f;
    AudioEnum audio = Audio_None;
};

// A floating score number at a screen point (a cell's centre), tinted by a tovo colour.
struct NumberEvent {
    int number = 0;
    int screenX = 0;
    int screenY = 0;
    TBlockColor color = EColor_None;
};

// A sound played at once.
struct SoundEvent {
    AudioEnum audio = Audio_None;
};

// A sound played at the end of the next frame (FrameEndedEvent): however often a sound is asked
// for before then, it plays once, and a frame's sounds play in the order of AudioEnum. `audio`
// is a real sound (never Audio_None).
struct FrameSoundEvent {
    AudioEnum audio = Audio_None;
};

// The stage music starts, named by its clip key ("GameMusicScore", ...).
struct MusicEvent {
    std::string_view clipKey;  // one of the board's own literals
};

struct NoticeEvent {
    BoardNotice notice;
    int value = 0;
};

// A change in how one tovo is shown that its state does not tell. `tovo` is the record's handle
// (its index in the board's pool).
enum class TovoLook {
    Freed,    // back in the pool: its clip, glow, fade and flight end
    FadeIn,   // the body fades in (a sweep reveals it)
    FadeOut,  // the body fades out (it is being removed, or a sweep hides it)
    GlowOn,   // its glow lit (the hint, the tutorial's highlight)
    GlowOff,
    Raised,  // drawn over the highlighted cells (glow off)
    Lowered,
    Settled,  // its landing is over: a landing's clip is no longer timed
};

struct TovoLookEvent {
    int tovo = -1;
    TovoLook look = TovoLook::Freed;
};

// A clip starts on a tovo ("Help", "DropDown", a removal's clip, ...), or with `clip` empty it
// goes back to its rest pose. A landing's clip ends a second after the landing, unless the tovo
// settles first.
struct TovoClipEvent {
    int tovo = -1;
    std::string_view clip;  // fixed text: one of the board's literals or configuration names
    float landedAt = 0.0f;  // the game clock at the landing; 0 when the clip is not a landing's
};

// A collected tovo flies to its target display, a screen point, over `seconds`.
struct TovoFlightEvent {
    int tovo = -1;
    Position screenTarget;
    float seconds = 0.0f;
};

// A tovo started its fall through a portal (drawn falling into the exit while its shadow sinks
// into the entry); `tovo` is its index in the board's pool, `startTime` its fall's start.
struct PortalEnteredEvent {
    int tovo = 0;
    float startTime = 0.0f;
};

// Chocolate spread onto a cell during play.
struct ChocolateGrewEvent {
    Position cell;
};

// A stage's presentation is to be prepared (its pools filled) from the board's state.
struct StagePreparedEvent {};

// The board's drawing pass ended: its state is final for this frame and may be put on screen;
// the tovos are drawn from it once the frame's events are in.
struct BoardDrawnEvent {};

// A frame of the board ended at the game clock `now`: the delayed particles due by then play,
// then the frame's sounds. The last event a frame records.
struct FrameEndedEvent {
    float now = 0.0f;
};

// The stage's presentation is torn down: per-stage objects go, pooled ones return.
struct BoardReleasedEvent {};

using BoardEvent =
    std::variant<ParticleEvent, DelayedParticleEvent, FlyParticleEvent, NumberEvent, SoundEvent,
                 FrameSoundEvent, MusicEvent, NoticeEvent, TovoLookEvent, TovoClipEvent,
                 TovoFlightEvent, PortalEnteredEvent, ChocolateGrewEvent, StagePreparedEvent,
                 BoardDrawnEvent, FrameEndedEvent, BoardReleasedEvent>;

// The events of one or more steps, oldest first.
class BoardEvents {
  public:
    // Hands each event to `handle`, oldest first, then clears them (keeping the room they
    // took). What `handle` makes the board record is handed on right after the event that
    // caused it, before the rest. A drain asked for during a drain does nothing: the running
    // one goes on to the new events.
    template <class Handle>
    void Drain(Handle&& handle) {
        if (m_draining || m_events.empty()) {
            return;
        }
        struct Done {
            BoardEvents& events;
            ~Done() {
                events.m_events.clear();
                events.m_draining = false;
            }
        } done{*this};
        m_draining = true;
        DrainFrom(0, handle);
    }

    template <class Event>
    void Add(Event&& event) {
        m_events.emplace_back(std::in_place_type<std::decay_t<Event>>, std::forward<Event>(event));
    }

    bool empty() const { return m_events.empty(); }
    bool Draining() const { return m_draining; }
    size_t size() const { return m_events.size(); }
    const BoardEvent& operator[](size_t i) const { return m_events[i]; }
    auto begin() const { return m_events.begin(); }
    auto end() const { return m_events.end(); }
    void clear() { m_events.clear(); }

  private:
    template <class Handle>
    void DrainFrom(size_t first, Handle& handle) {
        // (The size is asked again: events taken during the drain leave none to hand on.)
        for (size_t i = first, end = m_events.size(); i < end && i < m_events.size(); ++i) {
            // Moved out: what the handler records may move the list.
            const BoardEvent event = std::move(m_events[i]);
            const size_t before = m_events.size();
            handle(event);
            if (m_events.size() > before) {
                DrainFrom(before, handle);
            }
        }
    }

    std::vector<BoardEvent> m_events;
    bool m_draining = false;
};

}  // namespace tovos
