#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "clipboard/read_failure.h"

namespace clipboard {

// Bytes received for a paste, in one block that grows by realloc: a large block's pages are
// moved, not copied, so that holding n received bytes takes n bytes, not twice as many at the
// moment the block grows.
class TReceivedBytes {
public:
    TReceivedBytes() = default;
    TReceivedBytes(TReceivedBytes&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)), capacity_(std::exchange(other.capacity_, 0)) {}
    TReceivedBytes& operator=(TReceivedBytes&& other) noexcept {
        std::swap(data_, other.data_), std::swap(size_, other.size_), std::swap(capacity_, other.capacity_);
        return *this;
    }
    ~TReceivedBytes() { std::free(data_); }

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    // Room for `count` more bytes at the end, which Added then takes in.
    char* Room(std::size_t count) {
        if (size_ + count > capacity_) Grow(size_ + count);
        return data_ + size_;
    }
    void Added(std::size_t count) { size_ += count; }
    void Append(const void* bytes, std::size_t count) {
        if (count == 0) return;
        std::memcpy(Room(count), bytes, count);
        Added(count);
    }
    void Clear() { size_ = 0; }

private:
    void Grow(std::size_t needed) {
        const std::size_t capacity = std::max(needed, 2 * capacity_);
        void* grown = std::realloc(data_, capacity);
        if (grown == nullptr) throw std::bad_alloc();
        data_ = static_cast<char*>(grown), capacity_ = capacity;
    }

    char* data_ = nullptr;
    std::size_t size_ = 0, capacity_ = 0;
};

// What an owner sent for a paste: the bytes of the first of the asked-for types it offers.
struct TSelection {
    int TypeIndex = -1;  // into the types asked for; -1 when nothing came
    TReceivedBytes Bytes;
    TFailure Failure = TFailure::None;  // why nothing came, where the reading knows
};

// Nothing came, for `why`.
inline TSelection NothingCame(TFailure why) {
    TSelection none;
    none.Failure = why;
    return none;
}

}  // namespace clipboard
