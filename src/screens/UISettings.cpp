#include "screens/UISettings.h"

#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "progress/ComfortSettings.h"
#include "progress/GlobalVars.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

std::string percentText(int32_t percent) {
    return std::to_string(percent) + "%";
}

}  // namespace

void UISettings::OnCreate() {
    if (auto* music = GetChildComponent<platform::Slider>("MusicVolume")) {
        music->setOnChange([this](int step) { onMusicVolume(step); });
    }
    if (auto* effects = GetChildComponent<platform::Slider>("EffectsVolume")) {
        effects->setOnChange([this](int step) { onEffectsVolume(step); });
    }
    AddChildComponentMouseClick("HintDelayBtn", [this] { onHintDelay(); });
    if (auto* leftHanded = GetChildComponent<platform::Toggle>("LeftHandedCheck")) {
        leftHanded->setOnChange([this](bool on) { onLeftHanded(on); });
    }
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnClose();
    });
    screen::app().Screens().Set(kWindowName, "OnClose", [this] { OnClose(); });
}

void UISettings::OnShow() {
    showValues();
}

void UISettings::OnClose() {
    HideWindow();
    if (!screen::app().Screens().Run("UIMainMenu", "HideExtendMainMenu")) {
        frame::showWindow("UIMainMenu");
    }
}

void UISettings::showValues() {
    const ComfortSettings& comfort = screen::vars().Comfort;
    if (auto* music = GetChildComponent<platform::Slider>("MusicVolume")) {
        music->setValueWithoutNotice(comfort.musicVolume / ComfortSettings::kVolumeStep);
    }
    if (auto* effects = GetChildComponent<platform::Slider>("EffectsVolume")) {
        effects->setValueWithoutNotice(comfort.effectsVolume / ComfortSettings::kVolumeStep);
    }
    screen::setLabel(*this, "MusicVolumeText", percentText(comfort.musicVolume));
    screen::setLabel(*this, "EffectsVolumeText", percentText(comfort.effectsVolume));
    screen::setLabel(*this, "HintDelayText",
                     screen::text("Settings_Hint_" + std::to_string(comfort.hintDelay)));
    if (auto* leftHanded = GetChildComponent<platform::Toggle>("LeftHandedCheck")) {
        leftHanded->setValueWithoutNotice(comfort.leftHanded);
    }
}

void UISettings::onMusicVolume(int step) {
    GlobalVars& vars = screen::vars();
    vars.Comfort.setMusicVolume(vars.settings(), step * ComfortSettings::kVolumeStep);
    screen::app().ApplyVolumes();
    showValues();
}

void UISettings::onEffectsVolume(int step) {
    GlobalVars& vars = screen::vars();
    vars.Comfort.setEffectsVolume(vars.settings(), step * ComfortSettings::kVolumeStep);
    screen::app().ApplyVolumes();
    // The click plays at the new volume, so the player hears what was chosen.
    screen::playClick();
    showValues();
}

void UISettings::onHintDelay() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.Comfort.setHintDelay(vars.settings(),
                              ComfortSettings::NextHintDelay(vars.Comfort.hintDelay));
    showValues();
}

void UISettings::onLeftHanded(bool on) {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.Comfort.setLeftHanded(vars.settings(), on);
}

}  // namespace tovos
