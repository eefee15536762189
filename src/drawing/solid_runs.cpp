#include "drawing/solid_runs.h"

#include "drawing/row_difference.h"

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
    const TRun run{left, right, pixel};
    TRowRuns& row = rows_[std::size_t(y)];
    // The runs it touches, [first, last): those of its colour join it; of the others, what lies
    // outside it stays, which only the first and the last can have.
    std::size_t first = 0;
    while (first < row.count_ && row.runs_[first].Right < run.Left) ++first;
    TRun painted = run, before{}, after{};
    bool cutBefore = false, cutAfter = false;
    std::size_t last = first;
    for (; last < row.count_ && row.runs_[last].Left <= run.Right; ++last) {
        const TRun& other = row.runs_[last];
        if (other.Pixel == run.Pixel) {
            painted.Left = std::min(painted.Left, other.Left), painted.Right = std::max(painted.Right, other.Right);
            continue;
        }
        if (other.Left < run.Left) before = {other.Left, std::min(other.Right, run.Left), other.Pixel}, cutBefore = true;
        if (other.Right > run.Right) after = {std::max(other.Left, run.Right), other.Right, other.Pixel}, cutAfter = true;
    }
    if (!Replace(row, first, last, cutBefore ? &before : nullptr, &painted, cutAfter ? &after : nullptr)) {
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
    std::size_t first = 0;
    while (first < row.count_ && row.runs_[first].Right <= left) ++first;
    TRun before{}, after{};
    bool cutBefore = false, cutAfter = false;
    std::size_t last = first;
    for (; last < row.count_ && row.runs_[last].Left < right; ++last) {
        const TRun& other = row.runs_[last];
        if (other.Left < left) before = {other.Left, left, other.Pixel}, cutBefore = true;
        if (other.Right > right) after = {right, other.Right, other.Pixel}, cutAfter = true;
    }
    if (first == last) return;
    // A run cut in two needs one more place: without it, the shorter piece goes.
    if (!Replace(row, first, last, cutBefore ? &before : nullptr, nullptr, cutAfter ? &after : nullptr))
        Replace(row, first, last, before.Length() >= after.Length() ? &before : nullptr, nullptr,
                before.Length() >= after.Length() ? nullptr : &after);
}

// Puts up to three runs, those not null, from the left in place of runs [first, last), if the
// row has room for them.
bool TSolidRuns::Replace(TRowRuns& row, std::size_t first, std::size_t last, const TRun* a, const TRun* b, const TRun* c) {
    const std::size_t count = std::size_t(a != nullptr) + std::size_t(b != nullptr) + std::size_t(c != nullptr);
    const std::size_t total = row.count_ - (last - first) + count;
    if (total > kRunsPerRow) return false;
    const std::size_t to = first + count;
    if (to > last)
        for (std::size_t i = row.count_; i-- > last;) row.runs_[i + (to - last)] = row.runs_[i];
    else if (to < last)
        for (std::size_t i = last; i < row.count_; ++i) row.runs_[i - (last - to)] = row.runs_[i];
    std::size_t at = first;
    for (const TRun* run : {a, b, c}) {
        if (run == nullptr) continue;
        // Field by field: the runs were just built a field at a time, and one wider load of
        // them would wait for those stores to land.
        TRun& slot = row.runs_[at++];
        slot.Left = run->Left, slot.Right = run->Right, slot.Pixel = run->Pixel;
    }
    row.count_ = std::uint8_t(total);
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
