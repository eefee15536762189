#include "drawing/pixel_packer.h"

#include <zstd.h>

#include <stdexcept>

namespace drawing {

namespace {

// Level 1 packs a drawing about as small as the default level, several times faster.
constexpr int kLevel = 1;

}  // namespace

void TPixelPacker::TFreeContexts::operator()(ZSTD_CCtx_s* context) const { ZSTD_freeCCtx(context); }
void TPixelPacker::TFreeContexts::operator()(ZSTD_DCtx_s* context) const { ZSTD_freeDCtx(context); }

TPixelPacker::TPixelPacker() : packer_(ZSTD_createCCtx()), unpacker_(ZSTD_createDCtx()) {
    if (!packer_ || !unpacker_) throw std::bad_alloc();
}

TPixelPacker::~TPixelPacker() = default;

std::vector<std::byte> TPixelPacker::Pack(std::span<const TPixel> pixels) {
    const std::size_t bytes = pixels.size_bytes();
    scratch_.resize(ZSTD_compressBound(bytes));
    const std::size_t packed = ZSTD_compressCCtx(packer_.get(), scratch_.data(), scratch_.size(), pixels.data(), bytes, kLevel);
    if (ZSTD_isError(packed) || packed > bytes - bytes / 8) return {};
    return {scratch_.begin(), scratch_.begin() + std::ptrdiff_t(packed)};
}

void TPixelPacker::Unpack(std::span<const std::byte> packed, std::span<TPixel> pixels) {
    const std::size_t unpacked = ZSTD_decompressDCtx(unpacker_.get(), pixels.data(), pixels.size_bytes(), packed.data(), packed.size());
    // Only our own packing comes here, whole and of the size it says.
    if (ZSTD_isError(unpacked) || unpacked != pixels.size_bytes()) throw std::logic_error("a kept step does not unpack");
}

}  // namespace drawing
