#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "drawing/color.h"

namespace drawing {

// For each row of a picture, a few runs of pixels known to hold one colour each. Where two
// pictures are known to hold the same colour, a copy or a comparison between them can pass over
// the pixels, and a painter need not write a colour the row already holds. A row keeps the
// longest runs it is told of, cut back by whatever is written over them since.
class TSolidRuns {
public:
    static constexpr std::size_t kRunsPerRow = 5;

    struct TRun {
        std::int32_t Left, Right;
        TPixel Pixel;
        std::int32_t Length() const { return Right - Left; }
    };

    // A row's runs from the left, none empty, none overlapping another.
    class TRowRuns {
    public:
        const TRun* begin() const { return runs_.data(); }
        const TRun* end() const { return runs_.data() + count_; }

    private:
        friend class TSolidRuns;
        std::array<TRun, kRunsPerRow> runs_{};
        std::uint8_t count_ = 0;
    };

    explicit TSolidRuns(std::int32_t height = 0) { Forget(height); }

    // Knows nothing, of a picture `height` rows high.
    void Forget(std::int32_t height) {
        if (rows_.size() != std::size_t(std::max(height, 0))) rows_.assign(std::size_t(std::max(height, 0)), TRowRuns{});
        for (TRowRuns& row : rows_) row.count_ = 0;
    }
    std::int32_t Height() const { return std::int32_t(rows_.size()); }
    const TRowRuns& Row(std::int32_t y) const { return rows_[std::size_t(y)]; }

    // Row y, which must lie on the picture, now holds `run`.
    void Painted(std::int32_t y, const TRun& run) { Painted(y, run.Left, run.Right, run.Pixel); }
    // The same, for a span painter: a run it built just before the call and passed in memory would
    // be read back before its stores had landed, and wait for them.
    void Painted(std::int32_t y, std::int32_t left, std::int32_t right, TPixel pixel);
    // [left, right) of row y, which must lie on the picture, now holds anything.
    void Overwritten(std::int32_t y, std::int32_t left, std::int32_t right);
    // Row y now holds what a row known as `runs` holds.
    void Copied(std::int32_t y, const TRowRuns& runs) { rows_[std::size_t(y)] = runs; }
    // Knows the longest runs of the `width` pixels that row y now holds, and nothing else of it.
    void Learn(std::int32_t y, const TPixel* pixels, std::int32_t width);

private:
    class TRowBuilder;
    static bool Replace(TRowRuns& row, std::size_t first, std::size_t last, const TRun* pieces, std::size_t count);
    // Field by field: a run was just built a field at a time, and one wider load of it would wait
    // for those stores to land.
    static void Put(TRun& slot, const TRun& run) { slot.Left = run.Left, slot.Right = run.Right, slot.Pixel = run.Pixel; }

    std::vector<TRowRuns> rows_;
};

// Calls visit(from, to) for each part of [left, right) of a row known as `runs` that is not
// known to hold `pixel`, from the left.
template <class Visit>
void ForEachPartNotHolding(const TSolidRuns::TRowRuns& runs, TPixel pixel, std::int32_t left, std::int32_t right, Visit&& visit) {
    std::int32_t from = left;
    for (const TSolidRuns::TRun& run : runs) {
        if (run.Pixel != pixel || run.Right <= from) continue;
        if (run.Left >= right) break;
        if (from < run.Left) visit(from, run.Left);
        from = run.Right;
        if (from >= right) return;
    }
    if (from < right) visit(from, right);
}

// Calls visit(from, to, differ) for each part of [left, right) where rows known as `a` and `b`
// are not both known to hold one same colour, from the left: the only parts where the two may
// differ. `differ` tells that both are known there, in different colours, so that they differ
// all through; a part where either is unknown comes apart from one that is known to differ.
template <class Visit>
void ForEachPartNotKnownEqual(const TSolidRuns::TRowRuns& a, const TSolidRuns::TRowRuns& b, std::int32_t left,
                              std::int32_t right, Visit&& visit) {
    enum class TKnown { Equal, Differ, Unknown };
    std::int32_t x = left, from = left;  // settled up to x; the part being gathered since from
    TKnown kind = TKnown::Equal;
    const auto settle = [&](std::int32_t to, TKnown here) {
        if (here != kind) {
            if (kind != TKnown::Equal) visit(from, x, kind == TKnown::Differ);
            from = x, kind = here;
        }
        x = to;
    };
    // Where both are known is where a run of each overlaps, and the overlaps come from the left
    // as the two lists are walked side by side; between them neither is both.
    const TSolidRuns::TRun *i = a.begin(), *j = b.begin(), *const aEnd = a.end(), *const bEnd = b.end();
    while (i != aEnd && j != bEnd) {
        const std::int32_t begin = std::max({i->Left, j->Left, x}), end = std::min({i->Right, j->Right, right});
        if (begin < end) {
            if (x < begin) settle(begin, TKnown::Unknown);
            settle(end, i->Pixel == j->Pixel ? TKnown::Equal : TKnown::Differ);
        }
        if (end >= right) break;
        if (i->Right < j->Right) ++i;
        else ++j;
    }
    if (x < right) settle(right, TKnown::Unknown);
    if (kind != TKnown::Equal) visit(from, x, kind == TKnown::Differ);
}

}  // namespace drawing
