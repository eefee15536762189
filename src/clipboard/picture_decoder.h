#pragma once

#include <QByteArrayView>
#include <QSize>

#include <span>

#include "clipboard/png_reader.h"
#include "drawing/argb_image.h"

class QImage;

namespace clipboard {

// The types a paste reads, in the order it prefers them, each only by the reader of what it says
// it is: raster formats alone, none of which can name another file or run anything.
struct TRasterType {
    const char* MimeType;
    const char* Reader;
};
std::span<const TRasterType> RasterTypes();

// `bytes` read as `type` says they are, as far as they land in `room` from the top-left corner;
// empty when they are not a picture of that type, or when `giveUp` says so (PNG asks it at
// every row: an interlaced one is read whole, however large).
drawing::TArgbImage DecodeLanding(QByteArrayView bytes, const TRasterType& type, QSize room, const TGiveUp& giveUp = [] { return false; });

// A picture's part that lands in `room`, in whatever format Qt holds it; empty when none does.
drawing::TArgbImage LandingPart(const QImage& image, QSize room);

}  // namespace clipboard
