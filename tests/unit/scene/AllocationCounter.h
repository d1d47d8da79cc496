#pragma once
// Counts heap allocations made on this thread while it lives (global operator new is replaced
// in this test program).

namespace tovos::platform {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    int count() const;
};

}  // namespace tovos::platform
