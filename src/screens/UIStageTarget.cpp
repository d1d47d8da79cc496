/*
 * Shows one of four notices by switching named child panels on and off. A notice from the board
 * arrives in onBoardNotice, which turns it into a mode and a hold time for showNotice; that stores
 * the mode, and OnShow reads it to pick the background and the panel. The stage target mode goes
 * further and fills its panel from the current stage data, together with the step or time limit. A
 * counter ties each delayed hide to the showing that asked for it.
 */
#include "screens/UIStageTarget.h"

#include <array>
#include <string>

#include "app/TovosApplication.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "screens/InGameControls.h"
#include "screens/ScreenContext.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

// Every panel that OnShow or its helpers can switch on is listed here, because OnShow clears this
// list first. A panel added to a mode but left out would stay visible when the next mode is shown.
constexpr std::array<std::string_view, 10> kPanels = {
    "CollectBoard", "JellyBoard",      "ScoreBoard",      "NutBoard",       "FailedBoard",
    "ResortBoard",  "AutoResortBoard", "ZivuvArezaBoard", "StepLimitBoard", "TimeLimitBoard"};

std::string indexed(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

}  // namespace

void UIStageTarget::onBoardNotice(BoardNotice notice, int value) {
    // The value is read as milliseconds, so 1500 gives a hold of 1.5 seconds. Only the reshuffle
    // and end notices use it; the stage target passes 0 and stays up until something hides it,
    // such as HideStageNotice.
    const float hold = static_cast<float>(value) / 1000.0f;
    switch (notice) {
        case BoardNotice::ShowStageTarget:
            showNotice(TargetMode::StageTarget, 0.0f);
            break;
        case BoardNotice::ShowNoMoveNotice:
            showNotice(TargetMode::AutoResort, hold);
            break;
        case BoardNotice::ShowEndNotice:
            showNotice(TargetMode::ZivuvAreza, hold);
            break;
        case BoardNotice::HideStageNotice:
            HideWindow();
            break;
        default:
            break;
    }
}

// The mode has to be stored before anything is shown, since OnShow takes it from the member and
// not from a parameter.
void UIStageTarget::showNotice(TargetMode mode, float holdSeconds) {
    Mode = mode;
    // The number is copied into the delayed hide. If showing 1 is followed by showing 2 before its
    // timer fires, the timer finds m_showing at 2 and leaves the newer notice alone.
    const uint32_t showing = ++m_showing;
    const auto hideLater = [showing, holdSeconds] {
        WindowHandle<UIStageTarget> self =
            UIWindowManager::Singleton()->GetUIWindow<UIStageTarget>();
        // The timer can outlast the window, so it keeps a handle and not this, and checks it for
        // null when it fires.
        Timer::AddDelayFunc(holdSeconds, [self, showing] {
            UIStageTarget* notice = self.get();
            if (notice != nullptr && notice->m_showing == showing) {
                notice->HideWindow();
            }
        });
    };
    // With the window already fully up, ShowWindow is skipped and so its finish callback is not
    // available; the hold has to be started here directly.
    if (state() == UIWindowStateEnum::Show) {
        // Already up: the new mode at once, and its hold counts from now.
        OnShow();
        if (holdSeconds > 0.0f) {
            hideLater();
        }
        return;
    }
    // Visible but not in the Show state: the panels are redrawn for the new mode before ShowWindow
    // is called below.
    if (Visible()) {
        OnShow();
    }
    if (holdSeconds <= 0.0f) {
        ShowWindow();
    } else {
        // Passing hideLater as the callback starts the hold after the show effect, so the effect's
        // length does not eat into the time the player has to read.
        ShowWindow(hideLater);
    }
}

void UIStageTarget::OnShow() {
    for (std::string_view panel : kPanels) {
        screen::setActive(*this, panel, false);
    }
    switch (Mode) {
        case TargetMode::StageTarget:
            screen::setSprite(*this, "Background", "TargetBar");
            showTargetPanel();
            break;
        case TargetMode::AutoResort:
            screen::setSprite(*this, "Background", "ResortBar");
            screen::setActive(*this, "AutoResortBoard", true);
            break;
        case TargetMode::GameFailed:
            screen::setSprite(*this, "Background", "FailedBar");
            screen::setActive(*this, "FailedBoard", true);
            break;
        case TargetMode::ZivuvAreza:
            screen::setSprite(*this, "Background", "TargetBar");
            screen::setActive(*this, "ZivuvArezaBoard", true);
            break;
    }
}

void UIStageTarget::showTargetPanel() {
    const StageData& stage = screen::vars().CurStageData;
    switch (stage.Target) {
        case GameTarget::ClearJelly:
            showJellyTarget();
            break;
        case GameTarget::BringFruitDown:
            showFruitTarget();
            break;
        case GameTarget::GetScore:
            screen::setActive(*this, "ScoreBoard", true);
            screen::setNumber(*this, "Score", stage.StarScore[0], 0.0f);
            break;
        case GameTarget::Collect:
            showCollectTarget();
            break;
    }
    // Runs after the switch for every target type, because each stage is shown with its step or
    // time limit beside the goal.
    showLimit();
}

// Lays out one or two counters. With 9 single and 4 double jellies both counters and the slash
// appear; with 0 and 4 only the double one does; with 0 and 0 the single one stays and shows 0, so
// the board is not blank.
void UIStageTarget::showJellyTarget() {
    const StageData& stage = screen::vars().CurStageData;
    const int32_t single = stage.GetJellyCount();
    const int32_t twice = stage.GetDoubleJellyCount();
    screen::setActive(*this, "JellyBoard", true);
    const bool both = single > 0 && twice > 0;
    screen::setActive(*this, "JellySlash", both);
    screen::setActive(*this, "SingleIcon", single > 0 || twice == 0);
    screen::setActive(*this, "DoubleIcon", twice > 0);
    screen::setActive(*this, "JellyCount", single > 0 || twice == 0);
    screen::setActive(*this, "Jelly2Count", twice > 0);
    // Every branch sets the x position of the board and of the icons it shows, since an earlier
    // showing in this window may have moved them for another layout.
    if (both) {
        screen::setLocalX(*this, "JellyBoard", -30.0f);
        screen::setNumber(*this, "JellyCount", single, 0.0f);
        screen::setNumber(*this, "Jelly2Count", twice, 0.0f);
        screen::setLocalX(*this, "SingleIcon", 48.0f);
        screen::setLocalX(*this, "DoubleIcon", 253.2f);
        return;
    }
    if (twice > 0) {
        screen::setNumber(*this, "Jelly2Count", twice, 0.0f);
        // Alone, the double icon takes the place at 48 that the single icon has in the other
        // layouts, instead of its 253.2 beside it.
        screen::setLocalX(*this, "DoubleIcon", 48.0f);
    } else {
        screen::setNumber(*this, "JellyCount", single, 0.0f);
        screen::setLocalX(*this, "SingleIcon", 48.0f);
    }
    screen::setLocalX(*this, "JellyBoard", 86.0f);
}

void UIStageTarget::showFruitTarget() {
    const StageData& stage = screen::vars().CurStageData;
    screen::setActive(*this, "NutBoard", true);
    const std::array<int32_t, 2> goals = {stage.Nut1Count, stage.Nut2Count};
    // Slot 0 drives NutCount1 and NutIcon1, slot 1 drives NutCount2 and NutIcon2. A goal below 1
    // hides both the count and its icon.
    for (int kind = 0; kind < 2; ++kind) {
        const bool shown = goals[static_cast<size_t>(kind)] >= 1;
        const std::string count = indexed("NutCount", kind + 1);
        screen::setActive(*this, count, shown);
        screen::setActive(*this, indexed("NutIcon", kind + 1), shown);
        if (shown) {
            screen::setNumber(*this, count, goals[static_cast<size_t>(kind)], 0.0f);
            // This is the position for a lone count. When both goals are set, the block after the
            // loop overwrites it, so that block has to come second.
            screen::setLocalX(*this, count, -14.0f);
        }
    }
    const bool both = goals[0] >= 1 && goals[1] >= 1;
    screen::setActive(*this, "NutSplash", both);
    if (both) {
        screen::setLocalX(*this, "NutCount1", -101.0f);
        screen::setLocalX(*this, "NutCount2", 71.0f);
    }
}

void UIStageTarget::showCollectTarget() {
    const StageData& stage = screen::vars().CurStageData;
    screen::setActive(*this, "CollectBoard", true);
    int shown = 0;
    for (int i = 1; i <= 3; ++i) {
        const auto slot = static_cast<size_t>(i - 1);
        // A slot with a count below 1 is hidden and left out of the tally that positions the
        // board. Hidden slots keep their old label and sprite, which are set again before they are
        // next shown.
        const bool has = stage.CollectCount[slot] >= 1;
        screen::setActive(*this, indexed("CollectCount", i), has);
        screen::setActive(*this, indexed("Icon", i), has);
        if (has) {
            ++shown;
            screen::setLabel(*this, indexed("CollectCount", i),
                             std::to_string(stage.CollectCount[slot]));
            screen::setSprite(
                *this, indexed("Icon", i),
                screen::collectIconName(stage.CollectColors[slot], stage.CollectSpecial[slot]));
        }
    }
    // The fewer the icons, the further right the board moves: 0 for three, 67 for two, and 120 for
    // one or none.
    screen::setLocalX(*this, "CollectBoard", shown == 2 ? 67.0f : shown == 3 ? 0.0f : 120.0f);
}

void UIStageTarget::showLimit() {
    const StageData& stage = screen::vars().CurStageData;
    // A step limit of 1 or more wins, and the time limit is then not shown even if the stage has
    // one.
    if (stage.StepLimit < 1) {
        screen::setActive(*this, "TimeLimitBoard", true);
        screen::setNumber(*this, "TimeNum", stage.TimeLimit, 0.0f);
    } else {
        screen::setActive(*this, "StepLimitBoard", true);
        screen::setNumber(*this, "StepNum", stage.StepLimit, 0.0f);
    }
}

}  // namespace tovos
