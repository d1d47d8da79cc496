#pragma once
// The player's comfort choices from the settings window: music and effect volumes, the wait
// before the board shows a hint by itself, the left-handed item bar, larger text, the colour-blind
// aid, click to swap and reduced motion (shorter falls, no board-wide flashes, end-of-stage
// rewards finished by a tap). Each one's default leaves the game as it always played (click to
// swap is on where a mouse is the pointer, off on phones); each is stored under its own key the
// moment it changes.

#include <array>
#include <cstdint>

#include "platform/settings/Settings.h"

namespace tovos {

struct ComfortSettings {
    static constexpr int32_t kVolumeStep = 10;  // percent per slider step
    static constexpr int32_t kFullVolume = 100;
    // The idle waits a player may choose, in seconds; 0 shows no hint by itself.
    static constexpr std::array<int32_t, 4> kHintDelays{0, 3, 6, 10};
    static constexpr int32_t kDefaultHintDelay = 6;

    int32_t musicVolume = kFullVolume;    // percent, 0..100
    int32_t effectsVolume = kFullVolume;  // percent, 0..100
    int32_t hintDelay = kDefaultHintDelay;
    bool leftHanded = false;
    bool colourAid = false;  // an outline and a symbol of its colour on each tovo
    bool clickToSwap = false;
    bool reducedMotion = false;

    // ---- text size: every label grows by this much where its rectangle has room.
    static constexpr float kLargerTextScale = 1.25f;
    bool largerText = false;
    float textScale() const { return largerText ? kLargerTextScale : 1.0f; }
    void setLargerText(platform::Settings& settings, bool on);

    // The stored choices; an absent key keeps its default, and a stored value that is not one
    // of the choices is logged and replaced by the default. mousePointer: the game runs where a
    // mouse points (the desktop), where click to swap is on until the player turns it off.
    static ComfortSettings load(const platform::Settings& settings, bool mousePointer = false);
    // Each stores its one key at once (the value brought into its range first).
    void setMusicVolume(platform::Settings& settings, int32_t percent);
    void setEffectsVolume(platform::Settings& settings, int32_t percent);
    void setHintDelay(platform::Settings& settings, int32_t seconds);
    void setLeftHanded(platform::Settings& settings, bool on);
    void setColourAid(platform::Settings& settings, bool on);
    void setClickToSwap(platform::Settings& settings, bool on);
    void setReducedMotion(platform::Settings& settings, bool on);

    // The choice after `seconds` in kHintDelays, round to the first.
    static int32_t nextHintDelay(int32_t seconds);
    static bool isHintDelay(int32_t seconds);
};

}  // namespace tovos
