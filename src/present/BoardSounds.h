#pragma once
// Which clip of the audio list a board sound plays, and which clip a music key names.

#include <string_view>

#include "board/BoardTypes.h"
#include "config/AudioList.h"

namespace tovos {

// The clip of a board sound; "" for Audio_None, an unknown value or a combo step the list has
// no clip for.
std::string_view clipOfSound(const AudioList& list, AudioEnum audio);

// The clip named by a music key of the audio list ("GameMusicScore", "MapMusic", ...); "" for
// any other key.
std::string_view clipOfMusic(const AudioList& list, std::string_view key);

}  // namespace tovos
