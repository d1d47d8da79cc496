/*
 * Shows one help page at a time with its dot lit, and on closing hands over to the main menu and,
 * during a stage, back to the board.
 */
#include "screens/UIHowToPlay.h"

#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "board/GameLogic.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

// Pages count from 0 in code but from 1 in the control names: page 0 is "Help1".
std::string pageName(int page) {
    return "Help" + std::to_string(page + 1);
}

std::string dotName(int page) {
    return "Dot" + std::to_string(page + 1);
}

}  // namespace

void UIHowToPlay::OnCreate() {
    AddChildComponentMouseClick("NextBtn", [this] {
        screen::playClick();
        nextPage();
    });
    AddChildComponentMouseClick("PreBtn", [this] {
        screen::playClick();
        previousPage();
    });
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnClose();
    });
    screen::app().screens().Set(kWindowName, "OnClose", [this] { OnClose(); });
}

void UIHowToPlay::OnShow() {
    showPage(0);
}

void UIHowToPlay::showPage(int page) {
    // A page out of range changes nothing.
    if (page < 0 || page >= kPageCount) {
        return;
    }
    m_page = page;
    for (int other = 0; other < kPageCount; ++other) {
        screen::setActive(*this, pageName(other), other == page);
        screen::setSprite(*this, dotName(other),
                          other == page ? "Help_PageDot_On" : "Help_PageDot_Off");
    }
}

void UIHowToPlay::OnClose() {
    // Closing can also be run by name, so a hidden window must not resume the board again.
    if (!Visible()) {
        return;
    }
    HideWindow([] {
        if (!screen::inGame()) {
            return;
        }
        if (GameLogic* board = screen::app().board()) {
            board->ResumeGame();
        }
    });
    // Does not wait for the callback above, which resumes the board only after hiding.
    frame::showWindow("UIMainMenu");
}

}  // namespace tovos
