/*
 * Reports a purchase from inside Buy itself, before it returns; the transaction number is used up
 * first, so a Buy made by the receiver gets the next one.
 */
#include "services/SandboxStore.h"

#include <string>

#include "platform/core/Log.h"

namespace tovos {

void SandboxStore::Buy(int32_t index) {
    const IAPItem* product = m_products.At(index);
    if (product == nullptr) {
        logError("Store: no product " + std::to_string(index));
        return;
    }
    PurchaseReport report{*product, index, "sandbox-" + std::to_string(m_nextTransaction++)};
    if (m_completed) {
        m_completed(report);
    }
}

}  // namespace tovos
