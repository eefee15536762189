#include <functional>
#include <vector>

#include "drawing/picture.h"
#include "picture.h"
#include "refusing_allocator.h"

namespace drawing::testing {
namespace {

// A picture as the window has one, untouched all over when its past begins, its canvas in the
// pictures' colours.
struct TPictureScene {
    explicit TPictureScene(std::int32_t width = 6, std::int32_t height = 3, std::size_t budget = THistory::kDefaultBudget)
        : Picture(width, height, budget) {
        Canvas().Brush.Color = kUntouchedColor;
        Canvas().FillRect(Surface().Bounds());
        Picture.StartHistoryHere();
        Canvas().Pen.Color = kPenColor;
        Canvas().Brush.Color = kBrushColor;
    }
    TCanvas& Canvas() { return Picture.Canvas(); }
    const TBitmap& Surface() const { return Picture.Bitmap(); }
    const THistory& History() const { return Picture.History(); }
    TPicture Picture;
};

using TAction = std::function<void(TPictureScene&)>;

TAction Pen(TRect box) { return [=](TPictureScene& s) { s.Canvas().Rectangle(box.Left, box.Top, box.Right, box.Bottom); }; }
TAction Brush(TRect box) { return [=](TPictureScene& s) { s.Canvas().FillRect(box); }; }
const TAction EndStep = [](TPictureScene& s) { s.Picture.EndStep(); };
const TAction Undo = [](TPictureScene& s) { s.Picture.Undo(); };
const TAction Redo = [](TPictureScene& s) { s.Picture.Redo(); };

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
        // Undoing a step of every pixel leaves nothing of it behind for the next step to bring back.
        {"after undoing a whole-picture step, a new step undoes to the picture before it",
         {Brush({0, 0, 6, 3}), EndStep, Undo, Pen({2, 0, 4, 2}), EndStep, Undo}, "......\n......\n......\n", 0, 1},
        {"after undoing a whole-picture step, the new step redoes alone",
         {Brush({0, 0, 6, 3}), EndStep, Undo, Pen({2, 0, 4, 2}), EndStep, Undo, Redo}, "..##..\n..##..\n......\n", 1, 0},
    };
    for (const auto& test : cases) {
        TPictureScene scene;
        for (const auto& action : test.Actions) action(scene);
        EXPECT_TRUE(SamePicture(scene.Surface(), test.Expected)) << test.Name;
        EXPECT_EQ(scene.History().UndoCount(), test.UndoCount) << test.Name;
        EXPECT_EQ(scene.History().RedoCount(), test.RedoCount) << test.Name;
    }
}

// A picture with no pixels, however its size was given, pastes nothing and is no step.
TEST(History, APictureWithNoPixelsIsNoStep) {
    for (const auto& [width, height] : {std::pair{0, 5}, {5, 0}, {-3, 7}, {7, -3}, {0, 0}}) {
        TPictureScene scene;
        const TArgbImage empty(width, height);
        EXPECT_TRUE(empty.Empty() && empty.Width() == 0 && empty.Height() == 0) << width << " x " << height;
        scene.Picture.Paste(empty);
        EXPECT_EQ(scene.History().UndoCount(), 0u) << width << " x " << height;
        EXPECT_TRUE(SamePicture(scene.Surface(), Uniform(6, 3, '.')));
    }
}

// A paste is a step of its own at once: undo after a paste and a stroke takes the stroke alone,
// the next undo the paste.
TEST(History, APasteIsAStepOfItsOwn) {
    TPictureScene scene;
    const TBitmap before = scene.Surface();
    scene.Picture.Paste(ArgbImage(2, 1, {0xFF0000FF, 0xFF0000FF}));
    const TBitmap pasted = scene.Surface();
    scene.Canvas().FillRect({4, 1, 6, 3});
    scene.Picture.EndStep();
    ASSERT_TRUE(scene.Picture.Undo());
    EXPECT_TRUE(SamePicture(scene.Surface(), Picture(pasted)));
    ASSERT_TRUE(scene.Picture.Undo());
    EXPECT_TRUE(SamePicture(scene.Surface(), Picture(before)));
}

// Whatever the canvas reports is taken back, exactly: the history needs nothing but the reports.
TEST(History, TakesBackWhateverTheCanvasReported) {
    TPictureScene scene(40, 30);
    const TBitmap before = scene.Surface();
    scene.Canvas().Pen.Width = 9;
    scene.Canvas().MoveTo(-5, 3);
    scene.Canvas().LineTo(45, 20);
    scene.Canvas().Brush.Style = bsDiagCross;
    scene.Canvas().Ellipse(3, 3, 37, 27);
    scene.Picture.Paste(ArgbImage(3, 2, {0x80FFFFFF, 0xFF000000, 0x01000000, 0xFEFFFFFF, 0, 0x7F00FF00}));
    scene.Canvas().Draw(7, 5, before);
    scene.Picture.EndStep();
    while (scene.Picture.Undo()) {
    }
    EXPECT_TRUE(scene.Surface() == before);
}

// Undo and redo tell the screen exactly what they changed: the screen is sent nothing more.
TEST(History, UndoShowsTheScreenWhatItChanged) {
    TPictureScene scene;
    scene.Canvas().FillRect({1, 0, 3, 3});
    scene.Picture.EndStep();
    scene.Picture.TakeScreenChanges();
    const std::vector<TRect> expected{{1, 0, 3, 3}};
    int damaged = 0;
    scene.Picture.SetOnDamage([&] { ++damaged; });
    ASSERT_TRUE(scene.Picture.Undo());
    EXPECT_EQ(damaged, 1);
    EXPECT_EQ(scene.Picture.TakeScreenChanges(), expected);
    ASSERT_TRUE(scene.Picture.Redo());
    EXPECT_EQ(damaged, 2);
    EXPECT_EQ(scene.Picture.TakeScreenChanges(), expected);
    EXPECT_FALSE(scene.Picture.Redo());
    EXPECT_EQ(damaged, 2) << "a redo with nothing to redo told the screen";
}

// Each step here stores one row of 40 pixels; a budget of three such steps keeps the newest three.
TEST(History, BudgetDropsTheOldestStepsFirst) {
    TPictureScene probe(40, 8);
    probe.Canvas().FillRect({0, 0, 40, 1});
    probe.Picture.EndStep();
    const std::size_t stepBytes = probe.History().StoredBytes();
    ASSERT_GT(stepBytes, 0u);

    const std::size_t budget = 3 * stepBytes + stepBytes / 2;
    TPictureScene scene(40, 8, budget);
    for (std::int32_t row = 0; row < 8; ++row) {
        scene.Canvas().FillRect({0, row, 40, row + 1});
        scene.Picture.EndStep();
        EXPECT_LE(scene.History().StoredBytes(), budget);
    }
    EXPECT_EQ(scene.History().UndoCount(), 3u);
    while (scene.Picture.Undo()) {
    }
    // Rows 5 to 7 were taken back; rows 0 to 4 are steps that were dropped.
    for (std::int32_t row = 0; row < 8; ++row)
        EXPECT_EQ(scene.Surface().Pixel(0, row), row < 5 ? PlainColorToPixel(kBrushColor) : kUntouched) << "row " << row;
}

// A step that alone passes the budget is not kept, and nothing before it can be taken back.
TEST(History, StepLargerThanTheBudgetClearsTheHistory) {
    TPictureScene scene(100, 100, 1024);
    scene.Canvas().FillRect({0, 0, 2, 1});
    EXPECT_TRUE(scene.Picture.EndStep());
    scene.Canvas().FillRect({0, 0, 100, 100});
    scene.Picture.EndStep();
    EXPECT_EQ(scene.History().UndoCount(), 0u);
    EXPECT_EQ(scene.History().StoredBytes(), 0u);
    EXPECT_FALSE(scene.Picture.Undo());
}

// Pixels no packing can shrink, as a photograph's: every one differs from its neighbours.
TArgbImage Noise(std::int32_t width, std::int32_t height, std::uint32_t seed) {
    TArgbImage image(width, height);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::uint32_t& pixel : image.Row(y)) {
            seed = seed * 1664525u + 1013904223u;
            pixel = 0xFF000000u | seed >> 8;
        }
    return image;
}

// A step of drawing keeps a small part of its pixels' size, a step of noise about all of it;
// undo and redo give back each picture exactly, whichever way it was kept.
TEST(History, PacksWhatPacksAndKeepsTheRestAsItIs) {
    constexpr std::int32_t kWidth = 441, kHeight = 392;
    const std::size_t pictureBytes = std::size_t(kWidth) * kHeight * sizeof(TPixel);
    TPictureScene scene(kWidth, kHeight);
    std::vector<TBitmap> pictures{scene.Surface()};

    scene.Canvas().Brush.Color = clWhite;
    scene.Canvas().FillRect({0, 0, kWidth, kHeight});
    scene.Canvas().Pen.Width = 15;
    scene.Canvas().MoveTo(0, 0);
    for (std::int32_t y = 10; y < kHeight; y += 10) scene.Canvas().LineTo(y % 20 ? kWidth : 0, y);
    scene.Picture.EndStep();
    pictures.push_back(scene.Surface());
    EXPECT_LT(scene.History().StoredBytes(), pictureBytes / 10) << "a drawing over the whole surface";

    for (const std::uint32_t seed : {1u, 2u}) {
        const std::size_t before = scene.History().StoredBytes();
        scene.Picture.Paste(Noise(kWidth, kHeight, seed));
        pictures.push_back(scene.Surface());
        // The second step holds the first noise, which packs hardly at all and is counted so.
        if (seed == 2) {
            EXPECT_GT(scene.History().StoredBytes() - before, pictureBytes * 3 / 4) << "a step that holds noise";
        }
    }
    for (std::size_t i = pictures.size() - 1; i > 0; --i) {
        scene.Picture.Undo();
        EXPECT_TRUE(scene.Surface() == pictures[i - 1]) << "undone to picture " << i - 1;
    }
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        scene.Picture.Redo();
        EXPECT_TRUE(scene.Surface() == pictures[i]) << "redone to picture " << i;
    }
}

// A step that packed small when kept may not pack when taken back: an undo whose step no longer
// fits the budget still changes the picture, but cannot be redone, and the history stays within
// its budget.
TEST(History, AStepThatNoLongerFitsAfterAnUndoIsNotKept) {
    TPictureScene scene(100, 100, 16 * 1024);
    const TBitmap before = scene.Surface();
    scene.Picture.Paste(Noise(100, 100, 7));
    ASSERT_EQ(scene.History().UndoCount(), 1u) << "the plain picture under the noise packs into the budget";
    EXPECT_TRUE(scene.Picture.Undo());
    EXPECT_TRUE(scene.Surface() == before);
    EXPECT_EQ(scene.History().RedoCount(), 0u);
    EXPECT_LE(scene.History().StoredBytes(), 16u * 1024);
    EXPECT_FALSE(scene.Picture.Redo());
}

// With no memory for a step's pixels, keeping a step (a paste over the whole picture, to its
// last pixel) or taking one back (a drawing, packed) fails with std::bad_alloc, and the picture
// and its past stay as they were: once memory is back, every step still undoes exactly.
TEST(History, WhatFailsForWantOfMemoryLeavesThePictureAndItsPastAsTheyWere) {
    constexpr std::int32_t kWidth = 200, kHeight = 100;
    const TArgbImage noise = Noise(kWidth, kHeight, 3);
    const TAction drawing = [](TPictureScene& s) {
        s.Canvas().FillRect({0, 0, kWidth, kHeight});
        s.Canvas().Rectangle(10, 10, 190, 90);
    };
    const TAction paste = [&](TPictureScene& s) { s.Picture.Paste(noise); };
    const struct {
        const char* Name;
        std::vector<TAction> Before;
        TAction Refused;
    } cases[] = {
        {"a paste", {drawing, EndStep}, paste},
        {"an undo", {drawing, EndStep}, Undo},
        {"a redo", {drawing, EndStep, Undo}, Redo},
    };
    for (const auto& test : cases) {
        TPictureScene scene(kWidth, kHeight);
        const TBitmap untouched = scene.Surface();
        for (const TAction& action : test.Before) action(scene);
        const TBitmap before = scene.Surface();
        const std::size_t undoCount = scene.History().UndoCount(), redoCount = scene.History().RedoCount();
        {
            const TRefusingAllocations refusing(64 << 10);
            EXPECT_THROW(test.Refused(scene), std::bad_alloc) << test.Name;
            EXPECT_GT(refusing.Refused(), 0) << test.Name;
        }
        EXPECT_TRUE(scene.Surface() == before) << test.Name;
        EXPECT_EQ(scene.History().UndoCount(), undoCount) << test.Name;
        EXPECT_EQ(scene.History().RedoCount(), redoCount) << test.Name;
        scene.Picture.Redo();
        while (scene.Picture.Undo()) {}
        EXPECT_TRUE(scene.Surface() == untouched) << test.Name << ": undone to the start";
    }
}

}  // namespace
}  // namespace drawing::testing
