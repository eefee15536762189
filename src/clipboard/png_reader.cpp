#include "clipboard/png_reader.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace clipboard {

namespace {

struct TSource {
    std::span<const unsigned char> Bytes;
    const TGiveUp& GiveUp;
    TFailure* Failure;
    std::size_t Read = 0;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<TSource*>(png_get_io_ptr(png));
    if (source->GiveUp()) png_error(png, "given up");
    if (length > source->Bytes.size() - source->Read) {
        Report(source->Failure, TFailure::CutShort);
        png_error(png, "cut short");
    }
    std::memcpy(into, source->Bytes.data() + source->Read, length);
    source->Read += length;
}

// libpng's warnings go nowhere: a paste that fails rings the bell instead.
void IgnoreWarning(png_structp, png_const_charp) {}
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// The chunks that do not make pixels: libpng passes over them unread, however many or large.
constexpr png_byte kIgnoredChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                      "sCAL\0sBIT\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";

// Only what is needed is read, and neither the sizes a file claims nor its other chunks can
// cost more than rows of at most kWidestPng pixels.
void LimitWhatIsRead(png_structp png) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kIgnoredChunks, int(sizeof kIgnoredChunks / 5));
    png_set_user_limits(png, kWidestPng, PNG_UINT_31_MAX);
    png_set_chunk_cache_max(png, 16);
    png_set_chunk_malloc_max(png, 1 << 20);
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // A fuzzer's changes would otherwise all end at the chunks' checksums.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
}

// How a pixel of a row in the file's own form becomes 0xAARRGGBB, as libpng's expansion would
// make it (palettes and grey below 8 bits spread to 8 bits, tRNS to alpha, 16 bits scaled to 8
// with png_set_scale_16's rounding), but for the pixels that land alone: libpng would expand
// every row of every pass at its whole width.
class TPixelForm {
public:
    TPixelForm(png_structp png, png_infop info)
        : colorType_(png_get_color_type(png, info)), depth_(png_get_bit_depth(png, info)), channels_(png_get_channels(png, info)) {
        palette_.fill(0xFF000000u);
        png_colorp colors = nullptr;
        int count = 0;
        if (png_get_PLTE(png, info, &colors, &count) == 0) count = 0;
        for (int index = 0; index < count; ++index)
            palette_[std::size_t(index)] = 0xFF000000u | std::uint32_t(colors[index].red) << 16 | std::uint32_t(colors[index].green) << 8 | colors[index].blue;
        png_bytep alphas = nullptr;
        int alphaCount = 0;
        png_color_16p key = nullptr;
        if (png_get_tRNS(png, info, &alphas, &alphaCount, &key) == 0) return;
        if (colorType_ == PNG_COLOR_TYPE_PALETTE) {
            for (int index = 0; index < std::min(alphaCount, 256); ++index)
                palette_[std::size_t(index)] = (palette_[std::size_t(index)] & 0xFFFFFFu) | std::uint32_t(alphas[index]) << 24;
        } else if (key != nullptr) {
            keyed_ = true, key_ = *key;
        }
    }

    std::uint32_t operator()(const png_byte* row, png_uint_32 x) const {
        const auto sample = [&](int channel) { return Sample(row, x, channel); };
        switch (colorType_) {
            case PNG_COLOR_TYPE_PALETTE: return palette_[sample(0)];
            case PNG_COLOR_TYPE_GRAY: {
                const unsigned grey = sample(0);
                return Argb(keyed_ && grey == key_.gray ? 0 : 255, To8(grey), To8(grey), To8(grey));
            }
            case PNG_COLOR_TYPE_GRAY_ALPHA: return Argb(To8(sample(1)), To8(sample(0)), To8(sample(0)), To8(sample(0)));
            case PNG_COLOR_TYPE_RGB: {
                const unsigned red = sample(0), green = sample(1), blue = sample(2);
                const bool clear = keyed_ && red == key_.red && green == key_.green && blue == key_.blue;
                return Argb(clear ? 0 : 255, To8(red), To8(green), To8(blue));
            }
            default: return Argb(To8(sample(3)), To8(sample(0)), To8(sample(1)), To8(sample(2)));
        }
    }

private:
    static std::uint32_t Argb(unsigned alpha, unsigned red, unsigned green, unsigned blue) { return alpha << 24 | red << 16 | green << 8 | blue; }

    // One channel of pixel x as the file stores it: packed bits, a byte, or two bytes high first.
    unsigned Sample(const png_byte* row, png_uint_32 x, int channel) const {
        const std::size_t index = std::size_t(x) * std::size_t(channels_) + std::size_t(channel);
        if (depth_ == 16) return unsigned(row[2 * index]) << 8 | row[2 * index + 1];
        if (depth_ == 8) return row[index];
        const std::size_t bit = index * std::size_t(depth_);
        return unsigned(row[bit / 8] >> (8 - depth_ - int(bit % 8))) & ((1u << depth_) - 1);
    }

    unsigned To8(unsigned value) const {
        switch (depth_) {
            case 1: return value * 255;
            case 2: return value * 85;
            case 4: return value * 17;
            case 16: {
                const int high = int(value >> 8), low = int(value & 0xFF);
                return unsigned(high + (((low - high + 128) * 65535) >> 24));
            }
            default: return value;
        }
    }

    int colorType_, depth_, channels_;
    // Black and opaque beyond the file's palette, as libpng expands such an index.
    std::array<std::uint32_t, 256> palette_;
    bool keyed_ = false;
    png_color_16 key_{};
};

// What libpng may jump out of: only plain values live here, the buffers in the caller. The rows
// come as the file has them, an interlaced file's pass by pass; each pixel that lands is put in
// its place, and the reading ends with the last row that lands of the last pass.
bool DecodeRows(png_structp png, png_infop info, int roomWidth, int roomHeight, const TGiveUp& giveUp, std::vector<png_byte>& row,
                drawing::TArgbImage& kept) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (roomWidth <= 0 || roomHeight <= 0) return false;
    const bool interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
    const TPixelForm form(png, info);
    png_start_read_image(png);
    kept = drawing::TArgbImage(std::int32_t(std::min<png_uint_32>(width, png_uint_32(roomWidth))),
                               std::int32_t(std::min<png_uint_32>(height, png_uint_32(roomHeight))));
    row.resize(png_get_rowbytes(png, info));
    const int passes = interlaced ? 7 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        const png_uint_32 columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
        if (rows == 0 || columns == 0) continue;  // libpng passes over an empty pass
        for (png_uint_32 passRow = 0; passRow < rows; ++passRow) {
            const png_uint_32 y = interlaced ? PNG_ROW_FROM_PASS_ROW(passRow, pass) : passRow;
            if (pass == passes - 1 && y >= png_uint_32(kept.Height())) return true;
            if (giveUp()) return false;
            png_read_row(png, row.data(), nullptr);
            if (y >= png_uint_32(kept.Height())) continue;
            const auto into = kept.Row(std::int32_t(y));
            for (png_uint_32 column = 0; column < columns; ++column) {
                const png_uint_32 x = interlaced ? PNG_COL_FROM_PASS_COL(column, pass) : column;
                if (x >= into.size()) break;
                into[x] = form(row.data(), column);
            }
        }
    }
    return true;
}

// The width the header chunk, always the first, gives; 0 where there is none.
png_uint_32 HeaderWidth(std::span<const unsigned char> bytes) {
    if (bytes.size() < 20 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return 0;
    return png_uint_32(bytes[16]) << 24 | png_uint_32(bytes[17]) << 16 | png_uint_32(bytes[18]) << 8 | bytes[19];
}

}  // namespace

drawing::TArgbImage ReadPng(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp, TFailure* failure) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return {};
    // libpng refuses it too, but says why only in words.
    if (HeaderWidth(bytes) > png_uint_32(kWidestPng)) {
        Report(failure, TFailure::TooLarge);
        return {};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    TSource source{bytes, giveUp, failure};
    std::vector<png_byte> row;
    drawing::TArgbImage kept;
    bool read = false;
    const auto destroy = [&] { png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr); };
    if (info != nullptr) {
        png_set_read_fn(png, &source, ReadFromMemory);
        LimitWhatIsRead(png);
        try {
            read = DecodeRows(png, info, width, height, giveUp, row, kept);
        } catch (...) {
            destroy();  // a failed allocation of ours, passed on
            throw;
        }
    }
    destroy();
    if (!read) return {};
    return kept;
}

}  // namespace clipboard
