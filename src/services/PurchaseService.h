#pragma once
// In-app purchases: products by their index in the product list, and the report of a completed
// purchase. The game credits coins from the report, so a report carries what identifies it.

#include <cstdint>
#include <functional>
#include <string>

#include "services/ProductList.h"

namespace tovos {

struct PurchaseReport {
    IAPItem product;
    int32_t index = -1;         // in the product list
    std::string transactionId;  // unique per completed purchase; a repeated one is the same buy
};

class PurchaseService {
  public:
    using Completed = std::function<void(const PurchaseReport&)>;
    virtual ~PurchaseService() = default;
    // The one receiver of completed purchases (replaces an earlier one).
    virtual void SetOnPurchased(Completed completed) = 0;
    // Asks to buy product `index`; an index outside the list is logged and ignored.
    virtual void Buy(int32_t index) = 0;
    virtual const ProductList& Products() const = 0;
};

}  // namespace tovos
