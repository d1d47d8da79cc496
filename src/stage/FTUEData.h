#pragma once
// One tutorial page: who speaks, what they say, and which swap or cells it points at.

#include <cstdint>
#include <string>
#include <vector>

#include "stage/Position.h"

namespace tovos {

struct FTUEData {
    std::string headImage;  // sprite of the speaker's head, "None" for no head
    std::string dialog;     // text keys separated by '@'
    std::string pic;        // illustration sprite, "None" for none
    Position from{0, 0};    // first cell of the required swap; unavailable when none is required
    Position to{0, 0};      // second cell of that swap
    bool bHighLightBackground = false;
    bool bHighLightBlock = false;
    std::vector<Position> highLightPosList;
    int32_t dialogPos = 0;      // dialogue box variant 0, 1 or 2
    int32_t picturePos = 9;     // slot 1 .. 9 of the illustration
    std::string pointToObject;  // scene object to point at; never read from a file

    friend bool operator==(const FTUEData&, const FTUEData&) = default;
};

}  // namespace tovos
