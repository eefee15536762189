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
    // How far from a boundary a pixel may be and still differ: the wide ellipse follows its
    // curve with chords a tenth of a pixel off; everything else is computed exactly.
    double Tolerance() const { return What == Primitive::Ellipse && PenWidth >= 2 ? 0.15 : 1e-6; }
};

Case RandomCase(std::mt19937& random) {
    std::uniform_int_distribution<int> primitive(0, 3), width(0, 60), style(0, 7), scale(0, 9);
    const int size = scale(random);
    // Mostly shapes about the surface's size, some small, some much larger than it.
    const int low = size < 3 ? 20 : size < 8 ? -40 : -300, high = size < 3 ? 60 : size < 8 ? 160 : 420;
    std::uniform_int_distribution<int> coordinate(low, high);
    return {Primitive(primitive(random)), {coordinate(random), coordinate(random)}, {coordinate(random), coordinate(random)},
            width(random) < 20 ? width(random) % 3 : width(random), TFPBrushStyle(style(random))};
}

// The picture under the shape: a pattern neither pen nor brush colour, so every untouched
// pixel shows as untouched.
TBitmap Background() {
    TBitmap bitmap(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bitmap.SetPixel(x, y, TPixel(0x101010 + (x * 7 + y * 13) % 64));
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

// Seeded random primitives, drawn by the canvas and asked of the reference pixel by pixel:
// the same pixels, but for those whose sample lies on a boundary within rounding.
TEST(Differential, CanvasAgreesWithTheReferenceRasteriser) {
    std::mt19937 random(0x4B72);
    const TBitmap background = Background();
    int forgiven = 0;
    constexpr int kCases = 3000;
    for (int index = 0; index < kCases; ++index) {
        const Case c = RandomCase(random);
        TBitmap surface = background;
        TCanvas canvas(surface);
        canvas.Pen.Color = kPenColor;
        canvas.Brush.Color = kBrushColor;
        Paint(canvas, c);
        const auto expected = Reference(c);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const TReferencePixel& want = expected[std::size_t(y * kWidth + x)];
                const TPixel wanted = want.Owner == TReferencePixel::Pen     ? PlainColorToPixel(kPenColor)
                                      : want.Owner == TReferencePixel::Brush ? PlainColorToPixel(kBrushColor)
                                                                             : background.Pixel(x, y);
                if (surface.Pixel(x, y) == wanted) continue;
                if (want.Margin < c.Tolerance()) {
                    ++forgiven;
                    continue;
                }
                const std::string file = WriteFailure(index, c, expected, background, surface);
                FAIL() << "case " << index << ": " << c.Describe() << "\nfirst differing pixel (" << x << ", " << y
                       << "): the reference says '" << Letter(want.Owner) << "' (margin " << want.Margin
                       << "); both pictures are in " << file;
            }
    }
    RecordProperty("cases", kCases);
    RecordProperty("forgiven boundary pixels", forgiven);
    std::printf("%d cases, %d boundary pixels forgiven\n", kCases, forgiven);
}

}  // namespace
}  // namespace drawing::testing
