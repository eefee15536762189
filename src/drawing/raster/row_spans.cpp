/*
 * Stores spans by row, then sorts and merges them while painting.
 */
#include "drawing/raster/row_spans.h"

#include <algorithm>

namespace drawing::raster {

void TRowSpans::Add(std::int64_t y, std::int64_t xBegin, std::int64_t xEnd) {
    if (y < 0 || y >= std::int64_t(rows_.size()) || xBegin >= xEnd) return;
    rows_[std::size_t(y)].emplace_back(xBegin, xEnd);
}

void TRowSpans::PaintInto(TSpanPainter& painter) {
    for (std::size_t y = 0; y < rows_.size(); ++y) {
        auto& spans = rows_[y];
        std::sort(spans.begin(), spans.end());
        for (std::size_t i = 0; i < spans.size();) {
            auto [begin, end] = spans[i];
            // Touching spans join too: [0, 4), [4, 6), [8, 9) become [0, 6), [8, 9). The max keeps
            // a long span from being cut by a shorter one within it.
            for (++i; i < spans.size() && spans[i].first <= end; ++i) end = std::max(end, spans[i].second);
            painter.Fill(std::int64_t(y), begin, end);
        }
    }
}

}  // namespace drawing::raster
