/*
 * Pins the text PurchasedItemName gives for several enumerators, and that a value cast from -1
 * reads as "None" instead of failing.
 */
#include <gtest/gtest.h>

#include "config/PurchasedItem.h"

namespace tovos {
namespace {

TEST(PurchasedItemTest, NamesMatchTheirValues) {
    EXPECT_EQ(PurchasedItemName(PurchasedItem::ItemPreGame_PlusStep), "ItemPreGame_PlusStep");
    EXPECT_EQ(PurchasedItemName(PurchasedItem::ItemInGame_Hammer), "ItemInGame_Hammer");
    EXPECT_EQ(PurchasedItemName(PurchasedItem::Item_Hearts), "Item_Hearts");
    EXPECT_EQ(PurchasedItemName(PurchasedItem::None), "None");
    EXPECT_EQ(PurchasedItemName(static_cast<PurchasedItem>(-1)), "None");
}

}  // namespace
}  // namespace tovos
