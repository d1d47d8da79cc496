// The tutorial window.
//
//   access      fetch, registerOperations
//   groups      ResetFTUEStep, ShowFTUE, PushFTUEData, EndFTUE
//   pages       ShowText, NextDialog, the page highlights, the tap on the box
//   board       CheckMoveFrom, CheckMoveTo, HideHighLight
//   pointer     the swipe loop, pointing at scene objects
//   map         the map tutorials, the stage info's pointer

#include "screens/UIFTUE.h"

#include <array>
#include <utility>

#include "app/ScreenOperations.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "platform/scene/Search.h"
#include "platform/tween/TransformTweens.h"
#include "platform/widgets/BoxCollider.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "runtime/Timer.h"
#include "screens/ScreenContext.h"
#include "ui/QuillTypewriterEffect.h"
#include "ui/UIEffectPlayer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

using frame::hideWindow;
using frame::isOpen;
using frame::showWindow;

namespace {

constexpr std::string_view kNone = "None";
// The slots are the children "Picture1" to "Picture9"; page.picturePos counts from 1 as well.
constexpr int kPictureSlots = 9;

// Where the speech box, its text and its "Click" label stand for each dialogPos; the box's
// size, the text's wrap and the head's place follow its picture.
struct BoxPlacement {
    std::string_view sprite;
    platform::Vec3 box;
    platform::Vec3 text;
    platform::Vec3 clickLabel;
    bool leftHead;
    platform::Vec2 boxSize;
    float textWidth;
    platform::Vec3 head;
};
// Indexed by a page's dialogPos. Rows 0 and 2 share all their measures except the head, which
// stands at x -150 on the left or 150 on the right; row 1 puts the box at y -317 instead of 306
// and makes it 360 wide instead of 420.
constexpr std::array<BoxPlacement, 3> kBoxPlacements = {{
    {"TextBox",
     {8, 306, -1},
     {-177, 147, 1},
     {178, -76, 1},
     true,
     {420, 300},
     354,
     {-150, -200, 0}},
    {"TextBox3",
     {72, -317, -1},
     {-147, 135, 1},
     {174, -133, 1},
     true,
     {360, 300},
     300,
     {-260, 40, 0}},
    {"TextBoxMir",
     {8, 306, -1},
     {-177, 147, 1},
     {178, -76, 1},
     false,
     {420, 300},
     354,
     {150, -200, 0}},
}};

// The box takes a tap anywhere while it talks, and leaves the board free when a move is due.
constexpr platform::Vec2 kTalkingTouchArea{2048, 2048};
constexpr platform::Vec2 kMoveTouchArea{300, 200};

// The pointer's fingertip sits this far from the cell centre it points at.
constexpr platform::Vec2 kPointerOffset{-20, -50};
// Where the pointer stands in the frame of a scene object it points at.
constexpr platform::Vec3 kObjectPointerOffset{-16, 75, 0};
// In the play button's own space: the pointer is made a child of the button before this is
// applied.
constexpr platform::Vec3 kStageInfoPointerOffset{-26, 48, 0};

// The in-game windows closed when a page shows: help, hearts and booster prompts, each as its
// cancel would close it.
struct Closing {
    std::string_view window;
    std::string_view operation;
};
constexpr std::array<Closing, 5> kClosedByPage = {{
    {"UIHowToPlay", "OnClose"},
    {"UINoMoreHearts", "Close"},
    {"UIPurchaseNoTarget", "OnCancelClicked"},
    {"UIPurchaseTarget", "OnCancelClicked"},
    {"UIPurchaseNotEnoughMoney", "OnCloseBtn"},
}};
// Hidden when a page shows outside the map tutorial, and shown again by OnHide while in the game.
constexpr std::array<std::string_view, 3> kPlayWindows = {"UIGameHead1", "UIGameBottom1",
                                                          "UIMainMenu"};

// Splits at each '@' and keeps empty pieces: "A@B" gives "A" and "B", and an empty text gives one
// empty key, so the result has at least one entry. For the last piece `at` is npos, and npos -
// start is longer than what remains, which substr cuts to the rest of the text.
std::vector<std::string> splitKeys(std::string_view dialog) {
    std::vector<std::string> keys;
    size_t start = 0;
    while (true) {
        const size_t at = dialog.find('@', start);
        keys.emplace_back(dialog.substr(start, at - start));
        if (at == std::string_view::npos) {
            return keys;
        }
        start = at + 1;
    }
}

// Both cells are set unavailable, so pageNeedsMove is false for a map page and a tap leads on from
// it.
FTUEData mapPage(std::string key, std::string pointTo = "") {
    FTUEData page;
    page.headImage = "Revoride";
    page.dialog = std::move(key);
    page.pic = std::string(kNone);
    page.from = Position::UnAvailablePos;
    page.to = Position::UnAvailablePos;
    page.pointToObject = std::move(pointTo);
    return page;
}

GameLogic* board() {
    return screen::app().board();
}

}  // namespace

// ---------------------------------------------------------------- access

UIFTUE* UIFTUE::fetch() {
    UIWindowManager* windows = UIWindowManager::Singleton();
    if (windows == nullptr) {
        return nullptr;
    }
    WindowHandle<UIFTUE> window = windows->GetUIWindow<UIFTUE>();
    if (!window) {
        window = windows->CreateWindow<UIFTUE>(Anchor::Center);
    }
    return window.get();
}

// Entries that start something (show, the two map tutorials, the stage info's pointer) go through
// fetch and may create the window. The others go through `existing`, so a query, a reset or an end
// never creates a window just to find nothing to do.
void UIFTUE::registerOperations(ScreenOperations& screens) {
    ScreenOperations::TutorialOperations& tutorial = screens.Tutorial;
    tutorial.show = [](int32_t trigger, const std::vector<FTUEData>& pages) {
        UIFTUE* window = fetch();
        return window != nullptr && window->ShowFTUE(trigger, &pages);
    };
    const auto existing = [] {
        UIWindowManager* windows = UIWindowManager::Singleton();
        return windows != nullptr ? windows->GetUIWindow<UIFTUE>().get() : nullptr;
    };
    // Without a window there is no open move, so both move checks answer false.
    tutorial.checkMoveFrom = [existing](Position cell) {
        const UIFTUE* window = existing();
        return window != nullptr && window->CheckMoveFrom(cell);
    };
    tutorial.checkMoveTo = [existing](Position cell) {
        const UIFTUE* window = existing();
        return window != nullptr && window->CheckMoveTo(cell);
    };
    tutorial.hideHighlight = [existing] {
        if (UIFTUE* window = existing()) {
            window->HideHighLight();
        }
    };
    // Unlike the "EndFTUE" operation below, this does not ask whether the window is visible.
    tutorial.endStep = [existing] {
        if (UIFTUE* window = existing()) {
            window->EndFTUE();
        }
    };
    screens.Set(kWindowName, "ResetFTUEStep", [existing] {
        if (UIFTUE* window = existing()) {
            window->ResetFTUEStep();
        }
    });
    // The stage end screen and the quit end a tutorial only when one is up.
    screens.Set(kWindowName, "EndFTUE", [existing] {
        UIFTUE* window = existing();
        if (window != nullptr && window->Visible()) {
            window->EndFTUE();
        }
    });
    screens.Set(kWindowName, "StartMapTutorial1", [] {
        if (UIFTUE* window = fetch()) {
            window->startMapTutorial(1);
        }
    });
    screens.Set(kWindowName, "StartMapTutorial2", [] {
        if (UIFTUE* window = fetch()) {
            window->startMapTutorial(2);
        }
    });
    screens.Set(kWindowName, "PointAtStageInfoPlay", [] {
        if (UIFTUE* window = fetch()) {
            window->pointAtStageInfoPlay();
        }
    });
    screens.Set(kWindowName, "HideStageInfoPointer", [existing] {
        if (UIFTUE* window = existing()) {
            window->hideStageInfoPointer();
        }
    });
}

// Resolves the handles that the other methods use. The pointer's first parent is kept because
// pointAtStageInfoPlay moves the pointer under another window and hideStageInfoPointer needs the
// way back.
void UIFTUE::OnCreate() {
    platform::Scene& scene = *this->scene();
    m_board = platform::findChild(scene, mUIObject, "DialogBoard");
    m_pointer = platform::findChild(scene, mUIObject, "FTUEPointer");
    if (const platform::SceneObject* pointer = object(m_pointer)) {
        m_pointerHome = pointer->parent();
    }
    AddChildComponentMouseClick("DialogBoard", [this] { onDialogBoardClick(); });
    setPointerShown(false, false);
}

// Looks the handle up at each use instead of keeping a pointer, so callers must test the result
// for null.
platform::SceneObject* UIFTUE::object(platform::ObjectHandle handle) const {
    return scene() != nullptr ? scene()->get(handle) : nullptr;
}

// ---------------------------------------------------------------- groups

void UIFTUE::ResetFTUEStep() {
    // With the finished step at -1, even step 0 passes the first test of ShowFTUE.
    m_curStep = -1;
    m_finishedStep = -1;
    // One stage's pages never replay in the next tutorial.
    m_ftueData.clear();
    m_FTUEIndex = 0;
    m_moveOpen = false;
}

void UIFTUE::onBoardNotice(BoardNotice notice, int /*value*/) {
    if (notice == BoardNotice::ResetTutorialStep) {
        ResetFTUEStep();
    }
}

void UIFTUE::PushFTUEData(FTUEData data) {
    m_ftueData.push_back(std::move(data));
}

// Null for an empty list or an index outside it, which the callers take as having no page.
const FTUEData* UIFTUE::currentPage() const {
    if (m_FTUEIndex < 0 || m_FTUEIndex >= static_cast<int32_t>(m_ftueData.size())) {
        return nullptr;
    }
    return &m_ftueData[static_cast<size_t>(m_FTUEIndex)];
}

// A page waits for a move only when both its cells are available; with one alone it is left by a
// tap like a page of text.
bool UIFTUE::pageNeedsMove() const {
    const FTUEData* page = currentPage();
    return page != nullptr && page->from.IsAvailable() && page->to.IsAvailable();
}

// Shows the current page of a group, and returns false when no page was shown. After step 3 is
// finished, steps up to 3 are refused and 4 is accepted. With `ftueData` the list is replaced and
// begins at its first page; without it, as onDialogBoardClick calls, the list and m_FTUEIndex
// stay, so the page that index names is shown.
bool UIFTUE::ShowFTUE(int32_t step, const std::vector<FTUEData>* ftueData) {
    if (m_finishedStep >= step) {
        return false;
    }
    if (ftueData != nullptr) {
        // Copied, so the caller's list need not live as long as the pages are being read.
        m_ftueData = *ftueData;
        m_FTUEIndex = 0;
    }
    const FTUEData* page = currentPage();
    if (page == nullptr) {
        return false;
    }
    m_curStep = step;
    m_moveOpen = false;
    // The stage info may still hold the pointer.
    hideStageInfoPointer();
    // The highlights wait until the last text of the page is typed; until then the board shows
    // nothing of the page.
    ShowText(*page, [this] { showPageHighlights(); });
    if (!m_mapTutorial) {
        hideInGameWindows();
    }
    return true;
}

void UIFTUE::hideInGameWindows() {
    ScreenOperations& screens = screen::app().screens();
    for (std::string_view name : kPlayWindows) {
        hideWindow(name);
    }
    for (const Closing& dialog : kClosedByPage) {
        // The window's own operation is tried first, and hiding it directly is only the fallback
        // for when run returns false.
        if (isOpen(dialog.window) && !screens.run(dialog.window, dialog.operation)) {
            hideWindow(dialog.window);
        }
    }
}

// Ends the whole group, whichever page is up, and marks its step finished so that ShowFTUE refuses
// it until a reset. HideHighLight has to run before m_FTUEIndex and m_mapTutorial are cleared,
// because it reads both to find the cells it must put out.
void UIFTUE::EndFTUE() {
    m_finishedStep = m_curStep;
    setPointerShown(false, false);
    HideHighLight();
    m_FTUEIndex = 0;
    m_moveOpen = false;
    m_bLock = true;
    // A text still being typed or a box still hiding would otherwise go on with the ended group.
    ++m_typing;
    // Remembered because the flag is cleared before the branch below needs it.
    const bool map = m_mapTutorial;
    m_mapTutorial = false;
    HideWindow();
    if (map) {
        screen::vars().InMapFTUE = false;
    } else if (GameLogic* logic = board()) {
        // At once, not when the hide ends: the cascade and the stage test go on meanwhile.
        logic->EndFTUE();
    }
}

void UIFTUE::OnHide() {
    ScreenWindow::OnHide();
    // EndFTUE has already cleared m_mapTutorial by the time it hides the window, so after a map
    // tutorial it is the inGame test that decides.
    if (!m_mapTutorial && screen::inGame()) {
        for (std::string_view name : kPlayWindows) {
            showWindow(name);
        }
    }
}

// ---------------------------------------------------------------- pages

void UIFTUE::ShowText(const FTUEData& page, std::function<void()> func) {
    ShowWindow();
    showPicture(page);
    placeBox(page);
    // One page can hold several texts: "A@B" is typed as the text of A and, after a tap, as that
    // of B. The list and index must be set before NextDialog, which reads them.
    m_dialogContents = splitKeys(page.dialog);
    m_curDialogIndex = 0;
    m_bLock = true;
    screen::setActive(*this, "ClickLabel", false);
    m_afterDialogFunc = std::move(func);
    NextDialog();
}

void UIFTUE::showPicture(const FTUEData& page) {
    const bool shown = page.pic != kNone && !page.pic.empty();
    // Goes through all the slots, not just the wanted one, so that the picture of the page before
    // is switched off. A picturePos outside 1 to 9 shows none.
    for (int slot = 1; slot <= kPictureSlots; ++slot) {
        const std::string name = "Picture" + std::to_string(slot);
        const bool here = shown && slot == page.picturePos;
        screen::setActive(*this, name, here);
        if (here) {
            screen::setSprite(*this, name, page.pic);
        }
    }
}

// Applies row dialogPos of kBoxPlacements, then shows the head on that row's side and hides the
// other. For dialogPos 1 the box becomes "TextBox3" at 360 by 300, the text wraps at 300 and
// "LeftHead" moves to (-260, 40).
void UIFTUE::placeBox(const FTUEData& page) {
    bool leftHead = false;
    if (page.dialogPos >= 0 && page.dialogPos < static_cast<int32_t>(kBoxPlacements.size())) {
        const BoxPlacement& place = kBoxPlacements[static_cast<size_t>(page.dialogPos)];
        screen::setSprite(*this, "DialogBoard", std::string(place.sprite));
        if (platform::SceneObject* box = object(m_board)) {
            box->setLocalPosition(place.box);
        }
        if (auto* picture = GetChildComponent<platform::Sprite>("DialogBoard")) {
            picture->setSize(place.boxSize);
        }
        if (auto* text = GetChildComponent<platform::Label>("DialogText")) {
            text->setWrapWidth(place.textWidth);
            text->setSize({place.textWidth, text->height()});
        }
        if (platform::SceneObject* head = object(platform::findChild(
                *scene(), mUIObject, place.leftHead ? "LeftHead" : "RightHead"))) {
            head->setLocalPosition(place.head);
        }
        for (const auto& [name, at] :
             {std::pair{"DialogText", place.text}, std::pair{"ClickLabel", place.clickLabel}}) {
            if (platform::SceneObject* part =
                    object(platform::findChild(*scene(), mUIObject, name))) {
                part->setLocalPosition(at);
            }
        }
        leftHead = place.leftHead;
    }
    // Other values leave the box as it was, with the head on the right.
    const bool shown = page.headImage != kNone && !page.headImage.empty();
    const std::string_view speaking = leftHead ? "LeftHead" : "RightHead";
    screen::setActive(*this, leftHead ? "RightHead" : "LeftHead", false);
    screen::setActive(*this, speaking, shown);
    if (shown) {
        screen::setSprite(*this, speaking, page.headImage);
    }
}

void UIFTUE::setBoxTouchArea(float width, float height) {
    if (auto* box = GetChildComponent<platform::BoxCollider>("DialogBoard")) {
        box->setSize({width, height});
    }
}

// Types the text at m_curDialogIndex with taps locked and the wide touch area in place. The index
// is not raised here but in onTextTyped, which also releases the lock.
void UIFTUE::NextDialog() {
    m_bLock = true;
    setBoxTouchArea(kTalkingTouchArea.x, kTalkingTouchArea.y);
    if (auto* effect = GetChildComponent<UIEffectPlayer>("DialogBoard")) {
        effect->ShowEffect();
    }
    screen::setActive(*this, "ClickLabel", false);
    const size_t index = static_cast<size_t>(m_curDialogIndex);
    // An index past the end types an empty text instead of reading outside the list.
    const std::string text =
        index < m_dialogContents.size() ? screen::text(m_dialogContents[index]) : std::string();
    // Each typing gets its own number, so a late callback from an earlier text is ignored and
    // cannot raise the index twice.
    const uint32_t typing = ++m_typing;
    auto* typewriter = GetChildComponent<QuillTypewriterEffect>("DialogText");
    // Without a typewriter onTextTyped is called directly; otherwise the box would stay locked.
    if (typewriter == nullptr) {
        screen::setLabel(*this, "DialogText", text);
        onTextTyped();
        return;
    }
    typewriter->Play(text, [this, typing] {
        if (typing == m_typing) {
            onTextTyped();
        }
    });
}

// Unlocks the box and moves the index past the text just typed; after the last text it opens the
// move or leaves the page to a tap. With two texts, the first call finds 0 + 1 < 2 and waits for a
// tap, and the second finds 1 + 1 >= 2 and goes on to the page's callback.
void UIFTUE::onTextTyped() {
    m_bLock = false;
    screen::setActive(*this, "ClickLabel", true);
    // Taken before the index is raised, because the question is about the text just typed.
    const bool last = m_curDialogIndex + 1 >= static_cast<int32_t>(m_dialogContents.size());
    ++m_curDialogIndex;
    if (!last) {
        screen::setLabel(*this, "ClickLabel", screen::text("Click"));
        return;
    }
    if (pageNeedsMove()) {
        screen::setLabel(*this, "ClickLabel", screen::text("MoveBlock"));
        setBoxTouchArea(kMoveTouchArea.x, kMoveTouchArea.y);
        // From here CheckMoveFrom and CheckMoveTo answer true for the page's two cells; while the
        // text was being typed they refused every cell.
        m_moveOpen = true;
        m_pointerSwipes = true;
        setPointerShown(true, false);
        m_pointerStartTime = Timer::millisecondNow();
    } else {
        screen::setLabel(*this, "ClickLabel", screen::text("Click"));
        setPointerShown(false, false);
    }
    if (m_afterDialogFunc) {
        // A copy: the callback may start the next page.
        const std::function<void()> after = m_afterDialogFunc;
        after();
    }
}

// Run by onTextTyped through m_afterDialogFunc once the page's texts are done. In the map tutorial
// `logic` stays null, so the cells are skipped and only the pointer is handled.
void UIFTUE::showPageHighlights() {
    const FTUEData* page = currentPage();
    if (page == nullptr) {
        return;
    }
    GameLogic* logic = m_mapTutorial ? nullptr : board();
    if (logic != nullptr) {
        if (pageNeedsMove()) {
            // Taps on the box wait for the move.
            m_bLock = true;
            m_pointerSwipes = true;
            setPointerShown(true, false);
            m_pointerStartTime = Timer::millisecondNow();
            // The last two arguments stand for background and block, as in the call below, so the
            // source cell lights its block alone.
            logic->SetHighLight(true, page->from, false, true);
        }
        for (Position cell : page->highLightPosList) {
            logic->SetHighLight(true, cell, page->bHighLightBackground, page->bHighLightBlock);
        }
    }
    // A named object wins over the swipe between the cells, because pointAtObject turns
    // m_pointerSwipes off.
    if (!page->pointToObject.empty()) {
        pointAtObject(page->pointToObject);
    } else if (!pageNeedsMove()) {
        setPointerShown(false, false);
    }
}

// Puts the box's hide effect between two texts or two pages. Without an effect player `then` runs
// at once, so the tutorial still moves on.
void UIFTUE::hideBoxThen(std::function<void()> then) {
    auto* effect = GetChildComponent<UIEffectPlayer>("DialogBoard");
    if (effect == nullptr) {
        then();
        return;
    }
    const uint32_t typing = m_typing;
    effect->HideEffect([this, typing, then = std::move(then)] {
        // A group ended or replaced meanwhile takes the page with it.
        if (typing == m_typing && Visible()) {
            then();
        }
    });
}

// A tap types the page's next text, opens the next page or, on the last page, ends the group.
// m_curDialogIndex is already past the typed text: on a page of two texts it is 1 after the first,
// so a tap types the second, and at 2 the page is done.
void UIFTUE::onDialogBoardClick() {
    if (m_bLock || state() == UIWindowStateEnum::PlayingHideEffect) {
        return;
    }
    // Locked at once: a quick second tap never skips a text or a page.
    m_bLock = true;
    screen::playClick();
    if (m_curDialogIndex < static_cast<int32_t>(m_dialogContents.size())) {
        hideBoxThen([this] { NextDialog(); });
        return;
    }
    if (m_FTUEIndex + 1 >= static_cast<int32_t>(m_ftueData.size())) {
        EndFTUE();
        return;
    }
    // In the map tutorial too the next page follows; only the board's highlights are skipped.
    if (!m_mapTutorial) {
        HideHighLight();
    }
    // Raised only after HideHighLight, which reads the page this index names. The step stays the
    // same, and since it is not finished yet ShowFTUE does not refuse it.
    ++m_FTUEIndex;
    hideBoxThen([this] { ShowFTUE(m_curStep); });
}

// ---------------------------------------------------------------- board

bool UIFTUE::CheckMoveFrom(Position from) const {
    const FTUEData* page = currentPage();
    return m_moveOpen && page != nullptr && page->from == from;
}

bool UIFTUE::CheckMoveTo(Position to) const {
    const FTUEData* page = currentPage();
    return m_moveOpen && page != nullptr && page->to == to;
}

// Puts out what showPageHighlights lit, passing the same cells and flags, so a change to one needs
// the same change in the other. It must be called while m_FTUEIndex still names the lit page. The
// pointer is hidden in any case, even without a page or a board.
void UIFTUE::HideHighLight() {
    const FTUEData* page = currentPage();
    GameLogic* logic = board();
    if (page != nullptr && logic != nullptr && !m_mapTutorial) {
        if (page->from.IsAvailable()) {
            logic->SetHighLight(false, page->from, false, true);
        }
        for (Position cell : page->highLightPosList) {
            logic->SetHighLight(false, cell, page->bHighLightBackground, page->bHighLightBlock);
        }
    }
    setPointerShown(false, false);
}

// ---------------------------------------------------------------- pointer

void UIFTUE::setPointerShown(bool shown, bool pulsing) {
    platform::SceneObject* pointer = object(m_pointer);
    if (pointer == nullptr) {
        return;
    }
    // Hiding also stops the swipe loop, while showing leaves m_pointerSwipes for the caller to
    // set.
    if (!shown) {
        m_pointerSwipes = false;
    }
    if (auto* pulse = pointer->getComponent<platform::TweenScale>()) {
        pulse->setEnabled(pulsing);
    }
    // The pulse can be stopped at any size, so the scale is put back to 1.
    if (!pulsing) {
        pointer->setLocalScale({1, 1, 1});
    }
    // The swipe loop changes the picture and can leave the alpha at 0; both are put back so that
    // the next use starts visible.
    if (auto* sprite = pointer->getComponent<platform::Sprite>()) {
        sprite->setSpriteName("Point");
        sprite->setAlpha(1.0f);
    }
    pointer->setActive(shown);
}

void UIFTUE::pointAtObject(std::string_view objectName) {
    platform::Scene& scene = *this->scene();
    const platform::ObjectHandle target = platform::findObject(scene, objectName);
    // With no such object the pointer is hidden, as it would otherwise stay at the place of an
    // earlier page.
    if (!scene.isAlive(target) || object(m_pointer) == nullptr) {
        setPointerShown(false, false);
        return;
    }
    setPointerShown(true, true);
    // setPointerShown(true, ...) does not clear this flag, and a swipe still running would pull
    // the pointer away at the next update.
    m_pointerSwipes = false;
    const platform::Vec2 at =
        scene.worldTransform(target).apply({kObjectPointerOffset.x, kObjectPointerOffset.y});
    scene.setWorldPosition(m_pointer, {at.x, at.y, object(m_pointer)->localPosition().z});
}

// Draws one moment of the swipe: the picture, its alpha and a board point taken to world space
// through "GameArea". The board point (100, 40) becomes the local point (100, -40). The pointer's
// own z is kept, so its depth does not change.
void UIFTUE::setPointer(std::string_view sprite, float alpha, platform::Vec2 boardPoint) {
    platform::Scene& scene = *this->scene();
    const platform::ObjectHandle area = platform::findObject(scene, "GameArea");
    platform::SceneObject* pointer = object(m_pointer);
    if (pointer == nullptr || !scene.isAlive(area)) {
        return;
    }
    if (auto* image = pointer->getComponent<platform::Sprite>()) {
        image->setSpriteName(std::string(sprite));
        image->setAlpha(alpha);
    }
    // Board points grow downward; the game area's local y grows upward.
    const platform::Vec2 at = scene.worldTransform(area).apply({boardPoint.x, -boardPoint.y});
    scene.setWorldPosition(m_pointer, {at.x, at.y, pointer->localPosition().z});
}

// Derives the pointer's picture and place from the time since m_pointerStartTime alone, with no
// state of its own, so a slow or skipped frame does not make the loop drift.
void UIFTUE::updatePointer() {
    const platform::SceneObject* pointer = object(m_pointer);
    const FTUEData* page = currentPage();
    GameLogic* logic = board();
    if (!m_pointerSwipes || pointer == nullptr || !pointer->activeSelf() || page == nullptr ||
        logic == nullptr || !screen::inGame() || !pageNeedsMove()) {
        return;
    }
    const auto cellPoint = [logic](Position cell) {
        return platform::Vec2{
            static_cast<float>(logic->GetXPos(cell.x)) + kPointerOffset.x,
            static_cast<float>(logic->GetYPos(cell.x, cell.y)) + kPointerOffset.y};
    };
    const platform::Vec2 a = cellPoint(page->from);
    const platform::Vec2 b = cellPoint(page->to);
    int64_t t = (Timer::millisecondNow() - m_pointerStartTime) % kPointerLoopMs;
    // The remainder takes the sign of the time difference, so a clock that has stepped back would
    // give a negative value; adding one loop brings it back into range.
    if (t < 0) {
        t += kPointerLoopMs;
    }
    const auto ms = static_cast<float>(t);
    // The phases in milliseconds: fade in at the source until 300, rest until 500, slide until
    // 1500, rest at the target until 1700, "Point1" until 1800, fade out until 2100, then
    // invisible to the end of the loop. At 1000 the slide is halfway, (1000 - 500) / 1000 = 0.5;
    // at 1950 the alpha is 1 - 150 / 300 = 0.5.
    if (t <= 300) {
        setPointer("Point1", ms / 300.0f, a);
    } else if (t <= 500) {
        setPointer("Point", 1.0f, a);
    } else if (t <= 1500) {
        const float f = (ms - 500.0f) / 1000.0f;
        setPointer("Point", 1.0f, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
    } else if (t <= 1700) {
        setPointer("Point", 1.0f, b);
    } else if (t <= 1800) {
        setPointer("Point1", 1.0f, b);
    } else if (t <= 2100) {
        setPointer("Point1", 1.0f - (ms - 1800.0f) / 300.0f, b);
    } else {
        setPointer("Point1", 0.0f, b);
    }
    // Each step drawn asks for the next frame, which keeps the loop moving. The early return above
    // asks for none.
    screen::app().platform().scene.requestFrame();
}

void UIFTUE::OnUpdate() {
    ScreenWindow::OnUpdate();
    if (Visible()) {
        updatePointer();
    }
}

// ---------------------------------------------------------------- map

void UIFTUE::startMapTutorial(int part) {
    // The reset comes first, since a step finished earlier would make ShowFTUE(0) refuse.
    // m_mapTutorial is set before that call too, because ShowFTUE reads it to leave the in-game
    // windows alone.
    ResetFTUEStep();
    m_mapTutorial = true;
    if (part == 1) {
        PushFTUEData(mapPage("FTUEStep0"));
        // The second argument names the scene object the pointer pulses at once the text is typed.
        PushFTUEData(mapPage("FTUEStep1", "Stage1"));
        PushFTUEData(mapPage("FTUEStep2"));
    } else {
        PushFTUEData(mapPage("FTUEStep3", "Stage2"));
    }
    // With no page shown, no tap will ever reach EndFTUE, so the two flags it would clear are
    // cleared here.
    if (!ShowFTUE(0)) {
        m_mapTutorial = false;
        screen::vars().InMapFTUE = false;
    }
}

// Points at the play button only while exactly two stages are available and stage 2 is the current
// one; in any other case the pointer is left as it is.
void UIFTUE::pointAtStageInfoPlay() {
    const GlobalVars& vars = screen::vars();
    if (vars.AvailabeStageCount != 2 || vars.CurStageNum != 2) {
        return;
    }
    UIWindow* info = frame::findWindow("UIStageInfo");
    platform::Scene& scene = *this->scene();
    const platform::ObjectHandle play =
        info != nullptr ? platform::findChild(scene, info->uiObject(), "PlayBtn")
                        : platform::ObjectHandle{};
    platform::SceneObject* pointer = object(m_pointer);
    if (!scene.isAlive(play) || pointer == nullptr) {
        return;
    }
    // As a child of the button the pointer moves along with that window. It has to be taken back
    // by hideStageInfoPointer before a page uses it, which ShowFTUE does.
    scene.setParent(m_pointer, play);
    pointer->setLocalPosition(kStageInfoPointerOffset);
    pointer->setActive(false);
    setPointerShown(true, true);
}

// Does nothing while the pointer is under its own parent, so ShowFTUE can call it for each page.
void UIFTUE::hideStageInfoPointer() {
    platform::SceneObject* pointer = object(m_pointer);
    if (pointer == nullptr || pointer->parent() == m_pointerHome) {
        return;
    }
    setPointerShown(false, false);
    scene()->setParent(m_pointer, m_pointerHome);
}

}  // namespace tovos
