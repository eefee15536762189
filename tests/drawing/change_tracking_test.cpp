// The pieces that tell who changed what, each against a per-pixel oracle of its own: the dirty
// rows, the runs where two rows differ, and the rectangles a screen is sent.
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/dirty_rows.h"
#include "drawing/region.h"
#include "drawing/row_difference.h"

namespace drawing::testing {
namespace {

using TPixelMap = std::vector<std::vector<bool>>;

TPixelMap EmptyMap(int width, int height) { return TPixelMap(std::size_t(height), std::vector<bool>(std::size_t(width))); }

// Marks, joins and clears, checked against a map of every pixel marked: each row's range is the
// hull of its marked pixels, cut to the picture.
TEST(DirtyRows, EachRowIsTheHullOfWhatWasMarkedInIt) {
    constexpr int kWidth = 37, kHeight = 23;
    std::mt19937 random(7);
    const auto coordinate = [&](int size) { return int(random() % std::uint32_t(size + 20)) - 10; };
    for (int round = 0; round < 300; ++round) {
        TDirtyRows rows(kWidth, kHeight), other(kWidth, kHeight);
        TPixelMap map = EmptyMap(kWidth, kHeight);
        const auto markOnMap = [&](TRect rect) {
            for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, kHeight); ++y)
                for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, kWidth); ++x) map[std::size_t(y)][std::size_t(x)] = true;
        };
        for (int step = 0; step < 6; ++step) {
            const TRect rect{coordinate(kWidth), coordinate(kHeight), coordinate(kWidth), coordinate(kHeight)};
            switch (random() % 5) {
                case 0: rows.Mark(rect), markOnMap(rect); break;
                case 1: {
                    const int y = int(random() % kHeight), left = int(random() % kWidth);
                    const int right = left + 1 + int(random() % std::uint32_t(kWidth - left));
                    rows.MarkRow(y, left, right), markOnMap({left, y, right, y + 1});
                    break;
                }
                case 2: other.Mark(rect), rows.Mark(other), markOnMap(rect); break;
                case 3: other.Clear(); break;
                case 4:
                    if (step == 3) rows.Clear(), map = EmptyMap(kWidth, kHeight), other.Clear();
                    break;
            }
        }
        // The other's marks all reached this one, so the map holds them too.
        other.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { markOnMap({left, y, right, y + 1}); });
        rows.Mark(other);
        std::vector<std::pair<int, int>> expected(kHeight, {0, 0}), seen(kHeight, {0, 0});
        TRect hull;
        for (int y = 0; y < kHeight; ++y) {
            int left = kWidth, right = 0;
            for (int x = 0; x < kWidth; ++x)
                if (map[std::size_t(y)][std::size_t(x)]) left = std::min(left, x), right = x + 1;
            if (left < right) expected[std::size_t(y)] = {left, right}, hull = hull.United({left, y, right, y + 1});
        }
        rows.ForEach([&](std::int32_t y, std::int32_t left, std::int32_t right) { seen[std::size_t(y)] = {left, right}; });
        ASSERT_EQ(seen, expected) << "round " << round;
        EXPECT_EQ(rows.Bounds(), hull);
        EXPECT_EQ(rows.Empty(), hull.IsEmpty());
    }
}

// Rows with differences of every spacing: each run starts and ends at a difference, every
// difference lies in a run, runs closer than the merged gap are one, and farther ones are not.
TEST(RowDifference, RunsAreWhatEachPixelTells) {
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        const int width = 1 + int(random() % 120);
        std::vector<TPixel> a(static_cast<std::size_t>(width)), b;
        for (TPixel& pixel : a) pixel = TPixel(random() % 3);
        b = a;
        // Clusters of differences, some touching, some a gap of any length apart.
        const int density = 1 + int(random() % 12);
        for (int x = 0; x < width; ++x)
            if (random() % std::uint32_t(density * 3) == 0) b[std::size_t(x)] ^= TPixel(1 + random() % 0xFFFFFF);
        const int left = int(random() % std::uint32_t(width)), right = left + int(random() % std::uint32_t(width - left + 1));
        std::vector<std::pair<int, int>> runs;
        ForEachDifferingRun(a.data(), b.data(), left, right, [&](std::int32_t begin, std::int32_t end) { runs.push_back({begin, end}); });

        const auto differs = [&](int x) { return a[std::size_t(x)] != b[std::size_t(x)]; };
        std::vector<bool> inRun(static_cast<std::size_t>(width));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto [begin, end] = runs[i];
            ASSERT_TRUE(left <= begin && begin < end && end <= right) << "round " << round;
            ASSERT_TRUE(differs(begin) && differs(end - 1)) << "round " << round << ": a run starts or ends on an equal pixel";
            if (i > 0) {
                ASSERT_GE(begin - runs[i - 1].second, kMergedGap) << "round " << round << ": runs this close are one";
            }
            int equal = 0;
            for (int x = begin; x < end; ++x) {
                inRun[std::size_t(x)] = true;
                equal = differs(x) ? 0 : equal + 1;
                ASSERT_LT(equal, kMergedGap) << "round " << round << ": a run holds a gap that parts runs";
            }
        }
        for (int x = left; x < right; ++x) ASSERT_TRUE(!differs(x) || inRun[std::size_t(x)]) << "round " << round << ", column " << x;
    }
}

struct TSpan {
    int Y, Begin, End;
};

// Random spans, row after row from the top, each row's from the left, some touching.
std::vector<TSpan> RandomSpans(std::mt19937& random, int rows, int width) {
    std::vector<TSpan> spans;
    int y = int(random() % 5);
    for (int row = 0; row < rows; ++row, y += 1 + int(random() % 2 == 0 ? 0 : random() % 4)) {
        int x = int(random() % 8);
        for (int count = int(random() % 4); count > 0 && x < width; --count) {
            const int end = std::min(width, x + 1 + int(random() % 30));
            spans.push_back({y, x, end});
            x = end + int(random() % 3 == 0 ? 0 : random() % 40);
        }
    }
    return spans;
}

// What a region's setRects takes: bands from the top, each of rectangles of one height from the
// left that neither overlap nor touch, and no two bands overlapping.
void ExpectRegionOrder(const std::vector<TRect>& rects) {
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const TRect &last = rects[i - 1], &next = rects[i];
        const bool sameBand = next.Top == last.Top && next.Bottom == last.Bottom;
        if (sameBand) ASSERT_GT(next.Left, last.Right) << "rectangle " << i << " overlaps or touches the one before in its band";
        else ASSERT_GE(next.Top, last.Bottom) << "rectangle " << i << " starts a band that overlaps the one above";
    }
}

// Every span is covered, in a region's order; few spans come within twice their pixels.
TEST(RegionBuilder, CoversEverySpanInARegionsOrderWithinTheWaste) {
    std::mt19937 random(13);
    constexpr int kWidth = 200;
    for (int round = 0; round < 400; ++round) {
        const std::vector<TSpan> spans = RandomSpans(random, 1 + int(random() % 60), kWidth);
        TRegionBuilder builder;
        TPixelMap map = EmptyMap(kWidth, 400);
        std::int64_t pixels = 0;
        for (const TSpan& span : spans) {
            builder.Add(span.Y, span.Begin, span.End);
            for (int x = span.Begin; x < span.End; ++x) {
                pixels += !map[std::size_t(span.Y)][std::size_t(x)];
                map[std::size_t(span.Y)][std::size_t(x)] = true;
            }
        }
        const std::vector<TRect> rects = builder.Rectangles();
        ExpectRegionOrder(rects);
        std::int64_t area = 0;
        for (const TRect& rect : rects) area += rect.Width() * rect.Height();
        for (const TSpan& span : spans)
            for (int x = span.Begin; x < span.End; ++x)
                ASSERT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return r.Contains(x, span.Y); }))
                    << "round " << round << ": (" << x << ", " << span.Y << ") is in no rectangle";
        EXPECT_LE(area, 2 * pixels) << "round " << round;
        EXPECT_LE(rects.size(), TRegionBuilder::kMostRectangles);
        if (HasFailure()) return;
    }
}

// A curve needs a band a row; past the cap the covering grows coarser, down to one rectangle
// around everything, and still covers every span.
TEST(RegionBuilder, PastItsCapTheCoveringGrowsCoarserButCoversAll) {
    for (const int rows : {700, 5000}) {
        TRegionBuilder builder;
        std::vector<TSpan> spans;
        for (int y = 0; y < rows; ++y) {
            // Two spans far apart that move a column a row, so that no two rows match.
            spans.push_back({y, y % 300, y % 300 + 2});
            spans.push_back({y, 1000 + (y * 7) % 500, 1003 + (y * 7) % 500});
        }
        for (const TSpan& span : spans) builder.Add(span.Y, span.Begin, span.End);
        const std::vector<TRect> rects = builder.Rectangles();
        EXPECT_LE(rects.size(), TRegionBuilder::kMostRectangles) << rows << " rows";
        ExpectRegionOrder(rects);
        for (const TSpan& span : spans)
            for (int x = span.Begin; x < span.End; ++x)
                ASSERT_TRUE(std::any_of(rects.begin(), rects.end(), [&](const TRect& r) { return r.Contains(x, span.Y); })) << rows << " rows";
    }
}

// A builder used again after Clear, as the screen's damage is each frame, gives its new spans
// alone: nothing of the spans it held before, which the room it keeps still holds.
TEST(RegionBuilder, AfterClearOnlyTheNewSpansAreCovered) {
    TRegionBuilder builder;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 8; ++x) builder.Add(y, 100 * x + 50, 100 * x + 90);
    ASSERT_FALSE(builder.Rectangles().empty());
    builder.Clear();
    EXPECT_TRUE(builder.Empty());
    builder.Add(7, 3, 9);
    builder.Add(7, 20, 25);
    const std::vector<TRect> rects = builder.Rectangles();
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE((rects[0] == TRect{3, 7, 9, 8})) << rects[0].Left << "," << rects[0].Top << " " << rects[0].Right << "," << rects[0].Bottom;
    EXPECT_TRUE((rects[1] == TRect{20, 7, 25, 8})) << rects[1].Left << "," << rects[1].Top << " " << rects[1].Right << "," << rects[1].Bottom;
}

}  // namespace
}  // namespace drawing::testing
