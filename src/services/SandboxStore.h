#pragma once
// The desktop's store: a purchase completes at once, without payment, and is reported with a
// fresh transaction identifier.

#include <cstdint>

#include "services/PurchaseService.h"

namespace tovos {

class SandboxStore final : public PurchaseService {
  public:
    explicit SandboxStore(ProductList products) : m_products(std::move(products)) {}

    void SetOnPurchased(Completed completed) override { m_completed = std::move(completed); }
    void Buy(int32_t index) override;
    const ProductList& Products() const override { return m_products; }

  private:
    ProductList m_products;
    Completed m_completed;
    int64_t m_nextTransaction = 1;
};

}  // namespace tovos
