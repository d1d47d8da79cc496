/*
 * Builds the store's product list from a key table and answers lookups on it. Load walks the
 * product indexes from 0, checks each product's fields before adding it and gives up on the first
 * error, so a list it returns holds only products within the limits. At and Find hand out pointers
 * into the list's own vector, which last no longer than the list.
 */
#include "services/ProductList.h"

#include "config/ConfigOperator.h"

namespace tovos {

namespace {

std::string KeyOf(int32_t index, const char* field) {
    return "Product" + std::to_string(index) + "_" + field;
}

}  // namespace

Result<ProductList> ProductList::Load(const platform::TextAssetSource& assets,
                                      const std::string& name) {
    ConfigOperator table(name);
    if (!table.Read(assets)) {
        return ProductList{};
    }
    std::vector<IAPItem> items;
    // The first missing ID ends the list, so indexes must have no gap: with products 0, 1 and 3 in
    // the table, only 0 and 1 are loaded.
    for (int32_t i = 0; table.HasKey(KeyOf(i, "ID")); ++i) {
        // True only when a product with index 32 exists, so exactly 32 products still load.
        if (i >= kMaxProducts) {
            return Error{name + ": more than " + std::to_string(kMaxProducts) + " products"};
        }
        IAPItem item;
        item.productID = table.GetStringValue(KeyOf(i, "ID"));
        Result<int32_t> type = table.GetIntValue(KeyOf(i, "Type"));
        Result<float> price = table.GetFloatValue(KeyOf(i, "Price"));
        Result<int32_t> value = table.GetIntValue(KeyOf(i, "Value"));
        for (const Error* error :
             {type.ok() ? nullptr : &type.error(), price.ok() ? nullptr : &price.error(),
              value.ok() ? nullptr : &value.error()}) {
            if (error != nullptr) {
                return *error;
            }
        }
        // The range is checked before the cast below, so the enum never receives an unnamed value.
        if (type.value() < 0 || type.value() > static_cast<int32_t>(PType::Subscription)) {
            return Error{name + ": key \"" + KeyOf(i, "Type") + "\": \"" +
                         std::to_string(type.value()) + "\" is not 0, 1 or 2"};
        }
        if (value.value() < 0 || value.value() > kMaxCoinValue) {
            return Error{name + ": key \"" + KeyOf(i, "Value") + "\": \"" +
                         std::to_string(value.value()) + "\" is outside 0.." +
                         std::to_string(kMaxCoinValue)};
        }
        // Written as a negated >= so that a NaN, which fails every ordered comparison, is refused
        // too.
        if (!(price.value() >= 0.0f)) {
            return Error{name + ": key \"" + KeyOf(i, "Price") + "\": \"" +
                         table.GetStringValue(KeyOf(i, "Price")) + "\" is negative"};
        }
        item.productType = static_cast<PType>(type.value());
        item.price = price.value();
        item.value = value.value();
        items.push_back(std::move(item));
    }
    return ProductList(std::move(items));
}

const IAPItem* ProductList::At(int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_items.size()
               ? &m_items[static_cast<std::size_t>(index)]
               : nullptr;
}

const IAPItem* ProductList::Find(const std::string& productID) const {
    for (const IAPItem& item : m_items) {
        if (item.productID == productID) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace tovos
