#include "drawing/region.h"

#include <algorithm>

namespace drawing {

namespace {

// The waste allowed at first, and how far it may grow before the bounding rectangle is as good.
constexpr double kFirstWaste = 2, kLastWaste = 64;

}  // namespace

// The union of two lists of intervals ordered from the left, touching ones joined; returns its
// width.
std::int64_t TRegionBuilder::Unite(const std::vector<TInterval>& a, const TInterval* b, const TInterval* bEnd, std::vector<TInterval>& united) {
    united.clear();
    std::int64_t width = 0;
    auto i = a.begin();
    while (i != a.end() || b != bEnd) {
        const TInterval next = b == bEnd || (i != a.end() && i->Begin <= b->Begin) ? *i++ : *b++;
        if (!united.empty() && next.Begin <= united.back().End) {
            const std::int32_t end = std::max(united.back().End, next.End);
            width += end - united.back().End;
            united.back().End = end;
        } else {
            united.push_back(next);
            width += next.End - next.Begin;
        }
    }
    return width;
}

void TRegionBuilder::Add(std::int32_t y, std::int32_t begin, std::int32_t end) {
    if (begin >= end) return;
    if (rows_.empty() || rows_.back().Y != y) {
        rows_.push_back({y, intervals_.size()});
    } else if (begin <= intervals_.back().End) {
        intervals_.back().End = std::max(intervals_.back().End, end);
        return;
    }
    intervals_.push_back({begin, end});
}

std::vector<TRect> TRegionBuilder::Rectangles() const {
    for (double waste = kFirstWaste; waste <= kLastWaste; waste *= 2) {
        std::vector<TRect> rectangles = Cover(waste);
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
std::vector<TRect> TRegionBuilder::Cover(double waste) const {
    std::vector<TRect> rectangles;
    std::vector<TInterval> band, united;
    std::int32_t top = 0, bottom = 0;
    std::int64_t covered = 0;
    const auto close = [&] {
        for (const TInterval& interval : band) rectangles.push_back({interval.Begin, top, interval.End, bottom});
        band.clear();
    };
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const std::int32_t y = rows_[row].Y;
        const TInterval* const first = intervals_.data() + rows_[row].First;
        const TInterval* const last = intervals_.data() + EndOf(row);
        std::int64_t pixels = 0;
        for (const TInterval* interval = first; interval != last; ++interval) pixels += interval->End - interval->Begin;
        if (!band.empty() && bottom == y) {
            // The same spans again, as a straight edge gives, keep the band as tight as it was.
            const auto same = [](const TInterval& a, const TInterval& b) { return a.Begin == b.Begin && a.End == b.End; };
            if (std::equal(band.begin(), band.end(), first, last, same)) {
                bottom = y + 1;
                covered += pixels;
                continue;
            }
            const std::int64_t width = Unite(band, first, last, united);
            if (double(width) * double(y + 1 - top) <= waste * double(covered + pixels)) {
                band.swap(united);
                bottom = y + 1;
                covered += pixels;
                continue;
            }
        }
        close();
        band.assign(first, last);
        top = y, bottom = y + 1, covered = pixels;
    }
    close();
    return rectangles;
}

}  // namespace drawing
