#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "drawing/bitmap.h"
#include "drawing/short_list.h"
#include "drawing/solid_runs.h"

namespace drawing {

// The parts of a put-back not copied yet. A preview paints its next frame mostly where it painted
// the last, so a part that is painted over in one colour before anything looks at it is never
// copied at all; the rest is copied when the surface or the bitmap is next used, or a brush that
// leaves pixels showing is laid over it.
class TPendingPutBack final : public TPendingCopy {
public:
    // `surfaceRuns` are kept telling what the surface holds; `sourceRuns` tell what the bitmap put
    // back holds.
    TPendingPutBack(TSolidRuns& surfaceRuns, const TSolidRuns& sourceRuns) : surfaceRuns_(surfaceRuns), sourceRuns_(sourceRuns) {}
    TPendingPutBack(const TPendingPutBack&) = delete;
    TPendingPutBack& operator=(const TPendingPutBack&) = delete;
    ~TPendingPutBack() { Finish(); }

    // Begins a put-back of `source` over `surface`, of the same size, that nothing is owed of yet.
    void Begin(TBitmap& surface, const TBitmap& source);
    // [from, to) of row y, right of anything owed there yet, is still to be copied. Inline, as a
    // put-back owes a part or two on every row a preview painted.
    void Owe(std::int32_t y, std::int32_t from, std::int32_t to) {
        TRow& row = rows_[std::size_t(y)];
        // Past the row's room the last part reaches over to this one: what lies between is known
        // to be the same in both, so copying it too changes nothing.
        if (row.Count == kPartsPerRow) {
            row.Parts[kPartsPerRow - 1].To = to;
            return;
        }
        if (row.Count == 0) owingRows_.push_back(y);
        row.Parts[row.Count++] = {from, to};
    }
    // Has both bitmaps hold what is owed, if anything.
    void Hold();
    bool Owing() const { return !owingRows_.empty(); }
    bool Owes(std::int32_t y) const { return rows_[std::size_t(y)].Count != 0; }

    // [left, right) of row y is about to be painted in one colour all through: it is owed no more.
    // Returns whether any of it was. Inline, as every span of a preview asks.
    bool Cover(std::int32_t y, std::int32_t left, std::int32_t right) {
        if (!Owes(y)) return false;
        TPart whole{0, 0};
        const bool covered = TakeOut(rows_[std::size_t(y)], left, right, whole, [](std::int32_t, std::int32_t) {});
        if (whole.From < whole.To) [[unlikely]] Copy(y, whole.From, whole.To);
        return covered;
    }
    // Copies now what is owed in [left, right) of row y, which is about to be painted through a
    // mask: the caller forgets the surface's runs there, so they are not told of the copy.
    void FinishBeneath(std::int32_t y, std::int32_t left, std::int32_t right) {
        if (Owes(y)) FinishOwed(y, left, right);
    }
    void Finish() override;

private:
    struct TPart {
        std::int32_t From, To;
    };
    static constexpr std::size_t kPartsPerRow = 6;
    struct TRow {
        std::uint8_t Count = 0;
        std::array<TPart, kPartsPerRow> Parts{};
    };

    template <class Overlap>
    static bool TakeOut(TRow& row, std::int32_t left, std::int32_t right, TPart& whole, Overlap&& overlap);
    void FinishOwed(std::int32_t y, std::int32_t left, std::int32_t right);
    void Copy(std::int32_t y, std::int32_t from, std::int32_t to);
    void CopyPixels(std::int32_t y, std::int32_t from, std::int32_t to);
    void Release() const;

    TSolidRuns& surfaceRuns_;
    const TSolidRuns& sourceRuns_;
    const TBitmap* surface_ = nullptr;
    const TBitmap* source_ = nullptr;
    TPixel* to_ = nullptr;
    const TPixel* from_ = nullptr;
    std::int32_t width_ = 0;
    std::vector<TRow> rows_;
    std::vector<std::int32_t> owingRows_;  // rows owed anything, perhaps covered since
};

// Takes [left, right) out of a row's parts, in place, calling overlap(from, to) for each piece it
// takes; returns whether there was any. A part it would cut in two where there is no room for
// both goes whole, into `whole`, for the caller to copy. Most spans touch no part, and return at
// once.
template <class Overlap>
bool TPendingPutBack::TakeOut(TRow& row, std::int32_t left, std::int32_t right, TPart& whole, Overlap&& overlap) {
    auto& parts = row.Parts;
    const std::size_t count = row.Count;
    std::size_t first = 0;
    while (first < count && parts[first].To <= left) ++first;
    std::size_t last = first;
    while (last < count && parts[last].From < right) ++last;
    if (first == last) return false;
    const TPart head{parts[first].From, left}, tail{right, parts[last - 1].To};
    const bool keepHead = head.From < head.To, keepTail = tail.From < tail.To;
    std::size_t pieces = std::size_t(keepHead) + std::size_t(keepTail);
    if (pieces == 2 && last - first == 1 && count == kPartsPerRow) [[unlikely]] {
        whole = parts[first];
        pieces = 0;
    } else {
        for (std::size_t i = first; i < last; ++i) overlap(std::max(parts[i].From, left), std::min(parts[i].To, right));
    }
    row.Count = std::uint8_t(MoveTail(parts, count, last, first + pieces));
    std::size_t at = first;
    if (pieces > 0 && keepHead) parts[at++] = head;
    if (pieces > 0 && keepTail) parts[at++] = tail;
    return true;
}

}  // namespace drawing
