#pragma once

#include <span>
#include <vector>

#include "clipboard/png_reader.h"
#include "clipboard/read_limits.h"
#include "clipboard/selection.h"
#include "drawing/argb_image.h"

namespace clipboard {

// The types a paste reads, in the order it prefers them, each only by the reader of what it says
// it is: raster formats alone, none of which can name another file or run anything.
struct TRasterType {
    const char* MimeType;
    const char* Reader;
};
std::span<const TRasterType> RasterTypes();
// The raster types' names, in the same order: what a paste asks another program for.
std::vector<const char*> PasteTypes();

// `bytes` read as `type` says they are, as far as they land in a room of `width` × `height` from
// the top-left corner, within the decoding bound; empty when they are not a picture of that
// type, when decoding them would pass the bound, or when `giveUp` says so. `failure`, where
// given, is told CutShort or TooLarge where that is why.
drawing::TArgbImage DecodeLanding(std::span<const unsigned char> bytes, const TRasterType& type, int width, int height,
                                  const TGiveUp& giveUp = [] { return false; }, TFailure* failure = nullptr);

// What a paste read, decoded by the reader of the type it came as (an index into PasteTypes()),
// within `limits`; empty when nothing came. `failure`, where given, is told why it is empty.
drawing::TArgbImage DecodeSelection(const TSelection& selection, int width, int height, const TReadLimits& limits, TFailure* failure = nullptr);

}  // namespace clipboard
