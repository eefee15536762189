#include "drawing/region.h"

#include <algorithm>

namespace drawing {

namespace {

struct TInterval {
    std::int32_t Begin, End;
};

// The waste allowed at first, and how far it may grow before the bounding rectangle is as good.
constexpr double kFirstWaste = 2, kLastWaste = 64;

// The union of two lists of intervals ordered from the left; touching ones become one.
void Unite(const std::vector<TInterval>& a, const std::vector<TInterval>& b, std::vector<TInterval>& united) {
    united.clear();
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const TInterval next = j >= b.size() || (i < a.size() && a[i].Begin <= b[j].Begin) ? a[i++] : b[j++];
        if (!united.empty() && next.Begin <= united.back().End) united.back().End = std::max(united.back().End, next.End);
        else united.push_back(next);
    }
}

std::int64_t Width(const std::vector<TInterval>& intervals) {
    std::int64_t width = 0;
    for (const TInterval& interval : intervals) width += interval.End - interval.Begin;
    return width;
}

}  // namespace

void TRegionBuilder::Add(std::int32_t y, std::int32_t begin, std::int32_t end) {
    if (begin < end) spans_.push_back({y, begin, end});
}

std::vector<TRect> TRegionBuilder::Rectangles() const {
    for (double waste = kFirstWaste; waste <= kLastWaste; waste *= 2) {
        std::vector<TRect> rectangles = Cover(waste);
        if (rectangles.size() <= kMostRectangles) return rectangles;
    }
    TRect bounds;
    for (const TSpan& span : spans_) bounds = bounds.United({span.Begin, span.Y, span.End, span.Y + 1});
    return {bounds};
}

// One pass from the top: a row joins the band above it when the band's area, its spans united
// over all its rows, stays within `waste` times the changed pixels it covers.
std::vector<TRect> TRegionBuilder::Cover(double waste) const {
    std::vector<TRect> rectangles;
    std::vector<TInterval> band, row, united;
    std::int32_t top = 0, bottom = 0;
    std::int64_t covered = 0;
    const auto close = [&] {
        for (const TInterval& interval : band) rectangles.push_back({interval.Begin, top, interval.End, bottom});
        band.clear();
    };
    for (std::size_t i = 0; i < spans_.size();) {
        const std::int32_t y = spans_[i].Y;
        row.clear();
        for (; i < spans_.size() && spans_[i].Y == y; ++i) row.push_back({spans_[i].Begin, spans_[i].End});
        Unite(row, {}, united);
        row.swap(united);
        const std::int64_t pixels = Width(row);
        if (!band.empty() && bottom == y) {
            Unite(band, row, united);
            if (double(Width(united)) * double(y + 1 - top) <= waste * double(covered + pixels)) {
                band.swap(united);
                bottom = y + 1;
                covered += pixels;
                continue;
            }
        }
        close();
        band = row;
        top = y, bottom = y + 1, covered = pixels;
    }
    close();
    return rectangles;
}

}  // namespace drawing
