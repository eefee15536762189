/*
 * Turns the bytes of a paste into a picture, with one constant table tying each MIME type to its
 * reader. The table's order gives the names to ask for, and the selection's index leads back to
 * the same row, whose reader name then picks the decoder.
 */
#include "clipboard/picture_decoder.h"

#include <cstring>

#include "clipboard/dib_reader.h"
#include "clipboard/gif_reader.h"
#include "clipboard/jpeg_reader.h"

namespace clipboard {

namespace {

// PNG, the clipboard's common tongue, first.
constexpr TRasterType kRasterTypes[] = {
    {"image/png", "png"}, {"image/bmp", "bmp"}, {"image/x-bmp", "bmp"}, {"image/jpeg", "jpeg"}, {"image/gif", "gif"},
};

}  // namespace

std::span<const TRasterType> RasterTypes() { return kRasterTypes; }

// Position i here must stay row i of the table, since DecodeSelection indexes it by TypeIndex: 3
// means JPEG.
std::vector<const char*> PasteTypes() {
    std::vector<const char*> types;
    for (const TRasterType& type : kRasterTypes) types.push_back(type.MimeType);
    return types;
}

drawing::TArgbImage DecodeSelection(const TSelection& selection, int width, int height, const TReadLimits& limits, TFailure* failure) {
    drawing::TArgbImage landed;
    if (selection.TypeIndex >= 0 && std::size_t(selection.TypeIndex) < std::size(kRasterTypes)) {
        const std::span bytes(reinterpret_cast<const unsigned char*>(selection.Bytes.Data()), selection.Bytes.Size());
        landed = DecodeLanding(bytes, kRasterTypes[std::size_t(selection.TypeIndex)], width, height, [&] { return limits.Over(); }, failure);
        // Asked again after decoding, so that a picture abandoned at the deadline is not called
        // NotAPicture.
        if (landed.Empty() && !limits.Over()) Report(failure, TFailure::NotAPicture);
    }
    // What the reading found first; a reading or a decoding that gave up did so at the deadline.
    if (landed.Empty()) {
        Report(failure, selection.Failure);
        Report(failure, limits.Over() ? TFailure::TooSlow : TFailure::NotSent);
    }
    return landed;
}

drawing::TArgbImage DecodeLanding(std::span<const unsigned char> bytes, const TRasterType& type, int width, int height, const TGiveUp& giveUp,
                                  TFailure* failure) {
    if (std::strcmp(type.Reader, "png") == 0) return ReadPng(bytes, width, height, giveUp, failure);
    if (std::strcmp(type.Reader, "jpeg") == 0) return ReadJpeg(bytes, width, height, giveUp, failure);
    if (std::strcmp(type.Reader, "gif") == 0) return ReadGif(bytes, width, height, giveUp, failure);
    // Both BMP types end here, as would any unmatched reader name, so a new format needs its own
    // branch above.
    return ReadBmp(bytes, width, height, giveUp, failure);
}

}  // namespace clipboard
