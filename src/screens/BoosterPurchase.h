#pragma once
// Paying for a booster at the moment it is used: the board must take it first, so a booster the
// board cannot use (wrong moment, no valid cell) charges nothing.

#include "config/PurchasedItem.h"
#include "stage/Position.h"

namespace tovos {

// When the balance covers the price and the board applies the item: takes the price, reports
// the use and plays the purchase sound. False (nothing charged) otherwise.
bool buyAndUseBooster(PurchasedItem item, Position target);

}  // namespace tovos
