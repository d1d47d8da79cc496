#pragma once
// The boosters and purchasable items. The value indexes the price and unlock lists of the
// configuration; boosters are bought with coins at the moment they are used.

#include <cstdint>
#include <string_view>

namespace tovos {

enum class PurchasedItem : int32_t {
    ItemPreGame_PlusStep = 0,     // before a stage: 7 more moves
    ItemPreGame_AddEatColor = 1,  // before a stage: one random tovo becomes a colour clearer
    ItemPreGame_PlusTime = 2,     // before a stage: 20 more seconds
    ItemPreGame_ExtraScore = 3,   // before a stage: extra score
    ItemInGame_Resort = 4,        // in a stage: reshuffle the board
    ItemInGame_Hammer = 5,        // in a stage: remove one chosen tovo
    ItemInGame_ChocoStoper = 6,   // in a stage: stop the chocolate growing
    ItemInGame_TimeStoper = 7,    // in a stage: stop the clock for a while
    ItemAfterGame_PlusStep = 8,   // out of moves: play on with more moves
    ItemAfterGame_PlusTime = 9,   // out of time: play on with more time
    Item_Hearts = 10,             // refill the hearts
    None = 11,                    // no item
};

// Items that carry a price: every value before None.
inline constexpr int32_t kPricedItemCount = 11;

// The enumerator's name ("ItemInGame_Hammer"), used to build text keys such as "Use_" + name;
// "None" for None and for any value outside the enumeration.
constexpr std::string_view PurchasedItemName(PurchasedItem item) {
    constexpr std::string_view kNames[] = {
        "ItemPreGame_PlusStep",
        "ItemPreGame_AddEatColor",
        "ItemPreGame_PlusTime",
        "ItemPreGame_ExtraScore",
        "ItemInGame_Resort",
        "ItemInGame_Hammer",
        "ItemInGame_ChocoStoper",
        "ItemInGame_TimeStoper",
        "ItemAfterGame_PlusStep",
        "ItemAfterGame_PlusTime",
        "Item_Hearts",
    };
    const auto index = static_cast<int32_t>(item);
    return index >= 0 && index < kPricedItemCount ? kNames[index] : std::string_view("None");
}

}  // namespace tovos
