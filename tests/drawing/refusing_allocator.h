#pragma once

#include <cstddef>

namespace drawing::testing {

// While one lives, every allocation through operator new of `fromBytes` or more fails with
// std::bad_alloc, as on a machine whose memory has run out for anything but small bookkeeping.
class TRefusingAllocations {
public:
    explicit TRefusingAllocations(std::size_t fromBytes);
    ~TRefusingAllocations();
    TRefusingAllocations(const TRefusingAllocations&) = delete;
    TRefusingAllocations& operator=(const TRefusingAllocations&) = delete;
    // How many allocations were refused.
    int Refused() const;
};

}  // namespace drawing::testing
