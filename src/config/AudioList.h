#pragma once
// The names of the game's sound clips, one field per sound. Filled from the scene once the
// scene exists; until then every name is empty and nothing plays.

#include <string>
#include <vector>

namespace tovos {

struct AudioList {
    std::string BombAudioClip;
    std::string DropClip;
    std::string EatClip;
    std::string EatColorClip;
    std::string ItemBirthClip;
    std::string JellyClip;
    std::string Line1Clip;
    std::string MoveFailedClip;
    std::string StoneClip;
    std::string CageClip;
    std::string ChocolateClip;
    std::string StepEndClip;
    std::string TimeEndClip;
    std::string GameFailedClip;
    std::string ButtonClip;
    std::string MapMusic;
    std::string GameMusicScore;
    std::string GameMusicTime;
    std::string GameMusicCollect;
    std::string GameMusicJelly;
    std::string GameMusicNuts;
    std::string Only5StepLeftClip;
    std::string Only15SecLeftClip;
    std::string PurchaseClip;
    std::string GetStar1Clip;
    std::string GetStar2Clip;
    std::string GetStar3Clip;
    std::string GetBigStarClip;
    std::string EatNutClip;
    std::string NutDropDownClip;
    std::string Plus6EatClip;
    // One clip per combo step, the first for the first combo.
    std::vector<std::string> ComboClip;
};

}  // namespace tovos
