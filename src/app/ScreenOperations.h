#pragma once
// The operations of the game's screens that the application frame runs (the back key, the
// stage-start dialogue, the map refresh), registered by each screen when it is made. The frame
// knows the windows by name only; a screen that is not there yet simply has no operation, and
// the frame then uses the plain form the caller names (usually: hide the window).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "stage/FTUEData.h"
#include "stage/Position.h"

namespace tovos {

class ScreenOperations {
  public:
    using Operation = std::function<void()>;
    // Runs the dialogue of the stage at the trigger position, then `ended` (at once when the
    // stage has none).
    using DialogTrigger = std::function<void(int stage, int trigger, std::function<void()> ended)>;

    // Replaces the window's operation of that name ("UIStore", "OnCloseBtn").
    void Set(std::string_view window, std::string_view operation, Operation run);
    void remove(std::string_view window, std::string_view operation);
    bool has(std::string_view window, std::string_view operation) const;
    // Runs the registered operation; false when there is none.
    bool run(std::string_view window, std::string_view operation) const;

    // The dialogue window's trigger; unset until the dialogue screen registers it.
    DialogTrigger TriggerDialog;

    // The tutorial window's side of the board's tutorial (the board's hooks forward here);
    // unset until the tutorial screen registers it, and then the stage is played untaught.
    struct TutorialOperations {
        // Shows the pages of a trigger; true when they are shown and the board is held.
        std::function<bool(int32_t trigger, const std::vector<FTUEData>& pages)> show;
        std::function<bool(Position)> checkMoveFrom;
        std::function<bool(Position)> checkMoveTo;
        std::function<void()> hideHighlight;
        std::function<void()> endStep;
    };
    TutorialOperations Tutorial;

  private:
    std::map<std::pair<std::string, std::string>, Operation, std::less<>> m_operations;
};

}  // namespace tovos
