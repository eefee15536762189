#include "clipboard/dib_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace clipboard {

namespace {

constexpr std::uint32_t kRgb = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr std::size_t kFileHeader = 14;

std::uint32_t Read(std::span<const unsigned char> bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

// One channel's mask: where its bits are, and how to bring them to eight.
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Largest = 0;
    explicit TChannel(std::uint32_t mask = 0) : Mask(mask), Shift(mask ? std::countr_zero(mask) : 0), Largest(mask >> Shift) {}
    std::uint32_t Of(std::uint32_t pixel) const {
        return Largest == 0 ? 255 : ((pixel & Mask) >> Shift) * 255 / Largest;
    }
};

struct TLayout {
    std::int64_t Width = 0, Height = 0;  // Height < 0: rows top-down
    int Bits = 0;
    std::uint32_t Compression = kRgb;
    std::array<TChannel, 4> Channels;  // red, green, blue, alpha
    bool HasAlpha = false;
    std::size_t Palette = 0, PaletteEntry = 4, Pixels = 0;  // where each begins
    std::size_t PaletteSize = 0;
};

bool IsRunLength(const TLayout& layout) { return layout.Compression == kRunLength8 || layout.Compression == kRunLength4; }

bool ReadLayout(std::span<const unsigned char> bytes, TLayout& layout) {
    if (bytes.size() < 12) return false;
    const std::uint32_t header = Read(bytes, 0, 4);
    if (header == 12) {
        layout.Width = Read(bytes, 4, 2), layout.Height = Read(bytes, 6, 2), layout.Bits = int(Read(bytes, 10, 2));
        layout.PaletteEntry = 3;
    } else if (header >= 40 && header <= bytes.size()) {
        layout.Width = std::int32_t(Read(bytes, 4, 4)), layout.Height = std::int32_t(Read(bytes, 8, 4));
        layout.Bits = int(Read(bytes, 14, 2));
        layout.Compression = Read(bytes, 16, 4);
        layout.PaletteSize = Read(bytes, 32, 4);
    } else {
        return false;
    }
    std::size_t at = header;
    if (layout.Compression == kBitFields || layout.Compression == kAlphaBitFields) {
        const int masks = layout.Compression == kAlphaBitFields || header >= 56 ? 4 : 3;
        // A header of 52 bytes or more holds its masks; a plain one has them after it.
        const std::size_t from = header >= 52 ? 40 : header;
        if (from + std::size_t(masks) * 4 > bytes.size()) return false;
        for (int i = 0; i < masks; ++i) layout.Channels[std::size_t(i)] = TChannel(Read(bytes, from + std::size_t(i) * 4, 4));
        layout.HasAlpha = masks == 4 && layout.Channels[3].Mask != 0;
        if (header < 52) at += std::size_t(masks) * 4;
    } else if (IsRunLength(layout)) {
        // Run lengths come bottom-up only, of one depth each.
        if (layout.Bits != (layout.Compression == kRunLength8 ? 8 : 4) || layout.Height < 0) return false;
    } else if (layout.Compression != kRgb) {
        return false;
    } else if (layout.Bits == 16) {
        layout.Channels = {TChannel(0x7C00), TChannel(0x03E0), TChannel(0x001F), TChannel()};
    } else if (layout.Bits == 24 || layout.Bits == 32) {
        layout.Channels = {TChannel(0xFF0000), TChannel(0x00FF00), TChannel(0x0000FF), TChannel()};
    }
    if (layout.Bits <= 8) {
        if (layout.Bits != 1 && layout.Bits != 4 && layout.Bits != 8) return false;
        const std::size_t most = std::size_t(1) << layout.Bits;
        layout.PaletteSize = layout.PaletteSize == 0 ? most : std::min<std::size_t>(layout.PaletteSize, most);
    } else if (layout.Bits != 16 && layout.Bits != 24 && layout.Bits != 32) {
        return false;
    } else {
        // A palette beside true colours only suggests colours to show them with.
        layout.PaletteSize = std::min<std::size_t>(layout.PaletteSize, 256);
    }
    layout.Palette = at;
    layout.Pixels = at + layout.PaletteSize * layout.PaletteEntry;
    return layout.Width > 0 && layout.Height != 0 && layout.Pixels <= bytes.size();
}

// The part of `rows` rows that lands in a room of `width` × `height`, transparent.
drawing::TArgbImage Landing(const TLayout& layout, std::int64_t rows, int width, int height) {
    return drawing::TArgbImage(int(std::min<std::int64_t>(layout.Width, std::max(width, 0))), int(std::min<std::int64_t>(rows, std::max(height, 0))));
}

std::uint32_t PaletteColour(std::span<const unsigned char> bytes, const TLayout& layout, std::size_t index) {
    if (index >= layout.PaletteSize) return 0xFF000000u;
    const std::size_t at = layout.Palette + index * layout.PaletteEntry;
    return 0xFF000000u | std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 1]) << 8 | bytes[at];
}

// Run-length encoded rows, bottom-up: runs of one index (two alternating ones at 4 bits), runs of
// indices as they are, the end of a row, a jump, the end of the picture. The part that lands is
// the top rows, so the stream is read through from the bottom; what costs time is its bytes and
// the pixels that land, whatever the runs claim. Pixels the stream jumps over stay transparent.
drawing::TArgbImage ReadRunLengths(std::span<const unsigned char> bytes, const TLayout& layout, int width, int height, const TGiveUp& giveUp,
                                   TFailure* failure) {
    const std::int64_t rows = layout.Height;
    drawing::TArgbImage part = Landing(layout, rows, width, height);
    if (part.Empty()) return {};
    const int landingWidth = part.Width(), landingHeight = part.Height();
    const bool nibbles = layout.Compression == kRunLength4;
    std::int64_t x = 0, row = 0;  // row 0 is the bottom one
    const auto put = [&](unsigned index) {
        const std::int64_t y = rows - 1 - row;
        if (x < landingWidth && y >= 0 && y < landingHeight) part.Row(int(y))[std::size_t(x)] = PaletteColour(bytes, layout, index);
        ++x;
    };
    std::size_t at = layout.Pixels;
    const auto has = [&](std::size_t count) { return bytes.size() - at >= count; };
    // Past the top row nothing more can land.
    for (std::size_t pairs = 1; row < rows; ++pairs) {
        if (!has(2)) {
            Report(failure, TFailure::CutShort);
            return {};
        }
        if (pairs % 65536 == 1 && giveUp()) return {};
        const unsigned count = bytes[at], value = bytes[at + 1];
        at += 2;
        if (count > 0) {
            // Only as much of a run as can still land on its row is worked through.
            const std::int64_t landing = std::clamp<std::int64_t>(landingWidth - x, 0, count);
            for (std::int64_t i = 0; i < landing; ++i) put(nibbles ? (i % 2 ? value & 15 : value >> 4) : value);
            x += count - landing;
            continue;
        }
        if (value == 0 || value == 1) {  // the end of a row, of the picture
            if (giveUp()) return {};
            if (value == 1) break;
            x = 0, ++row;
            continue;
        }
        // A jump right and up, or `value` indices as they are, padded to whole 16-bit words.
        const std::size_t stored = value == 2 ? 2 : nibbles ? (value + 1) / 2 : value;
        if (!has(stored)) {
            Report(failure, TFailure::CutShort);
            return {};
        }
        if (value == 2) {
            x += bytes[at], row += bytes[at + 1];
            at += 2;
            continue;
        }
        for (unsigned i = 0; i < value; ++i) put(nibbles ? (i % 2 ? bytes[at + i / 2] & 15 : bytes[at + i / 2] >> 4) : bytes[at + i]);
        at += stored + stored % 2;
        at = std::min(at, bytes.size());
    }
    return part;
}

// The rows of `layout`, read as far as they land.
drawing::TArgbImage ReadRows(std::span<const unsigned char> bytes, const TLayout& layout, int width, int height, const TGiveUp& giveUp,
                             TFailure* failure) {
    if (IsRunLength(layout)) return ReadRunLengths(bytes, layout, width, height, giveUp, failure);
    const std::int64_t rows = layout.Height < 0 ? -layout.Height : layout.Height;
    const std::int64_t stride = (layout.Width * layout.Bits + 31) / 32 * 4;
    if (rows > std::int64_t(bytes.size()) || stride * rows > std::int64_t(bytes.size() - layout.Pixels)) {
        Report(failure, TFailure::CutShort);
        return {};
    }
    drawing::TArgbImage part = Landing(layout, rows, width, height);
    if (part.Empty()) return {};
    const int landingWidth = part.Width(), landingHeight = part.Height();
    for (int y = 0; y < landingHeight; ++y) {
        if (giveUp()) return {};
        const std::int64_t stored = layout.Height < 0 ? y : rows - 1 - y;
        const std::size_t row = layout.Pixels + std::size_t(stored * stride);
        auto out = part.Row(y);
        for (int x = 0; x < landingWidth; ++x) {
            if (layout.Bits <= 8) {
                const std::size_t bit = std::size_t(x) * std::size_t(layout.Bits);
                const unsigned byte = bytes[row + bit / 8];
                const unsigned index = byte >> (8 - layout.Bits - int(bit % 8)) & ((1u << layout.Bits) - 1);
                out[std::size_t(x)] = PaletteColour(bytes, layout, index);
                continue;
            }
            const std::uint32_t pixel = Read(bytes, row + std::size_t(x) * std::size_t(layout.Bits / 8), layout.Bits / 8);
            const auto& [red, green, blue, alpha] = layout.Channels;
            out[std::size_t(x)] = (layout.HasAlpha ? alpha.Of(pixel) : 255u) << 24 | red.Of(pixel) << 16 | green.Of(pixel) << 8 | blue.Of(pixel);
        }
    }
    return part;
}

bool IsFileHeader(std::span<const unsigned char> bytes) { return bytes.size() >= kFileHeader && bytes[0] == 'B' && bytes[1] == 'M'; }

}  // namespace

drawing::TArgbImage ReadDib(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp, TFailure* failure) {
    TLayout layout;
    if (!ReadLayout(bytes, layout)) return {};
    return ReadRows(bytes, layout, width, height, giveUp, failure);
}

drawing::TArgbImage ReadBmp(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp, TFailure* failure) {
    if (!IsFileHeader(bytes)) return {};
    const std::span<const unsigned char> dib = bytes.subspan(kFileHeader);
    TLayout layout;
    if (!ReadLayout(dib, layout)) return {};
    const std::uint32_t rowsAt = Read(bytes, 10, 4);
    if (rowsAt < kFileHeader + layout.Pixels) return {};
    if (rowsAt > bytes.size()) {
        Report(failure, TFailure::CutShort);
        return {};
    }
    layout.Pixels = rowsAt - kFileHeader;
    return ReadRows(dib, layout, width, height, giveUp, failure);
}

}  // namespace clipboard
