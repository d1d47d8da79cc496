#include <gtest/gtest.h>

#include "config/PurchasedItem.h"

namespace tovos {
namespace {

TEST(PurchasedItemTest, NamesMatchTheirValues) {
    EXPECT_EQ(purchasedItemName(PurchasedItem::ItemPreGame_PlusStep), "ItemPreGame_PlusStep");
    EXPECT_EQ(purchasedItemName(PurchasedItem::ItemInGame_Hammer), "ItemInGame_Hammer");
    EXPECT_EQ(purchasedItemName(PurchasedItem::Item_Hearts), "Item_Hearts");
    EXPECT_EQ(purchasedItemName(PurchasedItem::None), "None");
    EXPECT_EQ(purchasedItemName(static_cast<PurchasedItem>(-1)), "None");
}

}  // namespace
}  // namespace tovos
