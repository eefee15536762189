#include "clipboard/picture_decoder.h"

#include <QImage>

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

std::span<const unsigned char> Unsigned(QByteArrayView bytes) { return {reinterpret_cast<const unsigned char*>(bytes.data()), std::size_t(bytes.size())}; }

}  // namespace

std::span<const TRasterType> RasterTypes() { return kRasterTypes; }

std::vector<const char*> PasteTypes() {
    std::vector<const char*> types;
    for (const TRasterType& type : kRasterTypes) types.push_back(type.MimeType);
    return types;
}

drawing::TArgbImage DecodeSelection(const TSelection& selection, QSize room, const TReadLimits& limits, TFailure* failure) {
    drawing::TArgbImage landed;
    if (selection.TypeIndex >= 0 && std::size_t(selection.TypeIndex) < std::size(kRasterTypes)) {
        landed = DecodeLanding(QByteArrayView(selection.Bytes.Data(), qsizetype(selection.Bytes.Size())), kRasterTypes[std::size_t(selection.TypeIndex)],
                               room, [&] { return limits.Over(); }, failure);
        if (landed.Empty() && !limits.Over()) Report(failure, TFailure::NotAPicture);
    }
    // What the reading found first; a reading or a decoding that gave up did so at the deadline.
    if (landed.Empty()) Report(failure, selection.Failure);
    if (landed.Empty()) Report(failure, limits.Over() ? TFailure::TooSlow : TFailure::NotSent);
    return landed;
}

drawing::TArgbImage LandingPart(const QImage& image, QSize room) {
    const QRect landing = image.rect() & QRect(QPoint(0, 0), room);
    if (image.isNull() || landing.isEmpty()) return {};
    const QImage argb = image.copy(landing).convertToFormat(QImage::Format_ARGB32);
    drawing::TArgbImage part(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) std::memcpy(part.Row(y).data(), argb.constScanLine(y), part.Row(y).size_bytes());
    return part;
}

drawing::TArgbImage DecodeLanding(QByteArrayView bytes, const TRasterType& type, QSize room, const TGiveUp& giveUp, TFailure* failure) {
    if (std::strcmp(type.Reader, "png") == 0) return ReadPng(Unsigned(bytes), room.width(), room.height(), giveUp, failure);
    if (std::strcmp(type.Reader, "jpeg") == 0) return ReadJpeg(Unsigned(bytes), room.width(), room.height(), giveUp, failure);
    if (std::strcmp(type.Reader, "gif") == 0) return ReadGif(Unsigned(bytes), room.width(), room.height(), giveUp, failure);
    return ReadBmp(Unsigned(bytes), room.width(), room.height(), giveUp, failure);
}

}  // namespace clipboard
