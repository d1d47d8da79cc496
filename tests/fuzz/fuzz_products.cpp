// Feeds arbitrary text to the store's product list. Besides not crashing, a list that loads
// holds only products the store may sell: a known kind, a price not below 0 and a coin value in
// range.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/assets/TextAssets.h"
#include "services/ProductList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tovos::platform::MemoryTextAssets assets;
    assets.setText("IAPProducts", std::string(reinterpret_cast<const char*>(data), size));
    const auto products = tovos::ProductList::Load(assets);
    if (!products.ok()) {
        return 0;
    }
    const auto& items = products.value().Items();
    if (items.size() > static_cast<std::size_t>(tovos::ProductList::kMaxProducts)) {
        std::abort();
    }
    for (const tovos::IAPItem& item : items) {
        const auto kind = static_cast<int32_t>(item.productType);
        if (kind < 0 || kind > 2 || !(item.price >= 0.0f) || item.value < 0 ||
            item.value > tovos::ProductList::kMaxCoinValue) {
            std::abort();
        }
    }
    return 0;
}
