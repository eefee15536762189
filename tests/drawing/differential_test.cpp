#include <fstream>
#include <random>
#include <sstream>

#include "../support/failure_output.h"
#include "picture.h"
#include "reference_raster.h"

namespace drawing::testing {
namespace {

constexpr int kWidth = 120, kHeight = 100;

enum class Primitive { Line, Rectangle, Ellipse, FillRect };
const char* const kPrimitiveNames[] = {"LineTo", "Rectangle", "Ellipse", "FillRect"};

struct Case {
    Primitive What;
    TPoint A, B;
    int PenWidth;
    TFPBrushStyle Style;

    std::string Describe() const {
        std::ostringstream text;
        text << kPrimitiveNames[int(What)] << " (" << A.X << ", " << A.Y << ") – (" << B.X << ", " << B.Y << "), pen width "
             << PenWidth << ", brush style " << Style;
        return text.str();
    }
};

// A pixel may differ only where its sample lies this close to the boundary that decides it:
// there the reference and the canvas reach the same point by different sums, and rounding
// alone picks the side.
constexpr double kTie = 1e-6;
// How many such pixels one shape may have: the ties that rounding can explain.
constexpr int kHandful = 4;

Case RandomCase(std::mt19937& random) {
    std::uniform_int_distribution<int> primitive(0, 3), width(0, 60), style(0, 7), scale(0, 9);
    const int size = scale(random);
    // Mostly shapes about the surface's size, some small, some much larger than it.
    const int low = size < 3 ? 20 : size < 8 ? -40 : -300, high = size < 3 ? 60 : size < 8 ? 160 : 420;
    std::uniform_int_distribution<int> coordinate(low, high);
    return {Primitive(primitive(random)), {coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
            width(random) < 20 ? width(random) % 3 : width(random), TFPBrushStyle(style(random))};
}

// A box one to six pixels across and up to 400 long, lying across the surface so that one of
// its tips is on it.
Case ThinBox(std::mt19937& random, Primitive what, int across, int penWidth) {
    std::uniform_int_distribution<int> length(across, 400), style(0, 7), coin(0, 1);
    const bool horizontal = coin(random) == 1, growsForward = coin(random) == 1;
    const int along = length(random), surfaceAlong = horizontal ? kWidth : kHeight, surfaceAcross = horizontal ? kHeight : kWidth;
    const int tip = std::uniform_int_distribution<int>(5, surfaceAlong - 5)(random);
    const int side = std::uniform_int_distribution<int>(5, surfaceAcross - 5 - across)(random);
    const int from = growsForward ? tip : tip - along, to = from + along;
    const TPoint a = horizontal ? TPoint{from, side} : TPoint{side, from};
    const TPoint b = horizontal ? TPoint{to, side + across} : TPoint{side + across, to};
    return {what, coin(random) ? a : b, coin(random) ? b : a, penWidth, TFPBrushStyle(style(random))};
}

// The picture under the shape: a pattern neither pen nor brush colour, so every untouched
// pixel shows as untouched.
TBitmap Background() {
    TBitmap bitmap(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bitmap.SetPixel(x, y, kOpaque | TPixel(0x101010 + (x * 7 + y * 13) % 64));
    return bitmap;
}

std::vector<TReferencePixel> Reference(const Case& c) {
    const TReferenceRaster reference(kWidth, kHeight);
    switch (c.What) {
        case Primitive::Line: return reference.LineTo(c.A, c.B, c.PenWidth);
        case Primitive::Rectangle: return reference.Rectangle(c.A, c.B, c.PenWidth, c.Style);
        case Primitive::Ellipse: return reference.Ellipse(c.A, c.B, c.PenWidth, c.Style);
        case Primitive::FillRect: return reference.FillRect({c.A.X, c.A.Y, c.B.X, c.B.Y}, c.Style);
    }
    return {};
}

void Paint(TCanvas& canvas, const Case& c) {
    canvas.Pen.Width = c.PenWidth;
    canvas.Brush.Style = c.Style;
    switch (c.What) {
        case Primitive::Line: canvas.MoveTo(c.A.X, c.A.Y); canvas.LineTo(c.B.X, c.B.Y); break;
        case Primitive::Rectangle: canvas.Rectangle(c.A.X, c.A.Y, c.B.X, c.B.Y); break;
        case Primitive::Ellipse: canvas.Ellipse(c.A.X, c.A.Y, c.B.X, c.B.Y); break;
        case Primitive::FillRect: canvas.FillRect({c.A.X, c.A.Y, c.B.X, c.B.Y}); break;
    }
}

char Letter(TReferencePixel::TOwner owner) { return owner == TReferencePixel::Pen ? '#' : owner == TReferencePixel::Brush ? 'o' : '.'; }

// Writes the case and both pictures for a person to compare.
std::string WriteFailure(int index, const Case& c, const std::vector<TReferencePixel>& expected, const TBitmap& background,
                         const TBitmap& actual) {
    const std::string file = kreslenie::testing::FailureOutput("differential-case-" + std::to_string(index) + ".txt");
    std::ofstream out(file);
    out << c.Describe() << "\nreference ('#' pen, 'o' brush, '.' untouched):\n";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) out << Letter(expected[std::size_t(y * kWidth + x)].Owner);
        out << '\n';
    }
    out << "canvas:\n";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const TPixel pixel = actual.Pixel(x, y);
            out << (pixel == PlainColorToPixel(kPenColor) ? '#' : pixel == PlainColorToPixel(kBrushColor) ? 'o' : pixel == background.Pixel(x, y) ? '.' : '?');
        }
        out << '\n';
    }
    return file;
}

// Paints the case and asks the reference pixel by pixel. Returns how many pixels were forgiven
// as ties; on any other difference it fails and writes both pictures.
int ExpectAgreement(int index, const Case& c) {
    static const TBitmap background = Background();
    TBitmap surface = background;
    TCanvas canvas(surface);
    canvas.Pen.Color = kPenColor;
    canvas.Brush.Color = kBrushColor;
    TRect reported;
    canvas.SetOnChange([&](const TDirtyRows& changed) { reported = reported.United(changed.Bounds()); });
    Paint(canvas, c);
    // Neither colour is in the background, so every pixel written changes: what the canvas
    // reports is exactly the hull of the changed pixels.
    TRect changed;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (surface.Pixel(x, y) != background.Pixel(x, y)) changed = changed.United({x, y, x + 1, y + 1});
    EXPECT_EQ(reported, changed) << "case " << index << ": " << c.Describe() << " reports other than what it changed";
    const auto expected = Reference(c);
    int forgiven = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const TReferencePixel& want = expected[std::size_t(y * kWidth + x)];
            const TPixel wanted = want.Owner == TReferencePixel::Pen     ? PlainColorToPixel(kPenColor)
                                  : want.Owner == TReferencePixel::Brush ? PlainColorToPixel(kBrushColor)
                                                                         : background.Pixel(x, y);
            if (surface.Pixel(x, y) == wanted) continue;
            if (want.Margin < kTie) {
                ++forgiven;
                continue;
            }
            const std::string file = WriteFailure(index, c, expected, background, surface);
            ADD_FAILURE() << "case " << index << ": " << c.Describe() << "\nfirst differing pixel (" << x << ", " << y
                          << "): the reference says '" << Letter(want.Owner) << "' at " << want.Margin
                          << " px from its boundary; both pictures are in " << file;
            return forgiven;
        }
    EXPECT_LE(forgiven, kHandful) << "case " << index << ": " << c.Describe() << " has more ties than rounding explains";
    return forgiven;
}

void Report(int cases, int forgiven, int most) {
    ::testing::Test::RecordProperty("cases", cases);
    ::testing::Test::RecordProperty("forgiven tie pixels", forgiven);
    ::testing::Test::RecordProperty("most in one case", most);
    std::printf("%d cases, %d tie pixels forgiven, at most %d in one case\n", cases, forgiven, most);
}

// Seeded random primitives of every size, drawn by the canvas and by the reference.
TEST(Differential, RandomShapesAgreeWithTheReference) {
    std::mt19937 random(0x4B72);
    int cases = 0, forgiven = 0, most = 0;
    while (cases < 3000 && !HasFailure()) {
        const int ties = ExpectAgreement(cases++, RandomCase(random));
        forgiven += ties, most = std::max(most, ties);
    }
    Report(cases, forgiven, most);
}

// Flat and thin boxes, where an ellipse's curve bends hardest, with every pen width.
TEST(Differential, ThinShapesAgreeWithTheReference) {
    std::mt19937 random(0x7418);
    int cases = 0, forgiven = 0, most = 0;
    for (const Primitive what : {Primitive::Rectangle, Primitive::Ellipse})
        for (int across = 1; across <= 6; ++across)
            for (int penWidth = 0; penWidth <= 60 && !HasFailure(); ++penWidth) {
                const int ties = ExpectAgreement(cases++, ThinBox(random, what, across, penWidth));
                forgiven += ties, most = std::max(most, ties);
            }
    Report(cases, forgiven, most);
}

}  // namespace
}  // namespace drawing::testing
