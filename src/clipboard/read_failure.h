#pragma once

#include <cstddef>
#include <string>

namespace clipboard {

// Why a paste's picture could not be had.
enum class TFailure {
    None,
    NoPicture,    // the clipboard offers no type a paste reads
    NotSent,      // the owner stopped before the end: it went, or another program took the clipboard
    TooLarge,     // the owner offered more than a paste takes, or decoding would take too much
    TooSlow,      // the deadline came first
    CutShort,     // the bytes end before the part of the picture that lands
    NotAPicture,  // the bytes are no picture of their type
};

// Keeps the first reason a reader finds, where the caller asked for one.
inline void Report(TFailure* to, TFailure failure) {
    if (to != nullptr && *to == TFailure::None) *to = failure;
}

// The line a failed paste leaves on the program's error output: why, after how many bytes of
// which type where that helps.
std::string Describe(TFailure failure, const char* type, std::size_t bytes);

}  // namespace clipboard
