#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/pending_put_back.h"

namespace drawing::testing {
namespace {

// One row: the snapshot holds 'o' throughout, the surface 'x' where parts are owed, and a span
// painted through the row's bookkeeping leaves '#'.
constexpr TPixel kSnapshot = 1, kOld = 2, kPainted = 3;

struct TSpan {
    std::int32_t Left, Right;
    bool Solid;  // covered in one colour; otherwise painted through a mask, after the copy beneath
};

struct PendingCase {
    const char* Name;
    std::vector<std::pair<std::int32_t, std::int32_t>> Owed;
    std::vector<TSpan> Spans;
    std::string Expected;
};

std::string Row(const TBitmap& bitmap) {
    std::string row;
    for (std::int32_t x = 0; x < bitmap.Width(); ++x) row += bitmap.Pixel(x, 0) == kSnapshot ? 'o' : bitmap.Pixel(x, 0) == kPainted ? '#' : 'x';
    return row;
}

// Whatever spans meet the parts owed, and in whatever order, a finished put-back leaves the
// snapshot wherever nothing was painted since.
TEST(PendingPutBack, LeavesTheSnapshotWhereverNothingWasPaintedSince) {
    const PendingCase cases[] = {
        {"nothing painted", {{2, 5}, {8, 10}}, {}, "ooooooooooooooooooooo"},
        {"a span over part of each", {{2, 6}, {8, 12}}, {{4, 10, true}}, "oooo######ooooooooooo"},
        {"a span inside a part", {{2, 12}}, {{5, 7, true}}, "ooooo##oooooooooooooo"},
        {"a span over nothing owed", {{2, 5}}, {{10, 14, true}}, "oooooooooo####ooooooo"},
        {"through a mask, what is beneath is copied first", {{0, 20}}, {{3, 9, false}}, "ooo######oooooooooooo"},
        {"spans one after another", {{0, 21}}, {{0, 3, true}, {18, 21, true}, {9, 12, true}}, "###oooooo###oooooo###"},
        {"a span inside a part of a full row", {{0, 2}, {3, 5}, {6, 8}, {9, 11}, {12, 14}, {15, 20}},
         {{16, 18, true}}, "oooooooooooooooo##ooo"},
        {"more parts than a row keeps", {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 11}, {12, 13}}, {}, "ooooooooooooooooooooo"},
    };
    for (const PendingCase& test : cases) {
        TBitmap surface(21, 1), snapshot(21, 1);
        for (std::int32_t x = 0; x < 21; ++x) snapshot.SetPixel(x, 0, kSnapshot), surface.SetPixel(x, 0, kSnapshot);
        for (const auto& [from, to] : test.Owed)
            for (std::int32_t x = from; x < to; ++x) surface.SetPixel(x, 0, kOld);
        TSolidRuns surfaceRuns(1), snapshotRuns(1);
        snapshotRuns.Painted(0, {0, 21, kSnapshot});
        {
            TPendingPutBack pending(surfaceRuns, snapshotRuns);
            pending.Begin(surface, snapshot);
            for (const auto& [from, to] : test.Owed) pending.Owe(0, from, to);
            pending.Hold();
            TPixel* pixels = surface.BitsToChange(&pending);
            for (const TSpan& span : test.Spans) {
                if (span.Solid) pending.Cover(0, span.Left, span.Right);
                else pending.FinishBeneath(0, span.Left, span.Right);
                for (std::int32_t x = span.Left; x < span.Right; ++x) pixels[x] = kPainted;
            }
        }
        EXPECT_EQ(Row(surface), test.Expected) << test.Name;
    }
}

// Before either bitmap is read or changed, what is owed is copied; a change to the snapshot
// comes after the copy.
TEST(PendingPutBack, IsFinishedBeforeEitherBitmapIsUsed) {
    TBitmap surface(4, 1), snapshot(4, 1);
    for (std::int32_t x = 0; x < 4; ++x) snapshot.SetPixel(x, 0, kSnapshot);
    TSolidRuns surfaceRuns(1), snapshotRuns(1);
    TPendingPutBack pending(surfaceRuns, snapshotRuns);
    pending.Begin(surface, snapshot);
    pending.Owe(0, 0, 4);
    pending.Hold();
    snapshot.SetPixel(0, 0, kPainted);
    EXPECT_EQ(Row(surface), "oooo");
    EXPECT_EQ(Row(snapshot), "#ooo");
}

}  // namespace
}  // namespace drawing::testing
