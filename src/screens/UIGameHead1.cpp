/*
 * Draws the stage head from two sources: the stage's goal data in the global variables, which
 * stays the yardstick, and the board's own state, which holds the current numbers. Showing the
 * window picks the moves or time display and one target panel, and the panel code also tells the
 * board where collected pieces should fly. After that, board notices drive the changes, while the
 * clock alone is polled every update. The count of lit stars is the state carried between score
 * changes, so a stage has to begin with a reset for its stars to light again.
 */
#include "screens/UIGameHead1.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/host/HostServices.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TransformTweens.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "screens/InGameControls.h"
#include "screens/ScreenContext.h"
#include "screens/UIStageEditor.h"
#include "ui/NumberDrawer.h"

namespace tovos {

namespace {

// Duration passed for numbers that may run up to their value; moves, clock and target counts pass
// zero instead.
constexpr float kCountSeconds = 0.1f;
// One panel per kind of target; showing the window hides them all before it picks one.
constexpr std::array<std::string_view, 4> kTargetBoards = {"JellyBoard", "FruitBoard", "ScoreBoard",
                                                           "CollectBoard"};

// The caller chooses the numbering: star and fruit controls count from 1 ("Star1"), collect
// controls from 0 ("CollectLabel0"), and digit sprites take the count itself ("BaseNum3").
std::string indexed(std::string_view stem, int i) {
    return std::string(stem) + std::to_string(i);
}

// Restarts the scale tween that marks a changed number, when the control has one.
void playChangeAnim(const UIWindow& window, std::string_view name) {
    // A control without the tween is left alone, so a layout may drop the animation.
    if (auto* tween = window.GetChildComponent<platform::TweenScale>(name)) {
        tween->restart();
    }
}

}  // namespace

void UIGameHead1::OnCreate() {
    AddChildComponentMouseClick("EditorBtn", [] { UIStageEditor::open(); });
    ScreenOperations& operations = screen::app().screens();
    // Registered under the window's name, so other screens can slide the coin counter in or out
    // without holding this window.
    operations.Set(kWindowName, "ShowCoin", [this] { ShowCoin(true); });
    operations.Set(kWindowName, "HideCoin", [this] { ShowCoin(false); });
}

// The value matters only for score and moves; the other two notices make the head read the data
// again. Notices not listed here are ignored.
void UIGameHead1::onBoardNotice(BoardNotice notice, int value) {
    switch (notice) {
        case BoardNotice::ResetHeadDisplay:
            Reset();
            break;
        case BoardNotice::RefreshTarget:
            RefreshTarget();
            break;
        case BoardNotice::ChangeProgress:
            OnChangeProgress(value);
            break;
        case BoardNotice::ShowMoves:
            OnChangeStep(value);
            break;
        default:
            break;
    }
}

void UIGameHead1::OnShow() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    const GlobalVars& vars = screen::vars();
    // A time limit above zero makes the stage a timed one, and the moves counter and the clock
    // then swap places.
    const bool timed = board->State().PlayingStageData.TimeLimit > 0;
    screen::setActive(*this, "StepDrawer", !timed);
    screen::setActive(*this, "TimeBar", timed);
    screen::setActive(*this, "TimeNumber", timed);
    screen::setLabel(*this, "LimitCaption",
                     screen::text(timed ? "GameHead_Time" : "GameHead_Moves"));
    // Sets the starting number directly, without the change animation that a moves notice plays.
    if (!timed) {
        screen::setNumber(*this, "StepDrawer", board->State().PlayingStageData.StepLimit, 0.0f);
    }
    screen::setLabel(*this, "LevelNum", "Lv " + std::to_string(vars.CurStageNum));

    // The window can be shown again for a stage with another target, whose panel would otherwise
    // stay visible beside the new one.
    for (std::string_view panel : kTargetBoards) {
        screen::setActive(*this, panel, false);
    }
    const StageData& goal = vars.CurStageData;
    switch (goal.Target) {
        case GameTarget::BringFruitDown:
            showFruitPanel();
            break;
        case GameTarget::ClearJelly:
            showJellyPanel();
            break;
        case GameTarget::Collect:
            showCollectPanel();
            break;
        // The score to reach is that of the first star; the other two stars are extra.
        case GameTarget::GetScore:
            screen::setActive(*this, "ScoreBoard", true);
            screen::setNumber(*this, "ScoreNum", goal.StarScore[0], kCountSeconds);
            break;
    }
    // Runs after the panel is chosen and fills in its current numbers, which the panel methods
    // leave untouched.
    RefreshTarget();
    // The stage editor is the developer's: `tovos --dev`, or the title's developer switch.
    const bool developmentDesktop =
        screen::app().platform().host.platformKind() == platform::PlatformKind::DesktopDev;
    screen::setActive(*this, "EditorBtn", vars.DeveloperMode || developmentDesktop);
    // Brings bar and stars in line with the score the board already has. Stars counted as lit are
    // skipped, so showing the window again does not replay their effects.
    OnChangeProgress(board->State().m_progress);
}

void UIGameHead1::setCollectPoint(int index, std::string_view panel, float childX) {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    // Where the target's icon is drawn: its panel's place in the head plus its own in the panel.
    const float width = static_cast<float>(screen::app().Width());
    // The head is laid out from the middle of the screen, the board's point from the left edge.
    // With a width of 640, a panel at -100 scaled by 0.5 and a child at 30, x is 320 - 100 + 15 =
    // 235.
    const float x = screen::localX(*this, panel) + screen::localScaleX(*this, panel) * childX;
    board->SetCollectTarget(index, Position(static_cast<int32_t>(width / 2.0f + x),
                                            static_cast<int32_t>(kCollectPointY)));
}

void UIGameHead1::showFruitPanel() {
    const StageData& goal = screen::vars().CurStageData;
    screen::setActive(*this, "FruitBoard", true);
    const std::array<int32_t, 2> goals = {goal.Nut1Count, goal.Nut2Count};
    const bool both = goals[0] >= 1 && goals[1] >= 1;
    // Points are numbered by the fruits shown, not by kind: if only the second kind is wanted, it
    // takes point 0.
    int point = 0;
    for (int kind = 0; kind < 2; ++kind) {
        const std::string board = indexed("Fruit", kind + 1) + "Board";
        const bool shown = goals[static_cast<size_t>(kind)] >= 1;
        screen::setActive(*this, board, shown);
        if (!shown) {
            continue;
        }
        screen::setSprite(*this, indexed("FruitNumTotal", kind + 1),
                          indexed("BaseNum", goals[static_cast<size_t>(kind)]));
        // Two fruits stand side by side at 10 and 201; a single one is centred at 111.
        const float x = both ? (kind == 0 ? 10.0f : 201.0f) : 111.0f;
        screen::setLocalX(*this, board, x);
        setCollectPoint(point++, "FruitBoard", x);
    }
}

void UIGameHead1::showJellyPanel() {
    const StageData& goal = screen::vars().CurStageData;
    screen::setActive(*this, "JellyBoard", true);
    const bool doubleJelly = goal.GetDoubleJellyCount() > 0;
    screen::setActive(*this, "DoubleJellyBoard", doubleJelly);
    if (doubleJelly) {
        // The path reaches the inner board of the same name, so the panel around it keeps its
        // place.
        screen::setLocalX(*this, "JellyBoard/JellyBoard", 27.0f);
        screen::setLocalX(*this, "DoubleJellyBoard", 187.0f);
    } else {
        screen::setLocalX(*this, "JellyBoard/JellyBoard", 123.0f);
    }
}

void UIGameHead1::showCollectPanel() {
    const StageData& goal = screen::vars().CurStageData;
    screen::setActive(*this, "CollectBoard", true);
    std::array<int, 3> shownTargets{};
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        const bool has = goal.CollectCount[static_cast<size_t>(i)] >= 1;
        screen::setActive(*this, indexed("CollectLabel", i), has);
        if (has) {
            screen::setSprite(*this, indexed("Collect", i),
                              screen::collectIconName(goal.CollectColors[static_cast<size_t>(i)],
                                                      goal.CollectSpecial[static_cast<size_t>(i)]));
            // Packs the wanted targets to the front: with counts 0, 5 and 3 the list starts 1, 2
            // and shown is 2.
            shownTargets[static_cast<size_t>(shown++)] = i;
        }
    }
    // Row is the number of labels shown less one, column the label's place in the row. Two labels
    // go to 30 and 180. With none shown the loop below does not run, so row -1 is never read.
    static constexpr std::array<std::array<float, 3>, 3> kPlaces = {
        {{144.0f, 0.0f, 0.0f}, {30.0f, 180.0f, 0.0f}, {0.0f, 130.0f, 260.0f}}};
    for (int k = 0; k < shown; ++k) {
        const int i = shownTargets[static_cast<size_t>(k)];
        const float x = kPlaces[static_cast<size_t>(shown - 1)][static_cast<size_t>(k)];
        screen::setLocalX(*this, indexed("CollectLabel", i), x);
    }
    // Has to follow the placing above, since it reads the labels' positions back. Here the point
    // keeps the target's own index, hidden ones included.
    for (int i = 0; i < 3; ++i) {
        setCollectPoint(i, "CollectBoard", screen::localX(*this, indexed("CollectLabel", i)));
    }
}

void UIGameHead1::RefreshTarget() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    const StageData& goal = screen::vars().CurStageData;
    const StageData& played = board->State().PlayingStageData;
    // The goal decides which counters are in use, the board's copy supplies their numbers. A score
    // target has nothing to refresh here, as score changes arrive separately.
    switch (goal.Target) {
        case GameTarget::BringFruitDown:
            if (goal.Nut1Count >= 1) {
                screen::setSprite(*this, "FruitNumCur1", indexed("BaseNum", played.Nut1Count));
            }
            if (goal.Nut2Count >= 1) {
                screen::setSprite(*this, "FruitNumCur2", indexed("BaseNum", played.Nut2Count));
            }
            break;
        case GameTarget::ClearJelly:
            if (goal.GetJellyCount() > 0) {
                screen::setNumber(*this, "JellyNum", played.GetJellyCount(), 0.0f);
            }
            if (goal.GetDoubleJellyCount() > 0) {
                screen::setNumber(*this, "DoubleJellyNum", played.GetDoubleJellyCount(), 0.0f);
            }
            break;
        case GameTarget::Collect:
            for (int i = 0; i < 3; ++i) {
                const int32_t wanted = goal.CollectCount[static_cast<size_t>(i)];
                if (wanted < 1) {
                    continue;
                }
                const int32_t got = played.CollectCount[static_cast<size_t>(i)];
                const std::string name = indexed("CollectLabel", i);
                // Reads as collected over wanted: "3/10" in black, "10/10" and beyond in green.
                screen::setLabel(*this, name, std::to_string(got) + "/" + std::to_string(wanted));
                screen::setLabelColor(*this, name,
                                      got >= wanted ? screen::kTextGreen : screen::kTextBlack);
            }
            break;
        case GameTarget::GetScore:
            break;
    }
}

void UIGameHead1::OnChangeStep(int32_t curStep) {
    screen::setNumber(*this, "StepDrawer", curStep, 0.0f);
    playChangeAnim(*this, "StepDrawer");
}

void UIGameHead1::OnUpdate() {
    ScreenWindow::OnUpdate();
    GameLogic* board = screen::board();
    if (!Visible() || board == nullptr || board->State().PlayingStageData.TimeLimit <= 0) {
        return;
    }
    // Clamped so that an overrun clock shows 0:00. Fractions are dropped: 125.9 seconds left gives
    // 2 and 5.
    const float left = std::max(board->GetTimeRemain(), 0.0f);
    const auto whole = static_cast<int32_t>(left);
    screen::setNumber(*this, "MinNumber", whole / 60, 0.0f);
    screen::setNumber(*this, "SecNumber", whole % 60, 0.0f);
    const auto limit = static_cast<float>(screen::vars().CurStageData.TimeLimit);
    // The bar measures against the stage's original limit, so time left beyond it just keeps the
    // bar full.
    screen::setFill(*this, "TimeBar", limit > 0.0f ? std::min(left / limit, 1.0f) : 0.0f);
}

void UIGameHead1::OnChangeProgress(int32_t progress) {
    const StageData& goal = screen::vars().CurStageData;
    const AudioList& audio = screen::app().config().CurAudioList;
    const std::array<const std::string*, 3> starClips = {&audio.GetStar1Clip, &audio.GetStar2Clip,
                                                         &audio.GetStar3Clip};
    for (int i = 0; i < 3; ++i) {
        // Each star lights once per stage. With marks at 100, 200 and 300, a jump to 250 lights
        // two in one call, and a later 260 lights none.
        if (progress < goal.StarScore[static_cast<size_t>(i)] || i < m_startCount) {
            continue;
        }
        const std::string star = indexed("Star", i + 1);
        screen::setSprite(*this, star, "LightStar");
        if (auto* particle = GetChildComponent<platform::ParticleSystem>(star + "Effect")) {
            particle->play();
        }
        if (screen::vars().UseSFX && !starClips[static_cast<size_t>(i)]->empty()) {
            screen::app().platform().host.audio().playOneShot(*starClips[static_cast<size_t>(i)]);
        }
        m_startCount = i + 1;
    }
    // Zero is set at once, without animation or run-up.
    if (progress != 0) {
        playChangeAnim(*this, "ScoreDrawer");
        screen::setNumber(*this, "ScoreDrawer", progress, kCountSeconds);
    } else {
        screen::setNumber(*this, "ScoreDrawer", 0, 0.0f);
    }
    // In floating point: an integer quotient would leave the bar empty until the third star.
    const int32_t top = goal.StarScore[2];
    const float a = top > 0 ? static_cast<float>(progress) / static_cast<float>(top) : 0.0f;
    const float m = std::min(1.0f, a);
    // The bar's picture is slightly longer than its usable part, so a partial fill is scaled by
    // 138/140: half the top score gives about 0.493. A full score fills it entirely.
    const float fill =
        m >= 1.0f ? 1.0f
                  : m * static_cast<float>(ProgressLenth) / static_cast<float>(ProgressRealLenth);
    // At zero the bar is left as it is; a reset hides it and the first points bring it back.
    if (fill > 0.0f) {
        screen::setActive(*this, "Progress", true);
        screen::setFill(*this, "Progress", fill);
    }
}

void UIGameHead1::Reset() {
    m_startCount = 0;
    const StageData& goal = screen::vars().CurStageData;
    const int32_t top = goal.StarScore[2];
    // Guards the division below. Multiplying first keeps the integer result exact to a unit: a
    // star at 300 of 1000 lands at -75 + 41 = -34.
    if (top > 0) {
        for (int i = 0; i < 3; ++i) {
            const std::string star = indexed("Star", i + 1);
            screen::setLocalX(
                *this, star,
                static_cast<float>(ProgressStartX +
                                   (ProgressLenth * goal.StarScore[static_cast<size_t>(i)]) / top));
            screen::setSprite(*this, star, "Start");
        }
    }
    screen::setActive(*this, "Progress", false);
}

void UIGameHead1::ShowCoin(bool bShow) {
    if (auto* slide = GetChildComponent<platform::TweenPosition>("CoinPanel")) {
        // Set before playing so it applies to this slide: in at once, out after a pause that
        // leaves the updated count readable.
        slide->tween().setDelay(bShow ? 0.0f : 1.0f);
        slide->play(bShow);
    }
    screen::setNumber(*this, "CoinCount", screen::coins(), kCountSeconds);
}

}  // namespace tovos
