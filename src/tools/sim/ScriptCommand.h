#pragma once
// The simulator's script language: one command per line, '#' starts a comment.
//
//   set X Y COLOR [SPECIAL]   the stage editor's colour (and special) tool on cell (X, Y)
//   swipe X Y DIR             a swipe from the centre of (X, Y) toward its neighbour DIR (0-5)
//   tap X Y                   a tap on the centre of (X, Y)
//   settle                    frames until the board is still and awaits a move, or the stage end
//   wait MS                   MS milliseconds of game clock, frame by frame
//   item NAME [X Y]           a booster's board operation (the hammer takes its cell)
//   hint                      the move search now, so a dump shows the stored hint
//   dump                      the state as one JSON line
//
// COLOR is 1-9 or its enumerator name (EColor_Red); SPECIAL is 0-6 or its name (ESpecial_Bomb).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/PurchasedItem.h"
#include "platform/core/Result.h"
#include "stage/BlockTypes.h"
#include "stage/Position.h"

namespace tovos::sim {

enum class ScriptVerb { Set, Swipe, Tap, Settle, Wait, Item, Hint, Dump };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Dump;
    Position cell = Position::UnAvailablePos;  // set, swipe, tap, and the hammer's target
    int32_t direction = 0;                     // swipe: 0-5
    TBlockColor color = EColor_None;           // set
    std::optional<TSpecialBlock> special;      // set: absent leaves the tovo's special as it is
    int64_t milliseconds = 0;                  // wait
    PurchasedItem item = PurchasedItem::None;  // item
};

// The longest wait a script may ask for, in milliseconds (one hour of game clock).
inline constexpr int64_t kMaxWaitMilliseconds = 3'600'000;

// Reads one script line: nullopt for a blank or comment line. The error says what is wrong with
// the line (unknown command, cell outside the grid, bad number, wrong argument count); the
// caller adds the line number.
Result<std::optional<ScriptCommand>> parseScriptLine(std::string_view line);

// The language of `tovos-sim app`, which drives the whole game: one command per line, '#'
// starts a comment.
//
//   tap NAME             a tap on the centre of the shown, active control of that name
//   board-swipe X Y DIR  a swipe on the board from (X, Y) toward its neighbour DIR (0-5)
//   board-tap X Y        a tap on the board's cell (X, Y)
//   frames N             N frames
//   wait MS              MS milliseconds of game time, in frames of the frame time
//   clock +MS            the wall clock (what hearts read) moves MS milliseconds on
//   back                 the back key
//   settle               frames until the windows are still and a board in play awaits a move
//                        (or the stage is over)
//   dump                 the game's state as one JSON line
enum class AppVerb { Tap, BoardSwipe, BoardTap, Frames, Wait, Clock, Back, Settle, Dump };

struct AppCommand {
    AppVerb verb = AppVerb::Dump;
    std::string control;                       // tap
    Position cell = Position::UnAvailablePos;  // board-swipe, board-tap
    int32_t direction = 0;                     // board-swipe: 0-5
    int64_t count = 0;                         // frames: N; wait and clock: MS
};

// The most frames one command may run (one hour at 60 frames a second), and the furthest the
// wall clock may move at once (a year).
inline constexpr int64_t kMaxFrames = 216'000;
inline constexpr int64_t kMaxClockMilliseconds = 366LL * 24 * 3600 * 1000;

// Reads one line of the app language: nullopt for a blank or comment line; the error says what
// is wrong with the line, the caller adds the line number.
Result<std::optional<AppCommand>> parseAppLine(std::string_view line);

// The booster names `item` accepts: the in-game and play-on boosters.
bool isBoardBooster(PurchasedItem item);
// The item whose enumerator name is `name`, or nullopt.
std::optional<PurchasedItem> purchasedItemByName(std::string_view name);

}  // namespace tovos::sim
