#pragma once
// What a stage's board is built with besides the stage itself: the choices made around it. The
// board reads nothing of the player's stored progress; the application fills this in.

#include <array>
#include <cstdint>

#include "config/PurchasedItem.h"

namespace tovos {

struct BoardOptions {
    // The stage's number: adverts from stage 5 on, the hint pointer up to stage 5, and the names
    // of the design events.
    int32_t stageNumber = 1;
    // Boosters chosen before the stage; they act at the first build only.
    std::array<PurchasedItem, 3> preGameBoosters{PurchasedItem::None, PurchasedItem::None,
                                                 PurchasedItem::None};
    // The developer board: scans and the outline cover the whole 9 x 9 grid; tutorials always
    // show.
    bool developerMode = false;
    // The player has reached this stage's end screen before: its tutorial is not shown again.
    bool tutorialFinished = false;
    // Stars were already earned on this stage (the stage start is then not reported).
    bool stageHasStars = false;
    // The player asked for less motion: a tap during the end-of-stage rewards finishes them at
    // once, to the same points.
    bool tapFinishesRewards = false;
};

}  // namespace tovos
