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

void TSolidRuns::Painted(std::int32_t y, const TRun& run) {
    TRowRuns& row = rows_[std::size_t(y)];
    if (SplitsOne(row, run)) return;
    const TRowRuns old = row;
    // Runs of its colour that touch it join it; the others lose what it covers.
    TRun painted = run;
    const auto joins = [&](const TRun& other) { return other.Pixel == run.Pixel && other.Left <= run.Right && other.Right >= run.Left; };
    for (const TRun& other : old)
        if (joins(other)) painted.Left = std::min(painted.Left, other.Left), painted.Right = std::max(painted.Right, other.Right);
    TRowBuilder builder(row);
    bool placed = false;
    for (const TRun& other : old) {
        if (joins(other)) continue;
        if (other.Left < painted.Left) builder.Add({other.Left, std::min(other.Right, painted.Left), other.Pixel});
        if (other.Right > painted.Right) {
            if (!placed) builder.Add(painted);
            placed = true;
            builder.Add({std::max(other.Left, painted.Right), other.Right, other.Pixel});
        }
    }
    if (!placed) builder.Add(painted);
}

// The way a pen crosses what a row held: the run lies inside one of another colour, which it
// splits, and the row has room for the pieces.
bool TSolidRuns::SplitsOne(TRowRuns& row, const TRun& run) {
    if (std::size_t(row.count_) + 2 > kRunsPerRow) return false;
    std::size_t i = 0;
    while (i < row.count_ && row.runs_[i].Right < run.Right) ++i;
    if (i == row.count_ || row.runs_[i].Left >= run.Left || row.runs_[i].Right <= run.Right || row.runs_[i].Pixel == run.Pixel)
        return false;
    const TRun outer = row.runs_[i];
    for (std::size_t j = row.count_; j-- > i + 1;) row.runs_[j + 2] = row.runs_[j];
    row.runs_[i] = {outer.Left, run.Left, outer.Pixel};
    row.runs_[i + 1] = run;
    row.runs_[i + 2] = {run.Right, outer.Right, outer.Pixel};
    row.count_ = std::uint8_t(row.count_ + 2);
    return true;
}

void TSolidRuns::Overwritten(std::int32_t y, std::int32_t left, std::int32_t right) {
    TRowRuns& row = rows_[std::size_t(y)];
    const TRowRuns old = row;
    TRowBuilder builder(row);
    for (const TRun& other : old) {
        if (other.Left < left) builder.Add({other.Left, std::min(other.Right, left), other.Pixel});
        if (other.Right > right) builder.Add({std::max(other.Left, right), other.Right, other.Pixel});
    }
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
