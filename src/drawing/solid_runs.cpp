#include "drawing/solid_runs.h"

#include "drawing/row_difference.h"
#include "drawing/short_list.h"

namespace drawing {

namespace {

// Runs shorter than this are not worth a place among a row's few.
constexpr std::int32_t kShortestLearned = 16;

}  // namespace

// Writes a row's runs from the left in place, each once: read back at once through a wider
// load, a run built in a scratch array and copied would stall the processor. Past the row's
// room the shortest is dropped.
class TSolidRuns::TRowBuilder {
public:
    explicit TRowBuilder(TRowRuns& row) : row_(row) {}
    ~TRowBuilder() { row_.count_ = std::uint8_t(count_); }

    void Add(const TRun& run) {
        if (count_ > 0 && row_.runs_[count_ - 1].Right == run.Left && row_.runs_[count_ - 1].Pixel == run.Pixel) {
            row_.runs_[count_ - 1].Right = run.Right;
            return;
        }
        if (count_ == kRunsPerRow && !MakeRoomFor(run)) return;
        row_.runs_[count_++] = run;
    }

private:
    // Drops the shortest run held, unless `run` is shorter still: then there is no room for it.
    bool MakeRoomFor(const TRun& run) {
        std::size_t shortest = 0;
        for (std::size_t i = 1; i < count_; ++i)
            if (row_.runs_[i].Length() < row_.runs_[shortest].Length()) shortest = i;
        if (run.Length() <= row_.runs_[shortest].Length()) return false;
        for (std::size_t i = shortest; i + 1 < count_; ++i) row_.runs_[i] = row_.runs_[i + 1];
        --count_;
        return true;
    }

    TRowRuns& row_;
    std::size_t count_ = 0;
};

void TSolidRuns::Painted(std::int32_t y, std::int32_t left, std::int32_t right, TPixel pixel) {
    TRowRuns& row = rows_[std::size_t(y)];
    // The runs it touches, [first, last). Only the first can reach out to its left and only the
    // last to its right: of its colour, they join it; of another, they keep what lies outside.
    std::size_t first = 0;
    while (first < row.count_ && row.runs_[first].Right < left) ++first;
    std::size_t last = first;
    while (last < row.count_ && row.runs_[last].Left <= right) ++last;
    TRun painted{left, right, pixel}, before{}, after{};
    bool cutBefore = false, cutAfter = false;
    if (first < last) {
        const TRun &head = row.runs_[first], &tail = row.runs_[last - 1];
        if (head.Left < left) {
            if (head.Pixel == pixel) painted.Left = head.Left;
            else before = {head.Left, left, head.Pixel}, cutBefore = true;
        }
        if (tail.Right > right) {
            if (tail.Pixel == pixel) painted.Right = tail.Right;
            else after = {right, tail.Right, tail.Pixel}, cutAfter = true;
        }
    }
    const std::size_t pieces = std::size_t(cutBefore) + 1 + std::size_t(cutAfter);
    if (row.count_ - (last - first) + pieces <= kRunsPerRow) {
        row.count_ = std::uint8_t(MoveTail(row.runs_, row.count_, last, first + pieces));
        std::size_t at = first;
        if (cutBefore) Put(row.runs_[at++], before);
        Put(row.runs_[at++], painted);
        if (cutAfter) Put(row.runs_[at], after);
    } else {
        // No room: the row is built again from the left, without its shortest runs.
        const TRowRuns old = row;
        TRowBuilder builder(row);
        for (std::size_t i = 0; i < old.count_; ++i) {
            if (i == first && cutBefore) builder.Add(before);
            if (i == first) builder.Add(painted);
            if (i == first && cutAfter) builder.Add(after);
            if (i < first || i >= last) builder.Add(old.runs_[i]);
        }
        if (first == old.count_) builder.Add(painted);
    }
}

void TSolidRuns::Overwritten(std::int32_t y, std::int32_t left, std::int32_t right) {
    TRowRuns& row = rows_[std::size_t(y)];
    // The runs it overlaps, [first, last): only the first and the last keep a piece outside it.
    std::size_t first = 0;
    while (first < row.count_ && row.runs_[first].Right <= left) ++first;
    std::size_t last = first;
    while (last < row.count_ && row.runs_[last].Left < right) ++last;
    if (first == last) return;
    const TRun &head = row.runs_[first], &tail = row.runs_[last - 1];
    const TRun before{head.Left, left, head.Pixel}, after{right, tail.Right, tail.Pixel};
    const bool cutBefore = head.Left < left, cutAfter = tail.Right > right;
    const TRun pieces[] = {before, after};
    if (Replace(row, first, last, pieces + !cutBefore, std::size_t(cutBefore) + std::size_t(cutAfter))) return;
    // A run cut in two needs one more place: without it, the shorter piece goes.
    Replace(row, first, last, pieces + (before.Length() >= after.Length() ? 0 : 1), 1);
}

// Puts `count` runs from `pieces` in place of runs [first, last), if the row has room for them.
bool TSolidRuns::Replace(TRowRuns& row, std::size_t first, std::size_t last, const TRun* pieces, std::size_t count) {
    if (row.count_ - (last - first) + count > kRunsPerRow) return false;
    row.count_ = std::uint8_t(MoveTail(row.runs_, row.count_, last, first + count));
    for (std::size_t i = 0; i < count; ++i) Put(row.runs_[first + i], pieces[i]);
    return true;
}

void TSolidRuns::Learn(std::int32_t y, const TPixel* pixels, std::int32_t width) {
    TRowBuilder builder(rows_[std::size_t(y)]);
    for (std::int32_t x = 0; x < width;) {
        const std::int32_t end = EndOfRun(pixels, x, width);
        if (end - x >= kShortestLearned) builder.Add({x, end, pixels[x]});
        x = end;
    }
}

}  // namespace drawing
