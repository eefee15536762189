#pragma once

#include <cstddef>

namespace clipboard {

// The most memory decoding a pasted picture may take beyond its file's bytes: a file whose
// decoding would take more is refused before it is decoded.
constexpr std::size_t kDecodeBound = std::size_t(16) << 20;

}  // namespace clipboard
