#include "clipboard/jpeg_reader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include <algorithm>
#include <vector>

#include "clipboard/decode_bound.h"

namespace clipboard {

namespace {

// libjpeg reports a failure by jumping back here; its warnings go nowhere.
struct TErrors {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
};
void Fail(j_common_ptr info) { std::longjmp(reinterpret_cast<TErrors*>(info->err)->Jump, 1); }
void Ignore(j_common_ptr, int) {}
void Quiet(j_common_ptr) {}

// The file's bytes, handed to libjpeg a piece at a time so that `giveUp` is asked between pieces.
struct TSource {
    jpeg_source_mgr Manager;
    std::span<const unsigned char> Bytes;
    const TGiveUp& GiveUp;
    TFailure* Failure;
    std::size_t Given = 0;
};
constexpr std::size_t kPiece = std::size_t(64) << 10;

void Start(j_decompress_ptr) {}
void Finish(j_decompress_ptr) {}

boolean Fill(j_decompress_ptr info) {
    auto* source = reinterpret_cast<TSource*>(info->src);
    // A file that ends before its picture does is damaged, and is read no further.
    if (source->GiveUp()) Fail(reinterpret_cast<j_common_ptr>(info));
    if (source->Given >= source->Bytes.size()) {
        Report(source->Failure, TFailure::CutShort);
        Fail(reinterpret_cast<j_common_ptr>(info));
    }
    const std::size_t piece = std::min(kPiece, source->Bytes.size() - source->Given);
    source->Manager.next_input_byte = source->Bytes.data() + source->Given;
    source->Manager.bytes_in_buffer = piece;
    source->Given += piece;
    return TRUE;
}

void Skip(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<TSource*>(info->src);
    while (count > long(source->Manager.bytes_in_buffer)) {
        count -= long(source->Manager.bytes_in_buffer);
        source->Manager.bytes_in_buffer = 0;
        Fill(info);
    }
    if (count <= 0) return;
    source->Manager.next_input_byte += count;
    source->Manager.bytes_in_buffer -= std::size_t(count);
}

// A progressive file's scans are all decoded before its first row comes out; libjpeg reports its
// progress through each scan a row of blocks at a time, and `giveUp` is asked there too, so that
// a file of thousands of scans is given up as soon as any other.
struct TProgress {
    jpeg_progress_mgr Manager;
    const TGiveUp& GiveUp;
};
void Progressed(j_common_ptr info) {
    if (reinterpret_cast<TProgress*>(info->progress)->GiveUp()) Fail(info);
}

// What decoding holds at once: every coefficient of the picture for a progressive frame, else
// one row of blocks and the rows a colour is upsampled from.
std::size_t DecodingBytes(const jpeg_decompress_struct& info) {
    std::size_t coefficients = 0;
    for (int component = 0; component < info.num_components; ++component) {
        const jpeg_component_info& each = info.comp_info[component];
        const std::size_t rows = jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info)) ? each.height_in_blocks : each.v_samp_factor;
        coefficients += std::size_t(each.width_in_blocks) * rows * sizeof(JBLOCK);
    }
    return coefficients + std::size_t(info.image_width) * std::size_t(info.num_components) * 4 * DCTSIZE * info.max_v_samp_factor;
}

// An Adobe CMYK file stores its inks inverted, as Qt reads them too.
std::uint32_t FromInks(const JSAMPLE* cmyk) {
    const auto channel = [&](int ink) { return std::uint32_t(cmyk[ink] * cmyk[3] / 255); };
    return 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
}

// What libjpeg may jump out of: only plain values live here, the buffers in the caller.
bool DecodeRows(jpeg_decompress_struct& info, TErrors& errors, int roomWidth, int roomHeight, const TGiveUp& giveUp,
                std::vector<JSAMPLE>& row, drawing::TArgbImage& kept, TFailure* failure) {
    if (setjmp(errors.Jump)) {
        // Beside the frame's blocks, libjpeg's own tables may still pass the bound.
        if (errors.Manager.msg_code == JERR_OUT_OF_MEMORY) Report(failure, TFailure::TooLarge);
        return false;
    }
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || roomWidth <= 0 || roomHeight <= 0) return false;
    if (DecodingBytes(info) > kDecodeBound) {
        Report(failure, TFailure::TooLarge);
        return false;
    }
    info.mem->max_memory_to_use = long(kDecodeBound);
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inks ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    JDIMENSION left = 0, width = std::min<JDIMENSION>(info.output_width, JDIMENSION(roomWidth));
    if (width < info.output_width) jpeg_crop_scanline(&info, &left, &width);
    kept = drawing::TArgbImage(std::int32_t(std::min<JDIMENSION>(info.output_width, JDIMENSION(roomWidth))),
                               std::int32_t(std::min<JDIMENSION>(info.output_height, JDIMENSION(roomHeight))));
    row.resize(std::size_t(width) * std::size_t(info.output_components));
    for (std::int32_t y = 0; y < kept.Height(); ++y) {
        if (giveUp()) return false;
        JSAMPROW rows[] = {row.data()};
        if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
        const auto into = kept.Row(y);
        for (std::size_t x = 0; x < into.size(); ++x) {
            const JSAMPLE* pixel = row.data() + x * 4;
            into[x] = inks ? FromInks(pixel) : std::uint32_t(pixel[0]) | std::uint32_t(pixel[1]) << 8 | std::uint32_t(pixel[2]) << 16 | 0xFF000000u;
        }
    }
    return true;
}

}  // namespace

drawing::TArgbImage ReadJpeg(std::span<const unsigned char> bytes, int width, int height, const TGiveUp& giveUp, TFailure* failure) {
    if (bytes.size() < 3 || bytes[0] != 0xFF || bytes[1] != 0xD8 || bytes[2] != 0xFF) return {};
    jpeg_decompress_struct info{};
    TErrors errors{};
    info.err = jpeg_std_error(&errors.Manager);
    errors.Manager.error_exit = Fail;
    errors.Manager.emit_message = Ignore;
    errors.Manager.output_message = Quiet;
    jpeg_create_decompress(&info);
    TSource source{{}, bytes, giveUp, failure};
    source.Manager = {nullptr, 0, Start, Fill, Skip, jpeg_resync_to_restart, Finish};
    info.src = &source.Manager;
    TProgress progress{{Progressed, 0, 0, 0, 0}, giveUp};
    info.progress = &progress.Manager;
    std::vector<JSAMPLE> row;
    drawing::TArgbImage kept;
    bool read = false;
    try {
        read = DecodeRows(info, errors, width, height, giveUp, row, kept, failure);
    } catch (...) {
        jpeg_destroy_decompress(&info);  // a failed allocation of ours, passed on
        throw;
    }
    jpeg_destroy_decompress(&info);
    if (!read) return {};
    return kept;
}

}  // namespace clipboard
