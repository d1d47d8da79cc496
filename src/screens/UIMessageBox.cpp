#include "screens/UIMessageBox.h"

#include "app/TovosApplication.h"
#include "screens/ScreenContext.h"

namespace tovos {

void UIMessageBox::OnCreate() {
    AddChildComponentMouseClick("OKBtn", [this] { onOKBtn(); });
    screen::app().screens().Set(kWindowName, "OnOKBtn", [this] { onOKBtn(); });
}

void UIMessageBox::SetString(std::string message) {
    m_message = std::move(message);
    screen::setLabel(*this, "MessageLabel", m_message);
}

void UIMessageBox::onOKBtn() {
    screen::playClick();
    // Taken first: the notice may show the box again with a notice of its own.
    WindowEffectFinished finished = std::move(m_finishedFunc);
    m_finishedFunc = nullptr;
    if (finished) {
        finished();
    }
    HideWindow();
}

void UIMessageBox::OnHide() {
    m_finishedFunc = nullptr;
}

}  // namespace tovos
