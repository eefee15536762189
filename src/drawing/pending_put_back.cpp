#include "drawing/pending_put_back.h"

#include <algorithm>

namespace drawing {

void TPendingPutBack::Begin(TBitmap& surface, const TBitmap& source) {
    Finish();
    surface_ = &surface, source_ = &source;
    from_ = source.Bits();
    to_ = surface.BitsToChange();
    width_ = surface.Width();
    if (rows_.size() != std::size_t(surface.Height())) rows_.assign(std::size_t(surface.Height()), TRow{});
}

void TPendingPutBack::Owe(std::int32_t y, std::int32_t from, std::int32_t to) {
    TRow& row = rows_[std::size_t(y)];
    // Past the row's room the last part reaches over to this one: what lies between is known to
    // be the same in both, so copying it too changes nothing.
    if (row.Count == kPartsPerRow) {
        row.Parts[kPartsPerRow - 1].To = to;
        return;
    }
    if (row.Count == 0) owingRows_.push_back(y);
    row.Parts[row.Count++] = {from, to};
}

void TPendingPutBack::Hold() {
    if (owingRows_.empty()) return;
    surface_->Hold(*this);
    source_->Hold(*this);
}

namespace {

// Takes [left, right) out of a row's parts, in place, calling overlap(from, to) for each piece it
// takes, or split(part) for a part it would cut in two where there is no room for both: that
// part goes whole. Most spans touch no part, and return at once.
template <class Part, std::size_t Size, class Overlap, class Split>
void TakeOut(std::array<Part, Size>& parts, std::uint8_t& count, std::int32_t left, std::int32_t right, Overlap&& overlap, Split&& split) {
    std::size_t first = 0;
    while (first < count && parts[first].To <= left) ++first;
    std::size_t last = first;
    while (last < count && parts[last].From < right) ++last;
    if (first == last) return;
    const Part head{parts[first].From, left}, tail{right, parts[last - 1].To};
    const bool keepHead = head.From < head.To, keepTail = tail.From < tail.To;
    std::size_t pieces = std::size_t(keepHead) + std::size_t(keepTail);
    if (pieces == 2 && last - first == 1 && count == Size) {
        split(parts[first]);
        pieces = 0;
    } else {
        for (std::size_t i = first; i < last; ++i) overlap(std::max(parts[i].From, left), std::min(parts[i].To, right));
    }
    const std::size_t to = first + pieces;
    if (to > last)
        for (std::size_t i = count; i-- > last;) parts[i + (to - last)] = parts[i];
    else if (to < last)
        for (std::size_t i = last; i < count; ++i) parts[i - (last - to)] = parts[i];
    std::size_t at = first;
    if (pieces > 0 && keepHead) parts[at++] = head;
    if (pieces > 0 && keepTail) parts[at++] = tail;
    count = std::uint8_t(count - (last - first) + pieces);
}

}  // namespace

bool TPendingPutBack::CoverOwed(std::int32_t y, std::int32_t left, std::int32_t right) {
    TRow& row = rows_[std::size_t(y)];
    bool covered = false;
    TakeOut(row.Parts, row.Count, left, right, [&](std::int32_t, std::int32_t) { covered = true; },
            [&](const TPart& part) {
                Copy(y, part.From, part.To);
                covered = true;
            });
    return covered;
}

void TPendingPutBack::FinishOwed(std::int32_t y, std::int32_t left, std::int32_t right) {
    TRow& row = rows_[std::size_t(y)];
    TakeOut(row.Parts, row.Count, left, right, [&](std::int32_t from, std::int32_t to) { CopyPixels(y, from, to); },
            [&](const TPart& part) { Copy(y, part.From, part.To); });
}

void TPendingPutBack::Finish() {
    Release();
    surface_ = source_ = nullptr;
    for (const std::int32_t y : owingRows_) {
        TRow& row = rows_[std::size_t(y)];
        for (std::size_t i = 0; i < row.Count; ++i) Copy(y, row.Parts[i].From, row.Parts[i].To);
        row.Count = 0;
    }
    owingRows_.clear();
}

void TPendingPutBack::CopyPixels(std::int32_t y, std::int32_t from, std::int32_t to) {
    const std::ptrdiff_t start = std::ptrdiff_t(y) * width_;
    drawing::CopyPixels(to_ + start + from, from_ + start + from, std::size_t(to - from));
}

// The copied part holds what the bitmap is known to hold there, and is known as it is.
void TPendingPutBack::Copy(std::int32_t y, std::int32_t from, std::int32_t to) {
    CopyPixels(y, from, to);
    std::int32_t x = from;
    for (const TSolidRuns::TRun& run : sourceRuns_.Row(y)) {
        if (run.Right <= x) continue;
        if (run.Left >= to) break;
        if (x < run.Left) surfaceRuns_.Overwritten(y, x, run.Left);
        x = std::min(run.Right, to);
        surfaceRuns_.Painted(y, std::max(run.Left, from), x, run.Pixel);
    }
    if (x < to) surfaceRuns_.Overwritten(y, x, to);
}

void TPendingPutBack::Release() const {
    if (surface_ != nullptr) surface_->Release(*this);
    if (source_ != nullptr) source_->Release(*this);
}

}  // namespace drawing
