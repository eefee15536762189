/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * refuse requests at or above a limit. The limit and the count of refusals are shared by the whole
 * program, so a guard object affects allocations on all threads, and its destructor lifts the
 * limit altogether. Use one guard at a time.
 */
#include "refusing_allocator.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

std::atomic<std::size_t> refusedFrom{std::numeric_limits<std::size_t>::max()};
std::atomic<int> refused{0};

void* Allocate(std::size_t bytes) {
    if (bytes >= refusedFrom) {
        ++refused;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, but operator new must give a real block, so at least one byte is
    // requested.
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

// Goes through Allocate so that refusals are counted here too.
void* AllocateOrNull(std::size_t bytes) noexcept {
    try {
        return Allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// The whole family is replaced, so that whatever these give is freed by the same heap.
void* operator new(std::size_t bytes) { return Allocate(bytes); }
void* operator new[](std::size_t bytes) { return Allocate(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return AllocateOrNull(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return AllocateOrNull(bytes); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }

namespace drawing::testing {

TRefusingAllocations::TRefusingAllocations(std::size_t fromBytes) {
    // The count is cleared before the limit takes effect, so no refusal under the new limit is
    // lost.
    refused = 0;
    refusedFrom = fromBytes;
}

TRefusingAllocations::~TRefusingAllocations() { refusedFrom = std::numeric_limits<std::size_t>::max(); }

int TRefusingAllocations::Refused() const { return refused; }

}  // namespace drawing::testing
