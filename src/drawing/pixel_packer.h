#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "drawing/color.h"

struct ZSTD_CCtx_s;
struct ZSTD_DCtx_s;

namespace drawing {

// Packs runs of pixels for keeping (zstd, at a level fast enough for a mouse release), where
// packing pays: drawing on a plain picture packs to a small part of its size, a photograph
// hardly at all and is better kept as it is.
class TPixelPacker {
public:
    TPixelPacker();
    ~TPixelPacker();
    TPixelPacker(const TPixelPacker&) = delete;
    TPixelPacker& operator=(const TPixelPacker&) = delete;

    // The pixels packed, or nothing where that would not save at least an eighth of them.
    std::vector<std::byte> Pack(std::span<const TPixel> pixels);
    // `packed` as Pack made it, into exactly as many pixels as were packed.
    void Unpack(std::span<const std::byte> packed, std::span<TPixel> pixels);

private:
    struct TFreeContexts {
        void operator()(ZSTD_CCtx_s* context) const;
        void operator()(ZSTD_DCtx_s* context) const;
    };
    std::unique_ptr<ZSTD_CCtx_s, TFreeContexts> packer_;
    std::unique_ptr<ZSTD_DCtx_s, TFreeContexts> unpacker_;
    std::vector<std::byte> scratch_;  // reused: packing a whole picture needs its size again
};

}  // namespace drawing
