#include <functional>
#include <vector>

#include "drawing/history.h"
#include "picture.h"

namespace drawing::testing {
namespace {

// A scene whose canvas tells the history what it paints, as the window's does.
struct THistoryScene : TScene {
    THistoryScene() : TScene(6, 3), History(Surface) {
        Canvas.SetOnChange([this](const TDirtyRows& changed) { History.Changed(changed); });
    }
    THistory History;
};

using TAction = std::function<void(THistoryScene&)>;

TAction Pen(TRect box) { return [=](THistoryScene& s) { s.Canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom); }; }
TAction Brush(TRect box) { return [=](THistoryScene& s) { s.Canvas.FillRect(box); }; }
const TAction EndStep = [](THistoryScene& s) { s.History.EndStep(); };
const TAction Undo = [](THistoryScene& s) { s.History.Undo(); };
const TAction Redo = [](THistoryScene& s) { s.History.Redo(); };

struct THistoryCase {
    const char* Name;
    std::vector<TAction> Actions;
    const char* Expected;
    std::size_t UndoCount, RedoCount;
};

// Sequences of steps, undo and redo on a 6 × 3 picture; '#' a one-pixel pen outline, 'o' the brush.
TEST(History, StepsUndoAndRedo) {
    const THistoryCase cases[] = {
        {"one step undone", {Brush({0, 0, 2, 2}), EndStep, Undo}, "......\n......\n......\n", 0, 1},
        {"one step undone and redone", {Brush({0, 0, 2, 2}), EndStep, Undo, Redo}, "oo....\noo....\n......\n", 1, 0},
        {"two steps, the last undone", {Brush({0, 0, 2, 2}), EndStep, Pen({1, 1, 6, 3}), EndStep, Undo},
         "oo....\noo....\n......\n", 1, 1},
        {"two steps, both undone", {Brush({0, 0, 2, 2}), EndStep, Pen({1, 1, 6, 3}), EndStep, Undo, Undo},
         "......\n......\n......\n", 0, 2},
        {"both undone, both redone", {Brush({0, 0, 2, 2}), EndStep, Pen({1, 1, 6, 3}), EndStep, Undo, Undo, Redo, Redo},
         "oo....\no#####\n.#####\n", 2, 0},
        {"undo past the first step does nothing", {Brush({0, 0, 2, 2}), EndStep, Undo, Undo, Undo},
         "......\n......\n......\n", 0, 1},
        {"redo with nothing undone does nothing", {Brush({0, 0, 2, 2}), EndStep, Redo, Redo}, "oo....\noo....\n......\n", 1, 0},
        {"a new step drops what could be redone",
         {Brush({0, 0, 2, 2}), EndStep, Undo, Brush({4, 1, 6, 3}), EndStep, Redo}, "......\n....oo\n....oo\n", 1, 0},
        {"a step that changes nothing is no step",
         {Brush({0, 0, 2, 2}), EndStep, Brush({0, 0, 2, 2}), EndStep, Undo}, "......\n......\n......\n", 0, 1},
        {"a step that puts back what was there is no step",
         {Brush({0, 0, 1, 1}), EndStep, Pen({0, 0, 1, 1}), Brush({0, 0, 1, 1}), EndStep}, "o.....\n......\n......\n", 1, 0},
        {"several paints are one step", {Brush({0, 0, 1, 3}), Brush({5, 0, 6, 3}), EndStep, Undo},
         "......\n......\n......\n", 0, 1},
        {"what was painted since the last step is undone first",
         {Brush({0, 0, 2, 2}), EndStep, Brush({4, 0, 6, 1}), Undo}, "oo....\noo....\n......\n", 1, 1},
        {"an overpainted step undoes to the picture under it",
         {Brush({0, 0, 6, 3}), EndStep, Pen({0, 0, 6, 3}), EndStep, Undo}, "oooooo\noooooo\noooooo\n", 1, 1},
        {"a step far apart in one row keeps both ends",
         {Brush({0, 0, 1, 1}), Brush({5, 0, 6, 1}), EndStep, Undo, Redo}, "o....o\n......\n......\n", 1, 0},
    };
    for (const auto& test : cases) {
        THistoryScene scene;
        for (const auto& action : test.Actions) action(scene);
        EXPECT_TRUE(SamePicture(scene.Surface, test.Expected)) << test.Name;
        EXPECT_EQ(scene.History.UndoCount(), test.UndoCount) << test.Name;
        EXPECT_EQ(scene.History.RedoCount(), test.RedoCount) << test.Name;
    }
}

// What undo and redo hand back for repainting is exactly what they changed.
TEST(History, UndoReportsTheRectanglesItChanged) {
    THistoryScene scene;
    scene.Canvas.FillRect({1, 0, 3, 3});
    scene.Canvas.FillRect({5, 2, 6, 3});
    scene.History.EndStep();
    const std::vector<TRect> expected{{1, 0, 3, 2}, {1, 2, 6, 3}};
    EXPECT_EQ(scene.History.Undo(), expected);
    EXPECT_EQ(scene.History.Redo(), expected);
    EXPECT_TRUE(scene.History.Undo().size() == 2 && scene.History.Undo().empty());
}

// A change the canvas never reported is not seen: the history looks only where it is told.
TEST(History, LooksOnlyWhereTheCanvasReported) {
    THistoryScene scene;
    scene.Surface.SetPixel(0, 0, PlainColorToPixel(kPenColor));
    EXPECT_FALSE(scene.History.EndStep());
    scene.Canvas.FillRect({4, 0, 6, 1});
    EXPECT_TRUE(scene.History.EndStep());
    scene.History.Undo();
    EXPECT_TRUE(SamePicture(scene.Surface, "#.....\n......\n......\n"));
}

// Each step here stores one row of 40 pixels; a budget of three such steps keeps the newest three.
TEST(History, BudgetDropsTheOldestStepsFirst) {
    TBitmap picture(40, 8);
    THistory probe(picture);
    TCanvas measure(picture);
    measure.SetOnChange([&](const TDirtyRows& changed) { probe.Changed(changed); });
    measure.FillRect({0, 0, 40, 1});
    probe.EndStep();
    const std::size_t stepBytes = probe.StoredBytes();
    ASSERT_GT(stepBytes, 0u);

    TBitmap surface(40, 8);
    THistory history(surface, 3 * stepBytes + stepBytes / 2);
    TCanvas canvas(surface);
    canvas.SetOnChange([&](const TDirtyRows& changed) { history.Changed(changed); });
    canvas.Brush.Color = clWhite;
    for (std::int32_t row = 0; row < 8; ++row) {
        canvas.FillRect({0, row, 40, row + 1});
        history.EndStep();
        EXPECT_LE(history.StoredBytes(), 3 * stepBytes + stepBytes / 2);
    }
    EXPECT_EQ(history.UndoCount(), 3u);
    while (!history.Undo().empty()) {
    }
    // Rows 5 to 7 were taken back; rows 0 to 4 are steps that were dropped.
    for (std::int32_t row = 0; row < 8; ++row)
        EXPECT_EQ(surface.Pixel(0, row), row < 5 ? PlainColorToPixel(clWhite) : TPixel{0}) << "row " << row;
}

// A step that alone passes the budget is not kept, and nothing before it can be taken back.
TEST(History, StepLargerThanTheBudgetClearsTheHistory) {
    TBitmap surface(100, 100);
    THistory history(surface, 1024);
    TCanvas canvas(surface);
    canvas.SetOnChange([&](const TDirtyRows& changed) { history.Changed(changed); });
    canvas.FillRect({0, 0, 2, 1});
    EXPECT_TRUE(history.EndStep());
    canvas.FillRect({0, 0, 100, 100});
    history.EndStep();
    EXPECT_EQ(history.UndoCount(), 0u);
    EXPECT_EQ(history.StoredBytes(), 0u);
    EXPECT_TRUE(history.Undo().empty());
}

// Pixels no packing can shrink, as a photograph's: every one differs from its neighbours.
std::vector<std::uint32_t> Noise(std::size_t count, std::uint32_t seed) {
    std::vector<std::uint32_t> pixels(count);
    for (std::uint32_t& pixel : pixels) {
        seed = seed * 1664525u + 1013904223u;
        pixel = 0xFF000000u | seed >> 8;
    }
    return pixels;
}

// A step of drawing keeps a small part of its pixels' size, a step of noise about all of it;
// undo and redo give back each picture exactly, whichever way it was kept.
TEST(History, PacksWhatPacksAndKeepsTheRestAsItIs) {
    constexpr std::int32_t kWidth = 441, kHeight = 392;
    const std::size_t pictureBytes = std::size_t(kWidth) * kHeight * sizeof(TPixel);
    TBitmap surface(kWidth, kHeight);
    THistory history(surface);
    TCanvas canvas(surface);
    canvas.SetOnChange([&](const TDirtyRows& changed) { history.Changed(changed); });
    std::vector<TBitmap> pictures{surface};

    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, kWidth, kHeight});
    canvas.Pen.Width = 15;
    canvas.MoveTo(0, 0);
    for (std::int32_t y = 10; y < kHeight; y += 10) canvas.LineTo(y % 20 ? kWidth : 0, y);
    history.EndStep();
    pictures.push_back(surface);
    EXPECT_LT(history.StoredBytes(), pictureBytes / 10) << "a drawing over the whole surface";

    for (const std::uint32_t seed : {1u, 2u}) {
        const std::vector<std::uint32_t> noise = Noise(std::size_t(kWidth) * kHeight, seed);
        const std::size_t before = history.StoredBytes();
        canvas.PasteImage({noise.data(), kWidth, kHeight, kWidth});
        history.EndStep();
        pictures.push_back(surface);
        // The second step holds the first noise, which packs hardly at all and is counted so.
        if (seed == 2) {
            EXPECT_GT(history.StoredBytes() - before, pictureBytes * 3 / 4) << "a step that holds noise";
        }
    }
    for (std::size_t i = pictures.size() - 1; i > 0; --i) {
        history.Undo();
        EXPECT_TRUE(surface == pictures[i - 1]) << "undone to picture " << i - 1;
    }
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        history.Redo();
        EXPECT_TRUE(surface == pictures[i]) << "redone to picture " << i;
    }
}

// A step that packed small when kept may not pack when taken back: an undo whose step no longer
// fits the budget still changes the picture, but cannot be redone, and the history stays within
// its budget.
TEST(History, AStepThatNoLongerFitsAfterAnUndoIsNotKept) {
    constexpr std::int32_t kWidth = 100, kHeight = 100;
    TBitmap surface(kWidth, kHeight);
    THistory history(surface, 16 * 1024);
    TCanvas canvas(surface);
    canvas.SetOnChange([&](const TDirtyRows& changed) { history.Changed(changed); });
    const TBitmap black = surface;
    const std::vector<std::uint32_t> noise = Noise(std::size_t(kWidth) * kHeight, 7);
    canvas.PasteImage({noise.data(), kWidth, kHeight, kWidth});
    ASSERT_TRUE(history.EndStep());
    ASSERT_EQ(history.UndoCount(), 1u) << "the black under the noise packs into the budget";
    EXPECT_FALSE(history.Undo().empty());
    EXPECT_TRUE(surface == black);
    EXPECT_EQ(history.RedoCount(), 0u);
    EXPECT_LE(history.StoredBytes(), 16u * 1024);
    EXPECT_TRUE(history.Redo().empty());
}

// Far-away and enormous rectangles, and rows of a larger picture, are clipped, never indexed.
}  // namespace
}  // namespace drawing::testing
