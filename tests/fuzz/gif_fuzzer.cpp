// Feeds any bytes to the GIF reader of a paste, for the drawing area and for a room of a few
// pixels: it must never crash or read out of bounds, what it keeps must fit the room, and it must
// stop when it is told to give up (here after a moment, as a paste's deadline would tell it).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "clipboard/gif_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const auto& [width, height] : {std::pair{441, 392}, std::pair{3, 2}}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        const drawing::TArgbImage picture =
            clipboard::ReadGif({data, size}, width, height, [&] { return std::chrono::steady_clock::now() > deadline; });
        if (picture.Width() > width || picture.Height() > height) std::abort();
    }
    return 0;
}
