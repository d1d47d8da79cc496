#pragma once
// The products the store sells, read from the text asset "IAPProducts" (one product per index:
// Product<i>_ID, Product<i>_Type, Product<i>_Price, Product<i>_Value, for i = 0, 1, ...).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/TextAssets.h"
#include "platform/core/Result.h"

namespace tovos {

enum class PType : int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct IAPItem {
    std::string productID;
    PType productType = PType::Consumable;
    float price = 0.0f;
    int32_t value = 0;  // coins credited
};

class ProductList {
  public:
    static constexpr int32_t kMaxProducts = 32;
    static constexpr int32_t kMaxCoinValue = 1'000'000;

    ProductList() = default;
    explicit ProductList(std::vector<IAPItem> items) : m_items(std::move(items)) {}

    // Reads the list; a missing asset is an empty list. A bad entry fails the whole load with
    // the asset and the key named.
    static Result<ProductList> Load(const platform::TextAssetSource& assets,
                                    const std::string& name = "IAPProducts");

    const std::vector<IAPItem>& Items() const { return m_items; }
    // Null outside the list.
    const IAPItem* At(int32_t index) const;
    // The product of that identifier, or null.
    const IAPItem* Find(const std::string& productID) const;

  private:
    std::vector<IAPItem> m_items;
};

}  // namespace tovos
