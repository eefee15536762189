/*
 * Checks the record of which stretches of a picture's rows are known to hold one colour, from the
 * record alone up to the canvas that keeps it. The first tests tell a TSolidRuns about painting
 * and compare its rows as text. The next compare two rows through ForEachPartNotKnownEqual, first
 * on a table of cases, then on random rows against a plain pixel-by-pixel answer. The last drive a
 * TCanvas and hold its claims against the real pixels and its change reports. Ranges are half-open
 * throughout: Left belongs to a run, Right does not.
 */
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/solid_runs.h"
#include "picture.h"

namespace drawing::testing {
namespace {

using TRun = TSolidRuns::TRun;

// Writes the runs in the order the row yields them, each followed by a space, so expected strings
// end in one too; a row with no runs gives an empty string. Comparing this text checks order and
// joining as well as colours.
std::string Describe(const TSolidRuns::TRowRuns& runs) {
    std::ostringstream text;
    for (const TRun& run : runs) text << "[" << run.Left << "," << run.Right << ")=" << run.Pixel << " ";
    return text.str();
}

struct RunsCase {
    const char* Name;
    std::function<void(TSolidRuns&)> Tell;  // about row 0 of a picture 100 wide
    const char* Known;
};

TEST(SolidRuns, ARowKeepsWhatItIsToldCutByWhatCameSince) {
    // Later calls win over earlier ones. In the joining case [10,20) and [20,30) touch and become
    // [10,30), then [5,12) overlaps its start and stretches it to [5,30). In the covered case
    // [0,35) swallows [10,20) whole and cuts [30,40) down to [35,40).
    const RunsCase cases[] = {
        {"a run painted", [](TSolidRuns& r) { r.Painted(0, {10, 20, 1}); }, "[10,20)=1 "},
        {"its colour touching joins it", [](TSolidRuns& r) { r.Painted(0, {10, 20, 1}); r.Painted(0, {20, 30, 1}); r.Painted(0, {5, 12, 1}); }, "[5,30)=1 "},
        {"another colour splits it", [](TSolidRuns& r) { r.Painted(0, {0, 100, 1}); r.Painted(0, {40, 60, 2}); }, "[0,40)=1 [40,60)=2 [60,100)=1 "},
        {"another colour over its end", [](TSolidRuns& r) { r.Painted(0, {0, 50, 1}); r.Painted(0, {40, 60, 2}); }, "[0,40)=1 [40,60)=2 "},
        {"covered whole, it goes", [](TSolidRuns& r) { r.Painted(0, {10, 20, 1}); r.Painted(0, {30, 40, 3}); r.Painted(0, {0, 35, 2}); }, "[0,35)=2 [35,40)=3 "},
        {"overwritten in the middle", [](TSolidRuns& r) { r.Painted(0, {0, 100, 1}); r.Overwritten(0, 30, 50); }, "[0,30)=1 [50,100)=1 "},
        {"overwritten whole", [](TSolidRuns& r) { r.Painted(0, {10, 20, 1}); r.Overwritten(0, 0, 100); }, ""},
        {"copied from another row", [](TSolidRuns& r) { r.Painted(1, {3, 9, 4}); r.Painted(0, {0, 100, 1}); r.Copied(0, r.Row(1)); }, "[3,9)=4 "},
        {"forgotten", [](TSolidRuns& r) { r.Painted(0, {10, 20, 1}); r.Forget(2); }, ""},
    };
    for (const RunsCase& test : cases) {
        // A new record for each case, so nothing is carried over; it has two rows because the
        // copying case takes its runs from row 1.
        TSolidRuns runs(2);
        test.Tell(runs);
        EXPECT_EQ(Describe(runs.Row(0)), test.Known) << test.Name;
    }
}

// Runs of lengths 1, 2, ... one more than a row holds: the shortest goes, and a still shorter
// run painted later is not kept, though what it covers is no longer claimed by another.
TEST(SolidRuns, PastItsRoomARowKeepsTheLongest) {
    TSolidRuns runs(1);
    std::string expected;
    // Run i is [10i, 11i+1) in colour i, so run 2 is [20,23)=2, of length 3. Run 0, one pixel
    // long, is the one expected to go. The step of 10 keeps the runs apart only while kRunsPerRow
    // is 10 or less: run 10 would end at 111, past the 110 where run 11 starts.
    for (std::int32_t i = 0; i <= std::int32_t(TSolidRuns::kRunsPerRow); ++i) {
        runs.Painted(0, {10 * i, 10 * i + i + 1, TPixel(i)});
        if (i > 0) expected += "[" + std::to_string(10 * i) + "," + std::to_string(11 * i + 1) + ")=" + std::to_string(i) + " ";
    }
    EXPECT_EQ(Describe(runs.Row(0)), expected);
    // Lands inside run 2, [20,23). Pixel 21 may then belong to no run: not to the old one, which
    // no longer holds there, nor to the new one, which is shorter than those kept.
    runs.Painted(0, {21, 22, 9});
    for (const TRun& run : runs.Row(0)) EXPECT_FALSE(run.Left <= 21 && run.Right > 21) << Describe(runs.Row(0));
}

TEST(SolidRuns, LearnsTheLongRunsOfAPictureRow) {
    std::vector<TPixel> row(100, 7);
    std::fill(row.begin() + 20, row.begin() + 25, 8);  // too short to be worth knowing
    std::fill(row.begin() + 60, row.begin() + 100, 9);
    TSolidRuns runs(1);
    // Learning replaces what was known before: colour 1 must not survive even in [20,25), the
    // stretch too short to be learnt, which is left as a gap between the two runs of 7.
    runs.Painted(0, {0, 100, 1});
    runs.Learn(0, row.data(), 100);
    EXPECT_EQ(Describe(runs.Row(0)), "[0,20)=7 [25,60)=7 [60,100)=9 ");
}

struct Part {
    std::int32_t From, To;
    bool Differ;
    bool operator==(const Part&) const = default;
};

// A and B are painted run by run into two separate records, then compared over [Left, Right).
// Parts are expected from left to right.
struct PartsCase {
    const char* Name;
    std::vector<TRun> A, B;
    std::int32_t Left, Right;
    std::vector<Part> Parts;
};

// The parts two rows must be compared on, and those known to differ without a look.
TEST(SolidRuns, ComparesOnlyWhereTwoRowsAreNotKnownEqual) {
    // A stretch where either side is unknown must be looked at (false), one where both are known
    // and differ needs no look (true), and one known equal yields no part. Neighbouring parts of
    // the same kind come as one: with the edges at 10 and 12 moved to 12 and 14, [10,12) is 1
    // against 0 and [12,14) is 2 against 1, giving a single {10, 14, true}.
    const PartsCase cases[] = {
        {"nothing known", {}, {}, 0, 50, {{0, 50, false}}},
        {"one side known", {{0, 50, 1}}, {}, 0, 50, {{0, 50, false}}},
        {"the same colour overlapping", {{0, 30, 1}}, {{10, 50, 1}}, 0, 50, {{0, 10, false}, {30, 50, false}}},
        {"different colours", {{0, 50, 1}}, {{0, 50, 2}}, 0, 50, {{0, 50, true}}},
        {"different colours, then one side unknown", {{0, 50, 1}}, {{0, 30, 2}}, 0, 50, {{0, 30, true}, {30, 50, false}}},
        {"shared all through", {{0, 60, 1}}, {{0, 60, 1}}, 10, 50, {}},
        {"a preview's edge moved by one",
         {{0, 45, 0}, {45, 395, 1}, {395, 441, 0}},
         {{0, 45, 0}, {45, 394, 1}, {394, 441, 0}},
         0, 441, {{394, 395, true}}},
        {"runs beyond the range", {{0, 10, 1}, {90, 100, 1}}, {{0, 100, 1}}, 20, 80, {{20, 80, false}}},
        {"a preview's edges moved, one past the range",
         {{0, 10, 0}, {10, 20, 1}, {20, 30, 2}, {30, 100, 0}},
         {{0, 12, 0}, {12, 22, 1}, {22, 25, 2}, {25, 100, 0}},
         11, 90, {{11, 12, true}, {20, 22, true}, {25, 30, true}}},
        {"edges whose parts touch",
         {{0, 10, 0}, {10, 12, 1}, {12, 50, 2}},
         {{0, 12, 0}, {12, 14, 1}, {14, 50, 2}},
         0, 50, {{10, 14, true}}},
        {"an edge moved past the next", {{0, 10, 0}, {10, 20, 1}, {20, 50, 2}}, {{0, 25, 0}, {25, 30, 1}, {30, 50, 2}},
         0, 50, {{10, 30, true}}},
        {"the same colours in another order", {{0, 10, 0}, {10, 50, 1}}, {{0, 10, 1}, {10, 50, 0}}, 0, 50, {{0, 50, true}}},
    };
    for (const PartsCase& test : cases) {
        TSolidRuns a(1), b(1);
        for (const TRun& run : test.A) a.Painted(0, run);
        for (const TRun& run : test.B) b.Painted(0, run);
        std::vector<Part> parts;
        ForEachPartNotKnownEqual(a.Row(0), b.Row(0), test.Left, test.Right,
                                 [&](std::int32_t from, std::int32_t to, bool differ) { parts.push_back({from, to, differ}); });
        EXPECT_EQ(parts, test.Parts) << test.Name;
    }
}

// For random pairs of rows, most of them two frames of a moving edge, some against a row of one
// colour, the parts are those a pixel-by-pixel look at what is known of both gives.
TEST(SolidRuns, ThePartsAreWhatEachPixelTells) {
    std::mt19937 random(7);
    // Gives 0 to below - 1, so below must be positive. The standard fixes the numbers mt19937
    // yields but not those of its distributions, so a plain remainder keeps the rounds the same
    // with every library.
    const auto any = [&](int below) { return std::int32_t(random() % unsigned(below)); };
    constexpr std::int32_t kWidth = 60;
    for (int round = 0; round < 2000; ++round) {
        // Edges from the left, as many runs as a row keeps, and a colour for each run.
        std::vector<std::int32_t> edges{0};
        while (edges.back() < kWidth) edges.push_back(std::min(kWidth, edges.back() + 6 + any(14)));
        std::vector<TPixel> colours;
        for (std::size_t k = 0; k + 1 < edges.size(); ++k) colours.push_back(TPixel(any(3)));
        TSolidRuns rows(2);
        // One time in four the second row is one colour all through, as a blank picture's is.
        const bool blank = any(4) == 0;
        if (blank) rows.Painted(1, {0, kWidth, TPixel(any(3))});
        for (int row = 0; row < (blank ? 1 : 2); ++row) {
            std::vector<std::int32_t> moved = edges;
            // Shifts each inner edge by -3 to 3, keeping it right of the one before, already
            // moved. Edges start at least 6 apart, so the one before an inner edge is at most 53,
            // or 56 once moved; the lower bound thus stays under the upper one, 59, as std::clamp
            // requires.
            if (row == 1)
                for (std::size_t k = 1; k + 1 < moved.size(); ++k) moved[k] = std::clamp(moved[k] + any(7) - 3, moved[k - 1] + 1, kWidth - 1);
            // One stretch in eight is left unpainted, so that rows have unknown gaps. Both rows
            // take the same colours by index, which makes the second the first with its edges
            // moved.
            for (std::size_t k = 0; k + 1 < moved.size(); ++k)
                if (moved[k] < moved[k + 1] && any(8) != 0) rows.Painted(row, {moved[k], moved[k + 1], colours[k]});
        }
        // Never empty and never past the row: with left at 59, any(1) is 0 and right is 60.
        const std::int32_t left = any(kWidth), right = left + 1 + any(kWidth - left);
        const auto colourAt = [&](int row, std::int32_t x) -> std::int64_t {
            for (const TRun& run : rows.Row(row))
                if (run.Left <= x && x < run.Right) return run.Pixel;
            return -1;
        };
        std::vector<Part> expected;
        for (std::int32_t x = left; x < right; ++x) {
            const std::int64_t a = colourAt(0, x), b = colourAt(1, x);
            // Two unknown pixels are both -1 and so equal, hence the test of a first: they must
            // still be reported, as a part to look at.
            if (a >= 0 && a == b) continue;
            const bool differ = a >= 0 && b >= 0;
            // Grows the last part only if it ends right here and is of the same kind, so the
            // expected parts are as long as they can be, which the exact comparison below relies
            // on.
            if (!expected.empty() && expected.back().To == x && expected.back().Differ == differ) ++expected.back().To;
            else expected.push_back({x, x + 1, differ});
        }
        std::vector<Part> parts;
        ForEachPartNotKnownEqual(rows.Row(0), rows.Row(1), left, right,
                                 [&](std::int32_t from, std::int32_t to, bool differ) { parts.push_back({from, to, differ}); });
        ASSERT_EQ(parts, expected) << "round " << round << ": " << Describe(rows.Row(0)) << "| " << Describe(rows.Row(1)) << "in ["
                                   << left << ", " << right << ")";
    }
}

// Whatever is painted, copied, pasted or set behind its back, every run the canvas claims to
// know holds its colour.
TEST(SolidRuns, WhatTheCanvasKnowsOfItsSurfaceHolds) {
    std::mt19937 random(12);
    const auto any = [&](int below) { return std::int32_t(random() % unsigned(below)); };
    // The snapshot gets the surface's content only when case 4 first comes up; draws before that
    // hand over a bitmap that was given no size.
    TBitmap surface(60, 40), snapshot;
    TCanvas canvas(surface);
    // Must hold the 30 by 20 pixels that the PasteImage call below describes.
    std::vector<std::uint32_t> pasted(30 * 20, 0x80FF0000);
    const TPixel colours[] = {0x000000, 0xFFFFFF, 0x0000FF};
    for (int step = 0; step < 3000; ++step) {
        canvas.Pen = {TColor(colours[any(3)]), any(12)};
        canvas.Brush = {TColor(colours[any(3)]), TFPBrushStyle(any(8))};
        // From -10 to 69 across and -10 to 49 down, so shapes stick out on every side of the 60 by
        // 40 surface, and the second corner may lie left of or above the first.
        const std::int32_t x1 = any(80) - 10, y1 = any(60) - 10, x2 = any(80) - 10, y2 = any(60) - 10;
        switch (any(9)) {
            case 0: canvas.MoveTo(x1, y1); canvas.LineTo(x2, y2); break;
            case 1: canvas.Rectangle(x1, y1, x2, y2); break;
            case 2: canvas.Ellipse(x1, y1, x2, y2); break;
            case 3: canvas.FillRect({x1, y1, x2, y2}); break;
            case 4: snapshot.Assign(surface); break;
            case 5: canvas.Draw(0, 0, snapshot); break;
            case 6: canvas.Draw(x1, y1, snapshot); break;
            case 7: canvas.PasteImage({pasted.data(), 30, 20, 30}); break;
            // Goes to the surface and not through the canvas, whose runs must hold all the same
            // when next asked for.
            case 8: surface.SetPixel(any(60), any(40), colours[any(3)]); break;
        }
        // Half the time the next operation meets what this one left undone.
        if (any(2) == 0) continue;
        // Only claims are checked: a pixel in no run passes, and so does a canvas that keeps no
        // runs at all. The next test is the one that requires runs to be kept.
        const TSolidRuns* known = canvas.KnownRuns();
        if (known == nullptr) continue;
        for (std::int32_t y = 0; y < surface.Height(); ++y)
            for (const TRun& run : known->Row(y))
                for (std::int32_t x = run.Left; x < run.Right; ++x)
                    ASSERT_EQ(surface.Pixel(x, y), run.Pixel) << "step " << step << ", pixel (" << x << ", " << y << ")";
    }
}

// While a preview's snapshot is put back, what a row is known to hold already is neither painted
// again nor reported; with no snapshot remembered, the canvas keeps no runs.
TEST(SolidRuns, PaintingWhatIsKnownToBeThereChangesAndReportsNothing) {
    TBitmap surface(30, 20), snapshot(30, 20);
    TCanvas canvas(surface);
    int reports = 0;
    canvas.SetOnChange([&](const TDirtyRows&) { ++reports; });
    canvas.FillRect({0, 0, 30, 20});
    canvas.FillRect({0, 0, 30, 20});
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(canvas.KnownRuns(), nullptr);

    // Three calls follow but the count rises by two, from 2 to 4, since the second of the equal
    // fills must stay silent.
    canvas.Draw(0, 0, snapshot);
    canvas.FillRect({5, 5, 25, 15});
    canvas.FillRect({5, 5, 25, 15});
    EXPECT_EQ(reports, 4);
    ASSERT_NE(canvas.KnownRuns(), nullptr);
    // The same rectangle in another colour must report again: what counts is the colour known to
    // be there, not that the place was painted before.
    canvas.Brush.Color = clBlack;
    canvas.FillRect({5, 5, 25, 15});
    EXPECT_EQ(reports, 5);
}

}  // namespace
}  // namespace drawing::testing
