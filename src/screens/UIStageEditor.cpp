/*
 * Lets a designer change a running stage from a panel and write the result to a level file. The
 * painting buttons touch no cell themselves: they record a tool and its values in GlobalVars, and
 * applyEditorTap, hooked into the board while the panel is shown, uses that tool on the tapped
 * cell. Save combines three sources: the loaded record in CurStageData, the board's working copy
 * and the text in the fields. OnShow and OnUpdate hook the board and refill the fields, and OnHide
 * clears the tool and unhooks.
 */
#include "screens/UIStageEditor.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/StageBoardOptions.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "config/TovosConfig.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Search.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"
#include "platform/widgets/Toggle.h"
#include "progress/GlobalVars.h"
#include "screens/InGameControls.h"
#include "screens/ScreenContext.h"
#include "screens/StageDesign.h"
#include "ui/UIToolkits.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

// Page i belongs to tab i of the next array, so the two must keep the same order and length.
constexpr std::array<std::string_view, 4> kPages = {"ToolsPage", "GridPage", "StagePage",
                                                    "GoalsPage"};
constexpr std::array<std::string_view, 4> kPageTabs = {"ToolsTab", "GridTab", "StageTab",
                                                       "GoalsTab"};
// Counts the toggles "TargetMode0" to "TargetMode3". The number in the name is cast straight to
// GameTarget, so the layout's numbering has to follow that enum.
constexpr int kTargetCount = 4;
// Counts the buttons "ChangeSpecial0" to "ChangeSpecial6", whose number is cast to TSpecialBlock.
constexpr int kSpecialCount = 7;
// Seeds made by reSeed run from 0 to 999.
constexpr int32_t kSeedRange = 1000;

// A button and the complete set of flags it chooses. The set replaces the earlier one and is not
// added to it.
struct GridPreset {
    std::string_view button;
    GridFlags value;
};
// A flag used here needs a toggle among the kGridToggleCount ones: setGridPreset passes the value
// through the toggles, and selectGridFromToggles would drop a bit that has none.
constexpr std::array<GridPreset, 7> kGridPresets = {{
    {"GridNoneBtn", 0},
    {"GridNormalBtn", GridFlag::GenerateTovo},
    {"GridJellyBtn", GridFlag::GenerateTovo | GridFlag::Jelly},
    {"GridJelly2Btn", GridFlag::GenerateTovo | GridFlag::JellyDouble},
    {"GridStoneBtn", GridFlag::NotGenerateTovo | GridFlag::Stone},
    {"GridIronBtn", GridFlag::NotGenerateTovo | GridFlag::Iron},
    {"GridChocolateBtn", GridFlag::NotGenerateTovo | GridFlag::Chocolate},
}};

// The portal tool's tips, as the designers know them.
constexpr std::string_view kTipPickFrom = "Edit Portal: 选择Pos1";
// The tip says which end the next tap picks: Pos1 after FromTaken and Added, Pos2 after
// FromChosen, SameCell and ToTaken. The return after the switch covers a value outside the list.
std::string_view portalTip(GameLogic::PortalTap tap) {
    switch (tap) {
        case GameLogic::PortalTap::FromChosen:
            return "Edit Portal: 选择Pos2";
        case GameLogic::PortalTap::FromTaken:
            return "选择了重复的开始点, 重新选择Pos1";
        case GameLogic::PortalTap::SameCell:
            return "起始点和终点不能是同一点, 重新选择Pos2";
        case GameLogic::PortalTap::ToTaken:
            return "选择了重复的结束点, 重新选择Pos2";
        case GameLogic::PortalTap::Added:
            return "Edit Portal: 添加成功， 重新选择Pos1";
    }
    return kTipPickFrom;
}

// Names count from 1 and flag bits from 0, so toggle k stands for bit k - 1.
std::string gridToggleName(int k) {
    return "GridFlag" + std::to_string(k);
}

// The order is count, colour, special: a count of 20 with colour 3 and special 0 reads "20,3,0".
std::string collectText(const StageData& stage, size_t i) {
    return std::to_string(stage.CollectCount[i]) + "," + std::to_string(stage.CollectColors[i]) +
           "," + std::to_string(stage.CollectSpecial[i]);
}

// The editor's taps on the board: the tool in the player state, applied to the tapped cell.
// A tap on the panel is the panel's alone, even where the board lies under it.
bool applyEditorTap(Position cell, const GameLogic::TouchPoint& tap) {
    GlobalVars& vars = screen::vars();
    GameLogic* board = screen::board();
    // Without edit mode, a board and a chosen tool this is no editing tap, and false says so. Past
    // this point the answer is true, even when the tool changes nothing.
    if (!vars.EditStageMode || board == nullptr || vars.EditState == TEditState::None) {
        return false;
    }
    // The cast gives null when there is no such window or it has another type; then no part of the
    // screen counts as covered.
    const auto* editor =
        dynamic_cast<const UIStageEditor*>(frame::findWindow(UIStageEditor::kWindowName));
    if (editor != nullptr && editor->coversTap(tap.x, tap.y)) {
        return true;
    }
    const GameLogic::EditTool tool{vars.EditState, vars.EditingColor, vars.EditingSpecial,
                                   vars.EditingGrid};
    // A result, when there is one, reports a step in placing a portal. Its tip is kept in
    // GlobalVars, from where OnUpdate puts it on the label; without a result the earlier tip
    // stays.
    if (const auto tap = board->ApplyEditTool(cell, tool, vars.EditingPortal)) {
        vars.EditingPortalTip = std::string(portalTip(*tap));
    }
    return true;
}

}  // namespace

// Without a window manager nothing happens and edit mode stays as it was. A later call finds the
// existing window and only shows it.
void UIStageEditor::open() {
    UIWindowManager* windows = UIWindowManager::Singleton();
    if (windows == nullptr) {
        return;
    }
    if (!windows->GetUIWindow(kWindowName)) {
        windows->CreateWindow(kWindowName, Anchor::Right);
    }
    screen::vars().EditStageMode = true;
    frame::showWindow(kWindowName);
}

// Handlers look the board up at each click and do nothing when there is none, so the window never
// keeps a pointer to a board that may have gone.
void UIStageEditor::OnCreate() {
    AddChildComponentMouseClick("SaveBtn", [this] { Save(); });
    AddChildComponentMouseClick("RevertBtn", [this] { revert(); });
    AddChildComponentMouseClick("CloseBtn", [this] { Close(); });
    AddChildComponentMouseClick("RestartBtn", [this] { restart(); });
    AddChildComponentMouseClick("ReSeedBtn", [this] { reSeed(); });
    AddChildComponentMouseClick("ResortBtn", [] {
        if (GameLogic* board = screen::board()) {
            board->AutoResort();
        }
    });
    AddChildComponentMouseClick("HelpBtn", [] {
        if (GameLogic* board = screen::board()) {
            board->ClearHelpPoint();
            // The earlier hint is cleared first, and the animation plays only when Help reports
            // success.
            if (board->Help()) {
                board->ShowHelpAnim();
            }
        }
    });
    AddChildComponentMouseClick("FoldBtn", [this] {
        // Folding hides both parts. As coversTap skips hidden parts, board cells under them can be
        // tapped again.
        m_folded = !m_folded;
        screen::setActive(*this, "Body", !m_folded);
        screen::setActive(*this, "TitleBack", !m_folded);
    });
    for (size_t i = 0; i < kPages.size(); ++i) {
        // The index is copied into the handler, because the loop variable is gone by the time a
        // tab is clicked.
        AddChildComponentMouseClick(kPageTabs[i], [this, i] { showPage(kPages[i]); });
    }

    // Builds the click handler for one colour. The inner lambda keeps its own copy, since the
    // parameter does not outlive this call.
    const auto chooseColor = [](TBlockColor color) {
        return [color] {
            GlobalVars& vars = screen::vars();
            vars.EditState = TEditState::ChangeColor;
            vars.EditingColor = color;
        };
    };
    // The button's number is the colour's enum value, from 1 up to and including TotalColorCount.
    // The two nuts have buttons with names of their own below.
    for (int32_t c = 1; c <= GameLogic::TotalColorCount; ++c) {
        AddChildComponentMouseClick("ChangeColor" + std::to_string(c),
                                    chooseColor(static_cast<TBlockColor>(c)));
    }
    AddChildComponentMouseClick("ChangeToNut1", chooseColor(EColor_Nut1));
    AddChildComponentMouseClick("ChangeToNut2", chooseColor(EColor_Nut2));
    for (int32_t k = 0; k < kSpecialCount; ++k) {
        AddChildComponentMouseClick("ChangeSpecial" + std::to_string(k), [k] {
            GlobalVars& vars = screen::vars();
            vars.EditState = TEditState::ChangeSpecial;
            vars.EditingSpecial = static_cast<TSpecialBlock>(k);
        });
    }

    // The button and the flag toggles share one handler: the button picks the paint tool with the
    // flags already ticked, and ticking a flag picks it as well.
    AddChildComponentMouseClick("EditStageBlock", [this] { selectGridFromToggles(); });
    for (int k = 1; k <= kGridToggleCount; ++k) {
        if (auto* toggle = GetChildComponent<platform::Toggle>(gridToggleName(k))) {
            toggle->setOnChange([this](bool) { selectGridFromToggles(); });
        }
    }
    for (const GridPreset& preset : kGridPresets) {
        AddChildComponentMouseClick(preset.button,
                                    [this, value = preset.value] { setGridPreset(value); });
    }

    AddChildComponentMouseClick("EatBlock", [] { screen::vars().EditState = TEditState::Eat; });
    // Both portal buttons select the same tool and differ only in the flag the new portal carries.
    AddChildComponentMouseClick("EditPortal", [this] { selectPortalTool(Portal::kVisible); });
    AddChildComponentMouseClick("EditPortalInvisible",
                                [this] { selectPortalTool(Portal::kInvisible); });
    AddChildComponentMouseClick("ClearAllPortalBtn", [] {
        if (GameLogic* board = screen::board()) {
            board->ClearAllPortals();
        }
    });

    for (int k = 0; k < kTargetCount; ++k) {
        if (auto* toggle = GetChildComponent<platform::Toggle>("TargetMode" + std::to_string(k))) {
            toggle->setOnChange([k](bool on) {
                GameLogic* board = screen::board();
                // A notice for going off is ignored, so the target is set only by the toggle that
                // goes on.
                if (on && board != nullptr) {
                    board->EditSetTarget(static_cast<GameTarget>(k));
                }
            });
        }
    }
    if (auto* toggle = GetChildComponent<platform::Toggle>("InfoFlag")) {
        toggle->setOnChange([](bool on) { screen::vars().ShowFlagInfo = on; });
    }
    if (auto* toggle = GetChildComponent<platform::Toggle>("InfoXY")) {
        toggle->setOnChange([](bool on) { screen::vars().ShowXYInfo = on; });
    }
}

// Edit mode is set here as well as in open, because OnHide clears it and the window may be shown
// again without open.
void UIStageEditor::OnShow() {
    screen::vars().EditStageMode = true;
    hookBoardTaps();
    refreshControls();
}

void UIStageEditor::OnUpdate() {
    UIWindow::OnUpdate();
    // Without this return, a board built while the window is hidden or closing would have its taps
    // hooked again after the editor had let go of them.
    if (state() == UIWindowStateEnum::Hide || state() == UIWindowStateEnum::PlayingHideEffect) {
        return;
    }
    const GlobalVars& vars = screen::vars();
    setLabelText("EditPortalTip",
                 vars.EditState == TEditState::EditPortal ? vars.EditingPortalTip : "");
    // A new board (restart, the next stage, a retry) gets its own numbers in the fields, so a
    // save never writes it under the stage shown before.
    GameLogic* board = screen::board();
    // Runs once for each build, because refreshControls stores the count: with 4 shown and the
    // board at 5, the fields are filled, 5 is stored, and the next update passes by. Text typed
    // but not saved is replaced at that point.
    if (board != nullptr && board->State().m_buildCount != m_shownBuild) {
        hookBoardTaps();
        refreshControls();
    }
}

bool UIStageEditor::coversTap(float x, float y) const {
    platform::Scene* scene = this->scene();
    TovosApplication& app = screen::app();
    // The height is the divisor below, so zero or less has to leave here.
    if (scene == nullptr || app.Height() <= 0) {
        return false;
    }
    // The toolkit measures screen pixels from the top edge; taps come from the bottom edge.
    const float screenHeight = static_cast<float>(app.platform().host.screenSize().height);
    // Pixels in one layout unit. With a screen 1440 pixels high and a height of 720 units it is 2,
    // so a box of 100 by 40 units covers 200 by 80 pixels, and a tap 1400 from the bottom lies 40
    // from the top.
    const float perUnit = screenHeight / static_cast<float>(app.Height());
    const platform::Vec2 point{x, screenHeight - y};
    // The two buttons are listed besides the backgrounds, so they keep their own taps while
    // folding has hidden TitleBack.
    for (std::string_view part : {"TitleBack", "Back", "FoldBtn", "CloseBtn"}) {
        const platform::ObjectHandle handle = platform::findChild(*scene, uiObject(), part);
        const platform::SceneObject* object = scene->get(handle);
        const auto* box =
            object != nullptr ? object->getComponent<platform::BoxCollider>() : nullptr;
        // box is also null when the object was not found, so the object is used only once it is
        // known to exist.
        if (box == nullptr || !object->activeInHierarchy()) {
            continue;
        }
        const platform::Vec2 centre = UIToolkits::GetUIObjectScreenPos(*scene, handle);
        const platform::Vec2 half{box->size().x * perUnit / 2, box->size().y * perUnit / 2};
        // The area is given by its corner and full size, hence the centre less half the size on
        // each axis.
        const platform::Rect area{centre.x - half.x, centre.y - half.y, half.x * 2, half.y * 2};
        if (area.contains(point)) {
            return true;
        }
    }
    return false;
}

void UIStageEditor::Close() {
    HideWindow();
}

// The tool state is cleared even when there is no board; the tap handler is removed only where
// there is one. applyEditorTap refuses taps on either cleared value.
void UIStageEditor::OnHide() {
    GlobalVars& vars = screen::vars();
    vars.EditState = TEditState::None;
    vars.EditStageMode = false;
    if (GameLogic* board = screen::board()) {
        board->SetEditorTap(nullptr);
    }
}

// The handler is set on the board at hand, so a board made later needs another call.
void UIStageEditor::hookBoardTaps() {
    if (GameLogic* board = screen::board()) {
        board->SetEditorTap(applyEditorTap);
    }
}

// Numbers come from the loaded record, but target and seed come from the working copy: the target
// toggles and reSeed act on the board. Without a board, both come from the loaded record.
void UIStageEditor::refreshControls() {
    const GlobalVars& vars = screen::vars();
    const StageData& loaded = vars.CurStageData;
    GameLogic* board = screen::board();
    if (board != nullptr) {
        // Marks this build as shown, so OnUpdate does not refill the fields while the designer is
        // typing.
        m_shownBuild = board->State().m_buildCount;
    }
    setInput("LevelInput", std::to_string(vars.CurStageNum));
    // Limits and goals of the stage as loaded: the working copy counts moves and goals down
    // as the stage is played, and saving those would shrink the stage with every save.
    const std::pair<std::string_view, int32_t> numbers[] = {
        {"StepLimit", loaded.StepLimit},
        {"TimeLimit", loaded.TimeLimit},
        {"ColorCount", loaded.ColorCount},
        {"Star1", loaded.StarScore[0]},
        {"Star2", loaded.StarScore[1]},
        {"Star3", loaded.StarScore[2]},
        {"Nut1", loaded.Nut1Count},
        {"Nut2", loaded.Nut2Count},
        {"NutInitCount", loaded.NutInitCount},
        {"NutMaxCount", loaded.NutMaxCount},
        {"NutMinCount", loaded.NutMinCount},
        {"NutStep", loaded.NutStep},
        {"PlusInitCount", loaded.PlusInitCount},
        {"PlusMaxCount", loaded.PlusMaxCount},
        {"PlusStepMin", loaded.PlusStepMin},
        {"PlusStepMax", loaded.PlusStepMax},
        {"PlusStartTime", loaded.PlusStartTime},
    };
    for (const auto& [name, value] : numbers) {
        setInput(name, std::to_string(value));
    }
    for (size_t i = 0; i < 3; ++i) {
        setInput("Collects" + std::to_string(i) + "Input", collectText(loaded, i));
    }
    const StageData& playing = board != nullptr ? board->State().PlayingStageData : loaded;
    for (int k = 0; k < kTargetCount; ++k) {
        if (auto* toggle = GetChildComponent<platform::Toggle>("TargetMode" + std::to_string(k))) {
            // An ordinary change would send a notice and call EditSetTarget merely for showing the
            // target.
            toggle->setValueWithoutNotice(static_cast<int>(playing.Target) == k);
        }
    }
    setLabelText("SeedLabel", std::to_string(playing.Seed));
}

// The current stage and its record change only after the file is written. A field that cannot be
// read, a failed write and saving being off each set the status line and return first.
void UIStageEditor::Save() {
    GlobalVars& vars = screen::vars();
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    const InputText input = [this](std::string_view name) { return inputText(name); };
    // The target has no text field; it is taken from the board, where its toggles put it.
    Result<DesignInputs> inputs =
        parseDesignInputs(input, board->State().PlayingStageData.Target, vars.TotalStageCount);
    if (!inputs) {
        setStatus(screen::text("Editor_SaveRefused") + " " + inputs.error().message);
        return;
    }
    const int32_t stageNumber = inputs.value().stageNumber;
    const StageData design =
        designedStage(vars.CurStageData, board->State().PlayingStageData, inputs.value());
    platform::TextAssetSource& assets = screen::app().platform().textAssets;
    Result<bool> written = saveDesignedStage(design, stageNumber, assets);
    if (!written) {
        logError("Level " + std::to_string(stageNumber) + " not saved: " + written.error().message);
        setStatus(screen::text("Editor_SaveRefused") + " " + written.error().message);
        return;
    }
    // The test above looks at the Result itself, this one at the bool inside it: false means that
    // no error occurred but saving is off.
    if (!written.value()) {
        setStatus(screen::text("Editor_SavingOff"));
        return;
    }
    // The number in the field decides where the design goes: with stage 5 on the board and 12
    // typed, level 12 is written and becomes the current stage.
    vars.CurStageNum = stageNumber;
    screen::app().config().SetStageType(stageNumber, design.getStageType());
    // The record of the stage becomes the file just written; the packaged one is older.
    if (Status reloaded = vars.CurStageData.LoadStageData(stageNumber, assets); !reloaded) {
        logError(reloaded.error().message);
    }
    refreshControls();
    setStatus(screen::text("Editor_Saved") + " " + std::to_string(stageNumber));
}

// The level is loaded into a separate StageData, so a refused number or a failed load leaves both
// the design and the board as they were.
void UIStageEditor::revert() {
    GlobalVars& vars = screen::vars();
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    const InputText input = [this](std::string_view name) { return inputText(name); };
    Result<int32_t> stageNumber = parseStageNumber(input, vars.TotalStageCount);
    if (!stageNumber) {
        setStatus(screen::text("Editor_RevertRefused") + " " + stageNumber.error().message);
        return;
    }
    StageData fresh = StageData::CreateStageData();
    const Status loaded =
        fresh.LoadStageData(stageNumber.value(), screen::app().platform().textAssets);
    if (!loaded) {
        setStatus(screen::text("Editor_RevertRefused") + " " + loaded.error().message);
        return;
    }
    // The design goes back to the file too, so the next save does not bring the edits back.
    vars.CurStageData.GridData = fresh.GridData;
    // The counts depend on the grid, so they are taken again once the new grid is in place.
    vars.CurStageData.recountObstacles();
    // Comes last because it gives fresh away; the grid needed for the record was copied above.
    board->RevertStage(std::move(fresh));
    setStatus(screen::text("Editor_Reverted") + " " + std::to_string(stageNumber.value()));
}

// The old logic is cleared before the new one is built. If building fails, the reason goes to the
// status line and neither the start effect nor the refresh follows.
void UIStageEditor::restart() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    board->ClearLogic(false);
    if (Status built = board->InitLogic(-1); !built) {
        setStatus(built.error().message);
        return;
    }
    board->PlayStartEffect();
    refreshControls();
}

// Goes through a full Init with fresh options and a chosen seed, where restart only builds the
// logic again.
void UIStageEditor::reSeed() {
    GameLogic* board = screen::board();
    if (board == nullptr) {
        return;
    }
    const double seconds = screen::app().platform().host.realTimeSinceStartup();
    // Uses the milliseconds since startup, cut to the seed range: 12.3456 seconds gives 12345 and
    // then 345. The remainder is taken as a double, so a long run cannot overflow the integer.
    const auto seed = static_cast<int32_t>(
        std::fmod(std::trunc(std::max(seconds, 0.0) * 1000.0), static_cast<double>(kSeedRange)));
    board->ClearGame();
    const BoardOptions options = stageBoardOptions(screen::vars());
    if (Status built = board->Init(options, seed); !built) {
        setStatus(built.error().message);
        return;
    }
    board->PlayStartEffect();
    refreshControls();
}

// Sets all pages in one pass, so the named one is the only one left active. A name outside kPages
// would hide them all.
void UIStageEditor::showPage(std::string_view page) {
    for (std::string_view each : kPages) {
        screen::setActive(*this, each, each == page);
    }
}

// Builds the mask from the toggles: with 1 and 3 ticked it is binary 101, or 5. A missing toggle
// counts as off. The paint tool is selected even when the mask is 0.
void UIStageEditor::selectGridFromToggles() {
    GridFlags value = 0;
    for (int k = 1; k <= kGridToggleCount; ++k) {
        const auto* toggle = GetChildComponent<platform::Toggle>(gridToggleName(k));
        if (toggle != nullptr && toggle->value()) {
            value |= GridFlags{1} << (k - 1);
        }
    }
    GlobalVars& vars = screen::vars();
    vars.EditState = TEditState::EditStageGrid;
    vars.EditingGrid = value;
}

// While the loop runs, each notice rebuilds EditingGrid from toggles that are partly old and
// partly new. Going from 1 to 6, toggle 1 goes off and gives 0, toggle 2 gives 2, and toggle 3
// gives 6, so the preset stands after the last change.
void UIStageEditor::setGridPreset(GridFlags value) {
    screen::vars().EditingGrid = value;
    // Each toggle that changes sends its notice, which selects the paint tool.
    for (int k = 1; k <= kGridToggleCount; ++k) {
        if (auto* toggle = GetChildComponent<platform::Toggle>(gridToggleName(k))) {
            toggle->setValue((value & (GridFlags{1} << (k - 1))) != 0);
        }
    }
}

// Starts with a new Portal that has only its flag set, so a start point picked earlier is
// forgotten and the tip asks for Pos1 again.
void UIStageEditor::selectPortalTool(int32_t flag) {
    GlobalVars& vars = screen::vars();
    vars.EditState = TEditState::EditPortal;
    vars.EditingPortal = Portal{.flag = flag};
    vars.EditingPortalTip = std::string(kTipPickFrom);
}

// The log line comes before the move, which leaves the parameter without its text; the label is
// then given a copy of m_status.
void UIStageEditor::setStatus(std::string text) {
    logInfo("Stage editor: " + text);
    m_status = std::move(text);
    setLabelText("StatusLabel", m_status);
}

// A field missing from the layout reads as empty text, the same as one left blank.
std::string UIStageEditor::inputText(std::string_view name) const {
    const auto* input = GetChildComponent<platform::TextInput>(name);
    return input != nullptr ? input->value() : std::string();
}

void UIStageEditor::setInput(std::string_view name, std::string text) {
    if (auto* input = GetChildComponent<platform::TextInput>(name)) {
        input->setValue(std::move(text));
    }
}

// Text that has not changed is not set again, because OnUpdate calls this on every pass while the
// window is shown.
void UIStageEditor::setLabelText(std::string_view name, std::string text) {
    if (auto* label = GetChildComponent<platform::Label>(name)) {
        if (label->text() != text) {
            label->setText(std::move(text));
        }
    }
}

}  // namespace tovos
