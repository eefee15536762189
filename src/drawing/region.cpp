#include "drawing/region.h"

#include <algorithm>
#include <memory>

namespace drawing {

namespace {

// The waste allowed at first, and how far it may grow before the bounding rectangle is as good.
constexpr double kFirstWaste = 2, kLastWaste = 64;

}  // namespace

// The union of two lists of intervals ordered from the left, touching ones joined, written from
// `united`, which has room for both; returns where it ends, and adds its width to `width`.
TRegionBuilder::TColumns* TRegionBuilder::Unite(const TColumns* a, const TColumns* aEnd, const TColumns* b, const TColumns* bEnd,
                                                 TColumns* united, std::int64_t& width) {
    TColumns* end = united;
    while (a != aEnd || b != bEnd) {
        const TColumns next = b == bEnd || (a != aEnd && a->Begin <= b->Begin) ? *a++ : *b++;
        if (end != united && next.Begin <= end[-1].End) {
            if (next.End > end[-1].End) width += next.End - end[-1].End, end[-1].End = next.End;
        } else {
            *end++ = next;
            width += next.End - next.Begin;
        }
    }
    return end;
}

std::vector<TRect> TRegionBuilder::Rectangles() const {
    for (double waste = kFirstWaste; waste <= kLastWaste; waste *= 2) {
        std::vector<TRect> rectangles = BandsWithin(waste);
        if (rectangles.size() <= kMostRectangles) return rectangles;
    }
    TRect bounds;
    for (std::size_t row = 0; row < rows_.size(); ++row)
        for (std::size_t i = rows_[row].First; i < EndOf(row); ++i)
            bounds = bounds.United({intervals_[i].Begin, rows_[row].Y, intervals_[i].End, rows_[row].Y + 1});
    return {bounds};
}

// One pass from the top: a row joins the band above it when the band's area, its spans united
// over all its rows, stays within `waste` times the changed pixels it covers.
std::vector<TRect> TRegionBuilder::BandsWithin(double waste) const {
    std::vector<TRect> rectangles;
    // A band, and the union of its rows' spans, has no more spans than all rows together.
    rectangles.reserve(intervals_.size());
    const auto room = std::make_unique_for_overwrite<TColumns[]>(2 * intervals_.size());
    TColumns *band = room.get(), *bandEnd = band, *united = room.get() + intervals_.size();
    std::int32_t top = 0, bottom = 0;
    std::int64_t covered = 0;
    const auto close = [&] {
        for (const TColumns* interval = band; interval != bandEnd; ++interval)
            rectangles.push_back({interval->Begin, top, interval->End, bottom});
    };
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const std::int32_t y = rows_[row].Y;
        const TColumns* const first = intervals_.data() + rows_[row].First;
        const TColumns* const last = intervals_.data() + EndOf(row);
        std::int64_t pixels = 0;
        for (const TColumns* interval = first; interval != last; ++interval) pixels += interval->End - interval->Begin;
        if (band != bandEnd && bottom == y) {
            // The same spans again, as a straight edge gives, keep the band as tight as it was.
            const auto same = [](const TColumns& a, const TColumns& b) { return a.Begin == b.Begin && a.End == b.End; };
            if (std::equal(band, bandEnd, first, last, same)) {
                bottom = y + 1;
                covered += pixels;
                continue;
            }
            std::int64_t width = 0;
            TColumns* const unitedEnd = Unite(band, bandEnd, first, last, united, width);
            if (double(width) * double(y + 1 - top) <= waste * double(covered + pixels)) {
                std::swap(band, united);
                bandEnd = unitedEnd;
                bottom = y + 1;
                covered += pixels;
                continue;
            }
        }
        close();
        bandEnd = std::copy(first, last, band);
        top = y, bottom = y + 1, covered = pixels;
    }
    close();
    return rectangles;
}

}  // namespace drawing
