#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "drawing/geometry.h"

namespace drawing {

// Changed pixels as a few rectangles that cover them closely. The changes come as row spans,
// from the top row down and from left to right within a row. Neighbouring rows join one band
// while the band's area stays within a few times the pixels it covers; a band's spans are
// united, so that the rectangles come out as a screen region keeps them: bands from the top,
// each a row of rectangles from the left that neither overlap nor touch. A curve would need
// a band or two a row, so past a cap the covering is made coarser until it keeps to it.
class TRegionBuilder {
public:
    static constexpr std::size_t kMostRectangles = 512;

    // Adds [begin, end) of row y: rows from the top down, spans from the left within a row.
    void Add(std::int32_t y, std::int32_t begin, std::int32_t end) {
        if (begin >= end) return;
        if (rows_.empty() || rows_.back().Y != y) {
            rows_.push_back({y, intervals_.size()});
        } else if (begin <= intervals_.back().End) {
            intervals_.back().End = std::max(intervals_.back().End, end);
            return;
        }
        intervals_.push_back({begin, end});
    }
    // Forgets every span, keeping the room they took.
    void Clear() { intervals_.clear(), rows_.clear(); }
    bool Empty() const { return rows_.empty(); }
    std::vector<TRect> Rectangles() const;

private:
    struct TColumns {
        std::int32_t Begin, End;
    };
    struct TRowStart {
        std::int32_t Y;
        std::size_t First;  // its first interval; the next row's first ends them
    };
    std::vector<TRect> BandsWithin(double waste) const;
    static TColumns* Unite(const TColumns* a, const TColumns* aEnd, const TColumns* b, const TColumns* bEnd, TColumns* united,
                            std::int64_t& width);
    std::size_t EndOf(std::size_t row) const { return row + 1 < rows_.size() ? rows_[row + 1].First : intervals_.size(); }

    // Each row's spans, touching ones joined, one row after another.
    std::vector<TColumns> intervals_;
    std::vector<TRowStart> rows_;
};

}  // namespace drawing
