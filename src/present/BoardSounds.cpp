/*
 * Translates board sounds and music keys into clip names by plain lookup in the audio list.
 * Neither function plays anything or keeps state, and an empty result means there is no clip.
 * Results are views, not copies, so the text behind them must outlive their use.
 */
#include "present/BoardSounds.h"

namespace tovos {

std::string_view clipOfSound(const AudioList& list, AudioEnum audio) {
    switch (audio) {
        case Audio_None:
            return {};
        case Audio_Bomb:
            return list.BombAudioClip;
        case Audio_Drop:
            return list.DropClip;
        case Audio_Eat:
            return list.EatClip;
        case Audio_Plus6Eat:
            return list.Plus6EatClip;
        case Audio_EatColor:
            return list.EatColorClip;
        case Audio_MoveFailed:
            return list.MoveFailedClip;
        case Audio_itemBirth:
            return list.ItemBirthClip;
        case Audio_Jelly:
            return list.JellyClip;
        case Audio_Line1:
            return list.Line1Clip;
        case Audio_Stone:
            return list.StoneClip;
        case Audio_Cage:
            return list.CageClip;
        case Audio_Chocolate:
            return list.ChocolateClip;
        case Audio_Only5StepLeft:
            return list.Only5StepLeftClip;
        case Audio_Only15SecLeft:
            return list.Only15SecLeftClip;
        case Audio_StepEnd:
            return list.StepEndClip;
        case Audio_TimeEnd:
            return list.TimeEndClip;
        case Audio_EatNut:
            return list.EatNutClip;
        case Audio_NutDropDown:
            return list.NutDropDownClip;
        // Combo sounds and unknown values leave the switch here and are sorted out below.
        default:
            break;
    }
    // The combo sounds are taken to have consecutive values, so the distance from the first one is
    // the index of the clip: Audio_Combo1 gives 0.
    const int step = static_cast<int>(audio) - Audio_Combo1;
    // The list may hold fewer clips than there are combo steps: with five clips, index 4 is the
    // last to find one and index 5 gives an empty view.
    if (step >= 0 && step <= Audio_Combo8 - Audio_Combo1 &&
        static_cast<size_t>(step) < list.ComboClip.size()) {
        return list.ComboClip[static_cast<size_t>(step)];
    }
    return {};
}

// Keys must match exactly, including upper and lower case.
std::string_view clipOfMusic(const AudioList& list, std::string_view key) {
    if (key == "GameMusicScore") {
        return list.GameMusicScore;
    }
    if (key == "GameMusicTime") {
        return list.GameMusicTime;
    }
    if (key == "GameMusicNuts") {
        return list.GameMusicNuts;
    }
    if (key == "GameMusicJelly") {
        return list.GameMusicJelly;
    }
    if (key == "GameMusicCollect") {
        return list.GameMusicCollect;
    }
    if (key == "MapMusic") {
        return list.MapMusic;
    }
    return {};
}

}  // namespace tovos
