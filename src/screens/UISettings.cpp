/*
 * Connects the controls of the settings window to the stored comfort choices and puts each choice
 * into effect as it is made. OnCreate attaches the handlers, and OnShow fills the controls from
 * the Comfort part of GlobalVars, which is the state the handlers share. A handler writes through
 * a Comfort setter that is given the settings store, then has the application apply the choice
 * where storing it is not enough. Export and import work on that same store through one file in
 * the data folder.
 */
#include "screens/UISettings.h"

#include <filesystem>
#include <string>

#include "app/TovosApplication.h"
#include "app/WindowLookup.h"
#include "platform/core/Log.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "progress/ComfortSettings.h"
#include "progress/GlobalVars.h"
#include "progress/SaveTransfer.h"
#include "screens/ScreenContext.h"

namespace tovos {

namespace {

// The value is already a percentage, so nothing is scaled: 70 becomes "70%".
std::string percentText(int32_t percent) {
    return std::to_string(percent) + "%";
}

}  // namespace

// A control the layout lacks is skipped: the lookup gives null and no handler is attached.
// Handlers that call a member capture this window; the others reach what they need through the
// screen helpers.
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
    // Text size.
    if (auto* largerText = GetChildComponent<platform::Toggle>("LargerTextCheck")) {
        largerText->setOnChange([this](bool on) { onLargerText(on); });
    }
    createColourAidRow();
    bindReducedMotion();
    AddChildComponentMouseClick("ExportBtn", [] {
        screen::playClick();
        exportSave();
    });
    AddChildComponentMouseClick("ImportBtn", [] {
        screen::playClick();
        importSave();
    });
    AddChildComponentMouseClick("CloseBtn", [this] {
        screen::playClick();
        OnClose();
    });
    // Puts OnClose in the application's table of screen operations under this window's name, so
    // that it can be run by name without a pointer to the window.
    screen::app().screens().Set(kWindowName, "OnClose", [this] { OnClose(); });
    createClickToSwap();
}

void UISettings::OnShow() {
    showValues();
    // A save replaces hearts and coins under a running board: it is taken in the front end only.
    screen::setActive(*this, "ImportBtn", !screen::inGame());
}

// The folder is checked first because an empty path joined with the file name would give a
// relative path, which points into the working directory.
void UISettings::exportSave() {
    TovosApplication& app = screen::app();
    if (app.dataFolder().empty()) {
        screen::showMessage(screen::text("Settings_NoDataFolder"));
        return;
    }
    const std::filesystem::path file = app.dataFolder() / kSaveFileName;
    // The Status is true on success, so the negated test takes the failure branch. The detail goes
    // to the log and the player gets the general text.
    if (const Status written = exportSaveFile(app.vars().settings(), file); !written) {
        logWarning("Save not exported: " + written.error().message);
        screen::showMessage(screen::text("Settings_ExportFailed"));
        return;
    }
    screen::showMessage(screen::text("Settings_Exported") + "\n" + std::string(kSaveFileName));
}

void UISettings::importSave() {
    TovosApplication& app = screen::app();
    if (app.dataFolder().empty()) {
        screen::showMessage(screen::text("Settings_NoDataFolder"));
        return;
    }
    const std::filesystem::path file = app.dataFolder() / kSaveFileName;
    if (const Status read = importSaveFile(app.vars().settings(), file); !read) {
        logWarning("Save not imported: " + read.error().message);
        // The reason under the file's own name: the folder's path would not fit the box.
        std::string reason = read.error().message;
        // Only a path at the very start is swapped: "/data/tovos-save.json: bad" becomes
        // "tovos-save.json: bad". A message that begins otherwise is shown unchanged.
        if (reason.starts_with(file.string())) {
            reason.replace(0, file.string().size(), kSaveFileName);
        }
        screen::showMessage(screen::text("Settings_ImportRefused") + "\n" + reason);
        return;
    }
    // Reached only after a successful import, as a refused one returns above. The progress held in
    // memory dates from before the import and has to be read again.
    app.reloadProgress();
    screen::showMessage(screen::text("Settings_Imported"));
}

void UISettings::OnClose() {
    HideWindow();
    // When the operation gives false, the main menu is shown directly, so that hiding this window
    // does not leave the player without a screen.
    if (!screen::app().screens().run("UIMainMenu", "HideExtendMainMenu")) {
        frame::showWindow("UIMainMenu");
    }
}

// The controls are set without notice. An ordinary change would call the handlers from here, which
// would store the same values again, play clicks and, for the volumes, come back into this method.
void UISettings::showValues() {
    const ComfortSettings& comfort = screen::vars().Comfort;
    if (auto* music = GetChildComponent<platform::Slider>("MusicVolume")) {
        // The slider counts steps and the store holds percent, so this division undoes the
        // multiplication in onMusicVolume. If a step were 10 percent, a volume of 70 would set
        // position 7, and position 7 would store 70 again.
        music->setValueWithoutNotice(comfort.musicVolume / ComfortSettings::kVolumeStep);
    }
    if (auto* effects = GetChildComponent<platform::Slider>("EffectsVolume")) {
        effects->setValueWithoutNotice(comfort.effectsVolume / ComfortSettings::kVolumeStep);
    }
    screen::setLabel(*this, "MusicVolumeText", percentText(comfort.musicVolume));
    screen::setLabel(*this, "EffectsVolumeText", percentText(comfort.effectsVolume));
    // The delay is part of the text key: a delay of 5 looks up "Settings_Hint_5". Each value that
    // nextHintDelay can give therefore needs a text of its own.
    screen::setLabel(*this, "HintDelayText",
                     screen::text("Settings_Hint_" + std::to_string(comfort.hintDelay)));
    if (auto* leftHanded = GetChildComponent<platform::Toggle>("LeftHandedCheck")) {
        leftHanded->setValueWithoutNotice(comfort.leftHanded);
    }
    if (auto* largerText = GetChildComponent<platform::Toggle>("LargerTextCheck")) {
        largerText->setValueWithoutNotice(comfort.largerText);
    }
    showColourAid();
    showClickToSwap();
    showReducedMotion();
}

// Stores the volume first, then has it applied, then redraws the percentage beside the slider.
// Unlike the effects handler it plays no click.
void UISettings::onMusicVolume(int step) {
    GlobalVars& vars = screen::vars();
    vars.Comfort.setMusicVolume(vars.settings(), step * ComfortSettings::kVolumeStep);
    screen::app().applyVolumes();
    showValues();
}

void UISettings::onEffectsVolume(int step) {
    GlobalVars& vars = screen::vars();
    vars.Comfort.setEffectsVolume(vars.settings(), step * ComfortSettings::kVolumeStep);
    screen::app().applyVolumes();
    // The click plays at the new volume, so the player hears what was chosen.
    screen::playClick();
    showValues();
}

// One button steps through the delays: nextHintDelay works out the next choice from the current
// one. A button has no value to show, so showValues must put the new text on the label.
void UISettings::onHintDelay() {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.Comfort.setHintDelay(vars.settings(),
                              ComfortSettings::nextHintDelay(vars.Comfort.hintDelay));
    showValues();
}

// The toggle already shows its new state when this runs, so the choice is stored without a call to
// showValues.
void UISettings::onLeftHanded(bool on) {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.Comfort.setLeftHanded(vars.settings(), on);
}

// The launcher reads the choice each frame, so this very window redraws at the new size.
void UISettings::onLargerText(bool on) {
    screen::playClick();
    GlobalVars& vars = screen::vars();
    vars.Comfort.setLargerText(vars.settings(), on);
}

// ---------------------------------------------------------------- colour-blind aid

void UISettings::createColourAidRow() {
    // The handler is attached here and the stored value is shown by showColourAid. Both find the
    // toggle by the same name, so a renamed control must be changed in both places.
    if (auto* aid = GetChildComponent<platform::Toggle>("ColourAidCheck")) {
        aid->setOnChange([](bool on) {
            screen::playClick();
            GlobalVars& vars = screen::vars();
            // The board reads the choice at every drawing pass: a running stage shows it at once.
            vars.Comfort.setColourAid(vars.settings(), on);
        });
    }
}

void UISettings::showColourAid() {
    if (auto* aid = GetChildComponent<platform::Toggle>("ColourAidCheck")) {
        aid->setValueWithoutNotice(screen::vars().Comfort.colourAid);
    }
}

// ---------------------------------------------------------------- click to swap

void UISettings::createClickToSwap() {
    if (auto* check = GetChildComponent<platform::Toggle>("ClickToSwapCheck")) {
        check->setOnChange([](bool on) {
            screen::playClick();
            GlobalVars& vars = screen::vars();
            vars.Comfort.setClickToSwap(vars.settings(), on);
            // Storing is not enough for this choice: the application is told to apply it, and only
            // after the setter has written the new value.
            screen::app().applyClickToSwap();
        });
    }
}

void UISettings::showClickToSwap() {
    if (auto* check = GetChildComponent<platform::Toggle>("ClickToSwapCheck")) {
        check->setValueWithoutNotice(screen::vars().Comfort.clickToSwap);
    }
}

// ---------------------------------------------------------------- reduced motion

void UISettings::bindReducedMotion() {
    // The choice is only stored; nothing is pushed from here, so code that animates has to read it
    // from Comfort.
    if (auto* check = GetChildComponent<platform::Toggle>("ReducedMotionCheck")) {
        check->setOnChange([](bool on) {
            screen::playClick();
            GlobalVars& vars = screen::vars();
            vars.Comfort.setReducedMotion(vars.settings(), on);
        });
    }
}

void UISettings::showReducedMotion() {
    if (auto* check = GetChildComponent<platform::Toggle>("ReducedMotionCheck")) {
        check->setValueWithoutNotice(screen::vars().Comfort.reducedMotion);
    }
}

}  // namespace tovos
