/*
 * Copies the owed parts of a put-back as late as it can. Begin settles the previous put-back and
 * takes both pixel pointers; parts are then taken out or copied, and Finish copies what is left.
 * Copy also carries the source's solid runs over to the surface's.
 */
#include "drawing/pending_put_back.h"

#include <algorithm>

namespace drawing {

void TPendingPutBack::Begin(TBitmap& surface, const TBitmap& source) {
    Finish();
    surface_ = &surface, source_ = &source;
    from_ = source.Bits();
    to_ = surface.BitsToChange();
    width_ = surface.Width();
    // Finish has left every count at zero, so rows for the same height are reused as they are.
    if (rows_.size() != std::size_t(surface.Height())) rows_.assign(std::size_t(surface.Height()), TRow{});
}

void TPendingPutBack::Hold() {
    if (owingRows_.empty()) return;
    surface_->Hold(*this);
    source_->Hold(*this);
}

void TPendingPutBack::FinishOwed(std::int32_t y, std::int32_t left, std::int32_t right) {
    TPart whole{0, 0};
    TakeOut(rows_[std::size_t(y)], left, right, whole, [&](std::int32_t from, std::int32_t to) { CopyPixels(y, from, to); });
    if (whole.From < whole.To) Copy(y, whole.From, whole.To);
}

void TPendingPutBack::Finish() {
    Release();
    surface_ = source_ = nullptr;
    // A row covered to nothing and then owed again is listed twice; the zeroed count makes its
    // second visit copy nothing.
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
    // Copying [10, 30) over source runs [5, 15) and [20, 40) records [10, 15) and [20, 30) as
    // painted and [15, 20) as overwritten.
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
