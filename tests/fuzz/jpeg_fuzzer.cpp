// Feeds any bytes to the JPEG reader of a paste, for the drawing area and for a room of a few
// pixels: it must never crash or read out of bounds, what it keeps must fit the room, and where
// libjpeg decodes the file whole too, the reader's pixels must be that picture's top-left part.
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "clipboard/jpeg_reader.h"

namespace {

struct TErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};
void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<TErrors*>(info->err)->Jump, 1); }
void Ignore(j_common_ptr, int) {}

// Larger pictures are only read, not compared, so that each input stays quick.
constexpr std::size_t kMostComparedPixels = std::size_t(1) << 20;

// The file decoded whole, the plain way, in the reader's colours; empty when libjpeg refuses it
// or it is too large to compare.
struct TWhole {
    int Width = 0, Height = 0;
    std::vector<std::uint32_t> Pixels;
};

bool DecodeWhole(jpeg_decompress_struct& info, TErrors& errors, const std::uint8_t* data, std::size_t size, TWhole& whole,
                 std::vector<JSAMPLE>& row) {
    if (setjmp(errors.Jump)) return false;
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));  // which fails on no bytes at all
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (std::size_t(info.image_width) * info.image_height > kMostComparedPixels) return false;
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    whole.Width = int(info.output_width), whole.Height = int(info.output_height);
    row.resize(std::size_t(whole.Width) * 4);
    for (int y = 0; y < whole.Height; ++y) {
        JSAMPROW rows[] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        for (int x = 0; x < whole.Width; ++x) {
            const JSAMPLE* p = row.data() + std::size_t(x) * 4;
            whole.Pixels.push_back(inks ? 0xFF000000u | std::uint32_t(p[0] * p[3] / 255) << 16 | std::uint32_t(p[1] * p[3] / 255) << 8 |
                                              std::uint32_t(p[2] * p[3] / 255)
                                        : 0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
        }
    }
    return true;
}

TWhole Whole(const std::uint8_t* data, std::size_t size) {
    jpeg_decompress_struct info{};
    TErrors errors{};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = Fail;
    errors.Manager.emit_message = Ignore;
    jpeg_create_decompress(&info);
    TWhole whole;
    std::vector<JSAMPLE> row;
    if (!DecodeWhole(info, errors, data, size, whole, row)) whole = {};
    jpeg_destroy_decompress(&info);
    return whole;
}

void Check(const std::uint8_t* data, std::size_t size, const TWhole& whole, int roomWidth, int roomHeight) {
    const drawing::TArgbImage read = clipboard::ReadJpeg({data, size}, roomWidth, roomHeight);
    if (read.Empty()) return;
    if (read.Width() > roomWidth || read.Height() > roomHeight) std::abort();
    if (whole.Pixels.empty()) return;
    if (std::min(whole.Width, roomWidth) != read.Width() || std::min(whole.Height, roomHeight) != read.Height()) std::abort();
    for (int y = 0; y < read.Height(); ++y)
        for (int x = 0; x < read.Width(); ++x)
            if (read.Row(y)[std::size_t(x)] != whole.Pixels[std::size_t(y) * std::size_t(whole.Width) + std::size_t(x)]) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TWhole whole = Whole(data, size);
    Check(data, size, whole, 441, 392);
    Check(data, size, whole, 5, 3);
    return 0;
}
