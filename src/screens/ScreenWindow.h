#pragma once
// The base of the game's windows: a label authored with the text "@Key" shows the localized
// text of Key, refreshed at every show. Labels the screen fills itself are authored empty.

#include <string>
#include <utility>
#include <vector>

#include "platform/scene/ObjectHandle.h"
#include "ui/UIWindow.h"

namespace tovos {

class ScreenWindow : public UIWindow {
  public:
    static constexpr char kKeyMark = '@';

    void UpdateLanguage() override;

  private:
    void findKeyedLabels();

    bool m_labelsFound = false;
    std::vector<std::pair<platform::ObjectHandle, std::string>> m_keyedLabels;
};

}  // namespace tovos
