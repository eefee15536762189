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

void TPendingPutBack::Hold() const {
    if (owingRows_.empty()) return;
    surface_->Hold(*const_cast<TPendingPutBack*>(this));
    source_->Hold(*const_cast<TPendingPutBack*>(this));
}

namespace {

// Takes [left, right) out of a row's parts, calling overlap(from, to) for each piece it takes,
// or split(part) for a part it would cut in two where there is no room for both: that part goes.
template <class Part, std::size_t Size, class Overlap, class Split>
void TakeOut(std::array<Part, Size>& parts, std::uint8_t& count, std::int32_t left, std::int32_t right, Overlap&& overlap, Split&& split) {
    std::array<Part, Size> kept;
    std::size_t keptCount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Part part = parts[i];
        if (part.To <= left || part.From >= right) {
            kept[keptCount++] = part;
            continue;
        }
        const bool before = part.From < left, after = part.To > right;
        if (before && after && count == Size) {
            split(part);
            continue;
        }
        overlap(std::max(part.From, left), std::min(part.To, right));
        if (before) kept[keptCount++] = {part.From, left};
        if (after) kept[keptCount++] = {right, part.To};
    }
    std::copy_n(kept.begin(), keptCount, parts.begin());
    count = std::uint8_t(keptCount);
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
