// Feeds any bytes to the BMP and bitmap readers of a paste, for the drawing area and for a room
// of a few pixels: they must never crash or read out of bounds, what they keep must fit the room,
// they must stop when told to give up after a moment, and give nothing when told at once.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "clipboard/dib_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto read : {&clipboard::ReadBmp, &clipboard::ReadDib})
        for (const auto& [width, height] : {std::pair{441, 392}, std::pair{3, 2}}) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
            const drawing::TArgbImage picture = read({data, size}, width, height, [&] { return std::chrono::steady_clock::now() > deadline; }, nullptr);
            if (picture.Width() > width || picture.Height() > height) std::abort();
            if (!read({data, size}, width, height, [] { return true; }, nullptr).Empty()) std::abort();
        }
    return 0;
}
