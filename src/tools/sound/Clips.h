#pragma once
// Every clip of the game's audio list, each with the recipe that synthesizes it. A clip's name
// is its file name without ".wav", so a recording can replace a synthesized clip file by file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/sound/Synth.h"

namespace tovos::sound {

struct ClipRecipe {
    std::string name;
    float seconds = 0.0f;
    bool music = false;  // loops: starts and ends at silence so the loop point does not click
    std::function<void(Track&)> render;
};

// The sound effects (one per audio-list field, "Combo1".."Combo8" for the combo list) and the
// six musics, in a fixed order.
const std::vector<ClipRecipe>& clipRecipes();

// The clip's samples at kSampleRate; the same recipe gives the same samples every time.
std::vector<std::int16_t> synthesizeClip(const ClipRecipe& recipe);

// Recipes of the loops, used by clipRecipes().
std::vector<ClipRecipe> musicRecipes();

}  // namespace tovos::sound
