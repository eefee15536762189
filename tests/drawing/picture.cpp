/*
 * Builds the scenes drawing tests paint on and turns the results into text that can be compared by
 * eye. A scene starts in one marker colour, the test paints through its canvas, and the surface is
 * then rendered one character a pixel and matched against an expected string. Expected strings,
 * like the rendering, end each row with a newline, so plain string equality decides.
 */
#include "picture.h"

#include "../support/failure_output.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace drawing::testing {

TScene::TScene(std::int32_t width, std::int32_t height) : Surface(width, height) {
    for (std::int32_t y = 0; y < height; ++y)
        for (auto& pixel : Surface.Row(y)) pixel = kUntouched;
    Canvas.Pen.Color = kPenColor;
    Canvas.Brush.Color = kBrushColor;
}

std::string Picture(const TBitmap& bitmap) {
    std::string text;
    for (std::int32_t y = 0; y < bitmap.Height(); ++y) {
        for (const TPixel pixel : bitmap.Row(y)) {
            text += pixel == PlainColorToPixel(kPenColor)     ? '#'
                    : pixel == PlainColorToPixel(kBrushColor) ? 'o'
                    : pixel == kUntouched                     ? '.'
                                                              : '?';
        }
        text += '\n';
    }
    return text;
}

// A list that is too short leaves the remaining pixels 0, and surplus values are ignored.
TArgbImage ArgbImage(std::int32_t width, std::int32_t height, std::initializer_list<std::uint32_t> pixels) {
    TArgbImage image(width, height);
    auto pixel = pixels.begin();
    for (std::int32_t y = 0; y < image.Height(); ++y)
        for (std::uint32_t& into : image.Row(y)) into = pixel != pixels.end() ? *pixel++ : 0;
    return image;
}

std::string Uniform(int width, int height, char pixel) {
    std::string text;
    for (int y = 0; y < height; ++y) text += std::string(std::size_t(width), pixel) + '\n';
    return text;
}

std::string Art(const std::string& raw) {
    std::istringstream lines(raw);
    std::string line, text;
    // Lines that are empty or hold only spaces are dropped; a last line without a newline still
    // gets one.
    while (std::getline(lines, line)) {
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos) text += line.substr(start) + '\n';
    }
    return text;
}

::testing::AssertionResult SamePicture(const TBitmap& actual, const std::string& expected) {
    const std::string got = Picture(actual);
    if (got == expected) return ::testing::AssertionSuccess();
    std::size_t index = 0;
    while (index < got.size() && index < expected.size() && got[index] == expected[index]) ++index;
    // Searching back from index - 1 finds the newline that ends the row above. If got is
    // "..\n.#\n" and expected is "..\n..\n", index is 4, that newline is at 2, row is 1 and column
    // is 4 - 2 - 1 = 1.
    const std::size_t rowStart = got.rfind('\n', index == 0 ? 0 : index - 1);
    const std::size_t row = std::size_t(std::count(got.begin(), got.begin() + std::ptrdiff_t(index), '\n'));
    const std::size_t column = rowStart == std::string::npos || index == 0 ? index : index - rowStart - 1;

    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = std::string(info->test_suite_name()) + "." + info->name() + ".picture.txt";
    // Parameterised tests have '/' in their names, which would otherwise be read as directories.
    std::replace(file.begin(), file.end(), '/', '_');
    file = kreslenie::testing::FailureOutput(file);
    std::ofstream(file) << "expected:\n" << expected << "\nactual:\n" << got;
    return ::testing::AssertionFailure() << "first difference at x=" << column << " y=" << row
                                         << " (pictures written to " << file << ")\nexpected:\n"
                                         << expected << "actual:\n" << got;
}

}  // namespace drawing::testing
