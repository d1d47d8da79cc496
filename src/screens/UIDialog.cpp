/*
 * Plays a stage's story: a trigger looks up the dialogue group for a stage and moment, and each
 * line is laid out, typed and then left by a tap until the group runs out. m_group names the
 * running group, or is -1 when none runs, and m_bLock refuses taps while a line is typed or the
 * box animates. m_typing counts the typings; callbacks compare it with the number they captured,
 * so one from an earlier line does nothing. EndDialog hides the window and then runs the callback
 * kept by TriggerDialog.
 */
#include "screens/UIDialog.h"

#include <string>
#include <utility>

#include "app/ScreenOperations.h"
#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "platform/core/Log.h"
#include "platform/widgets/Sprite.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"
#include "ui/QuillTypewriterEffect.h"
#include "ui/UIEffectPlayer.h"
#include "ui/UIWindowManager.h"

namespace tovos {

namespace {

constexpr std::string_view kNone = "None";

std::string_view finishedKey(DialogTriggerPos pos) {
    return pos == DialogTriggerPos::StageStart ? "StageStartDialogFinished"
                                               : "StageEndDialogFinished";
}

// An empty name and "None" both mean that there is no picture.
bool named(std::string_view sprite) {
    return !sprite.empty() && sprite != kNone;
}

}  // namespace

UIDialog* UIDialog::fetch() {
    UIWindowManager* windows = UIWindowManager::Singleton();
    if (windows == nullptr) {
        return nullptr;
    }
    WindowHandle<UIDialog> window = windows->GetUIWindow<UIDialog>();
    if (!window) {
        window = windows->CreateWindow<UIDialog>(Anchor::Bottom);
    }
    return window.get();
}

void UIDialog::registerOperations(ScreenOperations& screens) {
    screens.TriggerDialog = [](int stage, int trigger, std::function<void()> ended) {
        UIDialog* window = fetch();
        // Whoever asked is waiting for `ended`, so it is called here when no story can be told.
        // Only 0 and 1 go on to the cast below.
        if (window == nullptr || (trigger != 0 && trigger != 1)) {
            ended();
            return;
        }
        window->TriggerDialog(stage, static_cast<DialogTriggerPos>(trigger), std::move(ended));
    };
    screens.Set(kWindowName, "EndDialog", [] {
        if (UIDialog* window = fetch()) {
            window->EndDialog();
        }
    });
}

void UIDialog::OnCreate() {
    loadTables();
    AddChildComponentMouseClick("DialogBoard", [this] { onBoxClick(); });
    AddChildComponentMouseClick("SkipBtn", [this] {
        screen::playClick();
        EndDialog();
    });
}

void UIDialog::loadTables() {
    const platform::TextAssetSource& texts = screen::app().platform().textAssets;
    // A broken table costs its stories, never the stage: it is logged once, here.
    const std::string events = texts.loadText(kEventFile).value_or("");
    // A file that cannot be loaded goes through the reader as empty text. On an error the table
    // keeps its empty state, so TriggerDialog finds nothing in it.
    if (Result<DialogEventTable> read = readDialogEventText(kEventFile, events); read) {
        m_events = std::move(read).value();
    } else {
        logError(read.error().message + " (no story is told)");
    }
    const std::string lines = texts.loadText(kDialogFile).value_or("");
    if (Result<DialogGroupTable> read = readDialogText(kDialogFile, lines); read) {
        m_groups = std::move(read).value();
    } else {
        logError(read.error().message + " (no story is told)");
    }
}

bool UIDialog::TriggerDialog(int32_t stageNum, DialogTriggerPos pos, std::function<void()> func) {
    // Stage and moment give an event, and the event gives a group number; a miss in either lookup
    // ends as m_groups.end().
    const auto event = m_events.find({stageNum, pos});
    const auto group =
        event != m_events.end() ? m_groups.find(event->second.dialogGroupNum) : m_groups.end();
    GlobalVars& vars = screen::vars();
    // A story already told, or one whose lines are missing, is no story: play goes on at once.
    if (group == m_groups.end() || group->second.empty() || m_group >= 0 ||
        vars.getPlayerData(finishedKey(pos)) >= stageNum) {
        // A story asked for while another is running also ends up here: it is not queued, and its
        // callback runs at once.
        if (func) {
            func();
        }
        return false;
    }
    // The key holds the last stage told, so after the start story of stage 5 the start stories of
    // stages 1 to 5 count as told. It is written before the first line shows, so a skipped story
    // does not come back.
    vars.setPlayerData(finishedKey(pos), stageNum);
    screen::setActive(*this, "BackPic", false);
    m_group = group->first;
    m_line = 0;
    m_closing = false;
    m_onClose = std::move(func);
    ShowWindow();
    showLine();
    return true;
}

void UIDialog::showLine() {
    const auto group = m_groups.find(m_group);
    if (group == m_groups.end() || m_line >= group->second.size()) {
        return;
    }
    const DialogData& line = group->second[m_line];
    screen::setActive(*this, "ItemBoard", named(line.itemSprite));
    if (named(line.itemSprite)) {
        screen::setSprite(*this, "ItemSprite", line.itemSprite);
    }
    const bool noHeads = !named(line.headLeft) && !named(line.headRight);
    // Without a head on either side the box is "TextBox2"; otherwise its picture follows the side
    // that speaks.
    screen::setSprite(*this, "DialogBoard",
                      noHeads               ? "TextBox2"
                      : line.activeLeftHead ? "TextBox"
                                            : "TextBoxMir");
    showHead("LeftHead", line.headLeft, line.activeLeftHead);
    showHead("RightHead", line.headRight, !line.activeLeftHead);
    screen::setActive(*this, "ClickSprite", false);
    m_bLock = true;
    if (auto* effect = GetChildComponent<UIEffectPlayer>("DialogBoard")) {
        effect->ShowEffect();
    }
    // A shipped story's text is a key of the language files; any other text shows as it stands.
    const std::string text = screen::text(line.content);
    // Raised before Play, so that a late callback from the line before no longer matches.
    const uint32_t typing = ++m_typing;
    auto* typewriter = GetChildComponent<QuillTypewriterEffect>("DialogText");
    // Without a typewriter the text is set whole and counts as typed, since otherwise the lock
    // would never be released.
    if (typewriter == nullptr) {
        screen::setLabel(*this, "DialogText", text);
        onLineTyped();
        return;
    }
    typewriter->Play(text, [this, typing] {
        if (typing == m_typing) {
            onLineTyped();
        }
    });
}

void UIDialog::showHead(std::string_view name, std::string_view sprite, bool speaking) {
    screen::setActive(*this, name, named(sprite));
    if (!named(sprite)) {
        return;
    }
    screen::setSprite(*this, name, std::string(sprite));
    if (auto* head = GetChildComponent<platform::Sprite>(name)) {
        const float shade = speaking ? 1.0f : kGreyHead;
        head->setColor({shade, shade, shade, 1.0f});
    }
}

void UIDialog::onLineTyped() {
    m_bLock = false;
    screen::setActive(*this, "ClickSprite", true);
}

void UIDialog::onBoxClick() {
    if (m_bLock || m_group < 0 || m_closing) {
        return;
    }
    // Locked at once: a quick second tap never skips a line.
    m_bLock = true;
    screen::playClick();
    const auto group = m_groups.find(m_group);
    // m_line + 1 is the line to come: in a group of 3 lines, a tap at index 2 ends the story.
    if (group == m_groups.end() || m_line + 1 >= group->second.size()) {
        EndDialog();
        return;
    }
    ++m_line;
    auto* effect = GetChildComponent<UIEffectPlayer>("DialogBoard");
    if (effect == nullptr) {
        showLine();
        return;
    }
    // EndDialog raises m_typing, so a story ended during this hide does not show another line.
    const uint32_t typing = m_typing;
    effect->HideEffect([this, typing] {
        if (typing == m_typing && !m_closing) {
            showLine();
        }
    });
}

// A second call during the hide, or one with nothing running and nothing visible, returns here, so
// the kept callback is not run twice.
void UIDialog::EndDialog() {
    if (m_closing || (m_group < 0 && !Visible())) {
        return;
    }
    m_closing = true;
    m_bLock = true;
    // Makes the typing and box callbacks still pending stale.
    ++m_typing;
    m_group = -1;
    HideWindow([this] {
        m_closing = false;
        // m_onClose is emptied before the call, because the callback may start another story that
        // stores its own.
        std::function<void()> closed = std::exchange(m_onClose, nullptr);
        if (closed) {
            closed();
        }
    });
}

void UIDialog::onBoardNotice(BoardNotice notice, int /*value*/) {
    if (notice != BoardNotice::StageEndDialog) {
        return;
    }
    // When no end story is due, TriggerDialog runs this callback at once, so the result window
    // opens either way. Its data is refreshed before it is shown.
    TriggerDialog(screen::vars().CurStageNum, DialogTriggerPos::StageEnd, [] {
        TovosApplication& app = screen::app();
        app.screens().run("UIRetry", "RefreshData");
        frame::showWindow("UIRetry");
    });
}

}  // namespace tovos
