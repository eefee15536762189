#pragma once

#include <QImage>

#include "drawing/bitmap.h"

namespace platform {

// A bitmap's pixels as Qt reads them, without a copy: the surface stores them opaque, as
// Format_RGB32 has them. Read-only, and valid while the bitmap lives and keeps its size.
inline QImage ViewOf(const drawing::TBitmap& bitmap) {
    return QImage(reinterpret_cast<const uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                  qsizetype(bitmap.Width()) * qsizetype(sizeof(drawing::TPixel)), QImage::Format_RGB32);
}

}  // namespace platform
