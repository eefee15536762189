#pragma once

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

    void Add(std::int32_t y, std::int32_t begin, std::int32_t end);
    bool Empty() const { return spans_.empty(); }
    std::vector<TRect> Rectangles() const;

private:
    struct TSpan {
        std::int32_t Y, Begin, End;
    };
    std::vector<TRect> Cover(double waste) const;

    std::vector<TSpan> spans_;
};

}  // namespace drawing
