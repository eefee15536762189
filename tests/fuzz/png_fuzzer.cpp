// Feeds any bytes to the PNG reader of a paste, kept to the drawing area's size: it must never
// crash or read out of bounds, and what it keeps must fit the area.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "clipboard/png_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kWidth = 441, kHeight = 392;
    const auto read = clipboard::ReadPng({data, size}, kWidth, kHeight);
    if (!read) return 0;
    if (read->Width <= 0 || read->Width > kWidth || read->Height <= 0 || read->Height > kHeight ||
        read->Pixels.size() != std::size_t(read->Width) * std::size_t(read->Height))
        std::abort();
    return 0;
}
