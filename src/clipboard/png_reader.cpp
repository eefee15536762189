#include "clipboard/png_reader.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace clipboard {

namespace {

struct TSource {
    std::span<const unsigned char> Bytes;
    const TGiveUp& GiveUp;
    std::size_t Read = 0;
};

void ReadFromMemory(png_structp png, png_bytep into, png_size_t length) {
    auto* source = static_cast<TSource*>(png_get_io_ptr(png));
    if (source->GiveUp()) png_error(png, "given up");
    if (length > source->Bytes.size() - source->Read) png_error(png, "cut short");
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

// Every format becomes 8-bit channels laid out as 0xAARRGGBB words.
void AskForArgb(png_structp png, png_infop info) {
    png_set_expand(png);  // palettes, grey below 8 bits and tRNS become full channels
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    if constexpr (std::endian::native == std::endian::little) png_set_bgr(png);
    else png_set_swap_alpha(png);
    png_read_update_info(png, info);
}

// What libpng may jump out of: only plain values live here, the buffers in the caller.
bool DecodeRows(png_structp png, png_infop info, int roomWidth, int roomHeight, const TGiveUp& giveUp, std::vector<png_byte>& row,
                drawing::TArgbImage& kept) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const int passes = png_set_interlace_handling(png);
    AskForArgb(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4 || roomWidth <= 0 || roomHeight <= 0) return false;
    kept = drawing::TArgbImage(std::int32_t(std::min<png_uint_32>(width, png_uint_32(roomWidth))),
                               std::int32_t(std::min<png_uint_32>(height, png_uint_32(roomHeight))));
    row.resize(std::size_t(width) * 4);
    // A pass fills some pixels of each row; the row buffer carries the kept part between passes.
    const std::size_t keptBytes = std::size_t(kept.Width()) * 4;
    const png_uint_32 lastRow = passes > 1 ? height : png_uint_32(kept.Height());
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < lastRow; ++y) {
            if (giveUp()) return false;
            std::uint32_t* keptRow = y < png_uint_32(kept.Height()) ? kept.Row(std::int32_t(y)).data() : nullptr;
            if (keptRow && pass > 0) std::memcpy(row.data(), keptRow, keptBytes);
            png_read_row(png, row.data(), nullptr);
            if (keptRow) std::memcpy(keptRow, row.data(), keptBytes);
        }
    return true;
}

}  // namespace

drawing::TArgbImage ReadPng(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return {};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    if (png == nullptr) return {};
    png_infop info = png_create_info_struct(png);
    TSource source{bytes, giveUp};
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
