// Qt first: X11's headers define names that Qt's use.
#include <QImage>

#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "png_writer.h"
#include "program.h"
#include "x_clipboard_owner_process.h"

namespace kreslenie::e2e {
namespace {

using namespace kreslenie::testing;

using namespace std::chrono_literals;

constexpr TScreenPoint kObdlznik = CentreOf(480, 280, 72, 32), kZmaz = CentreOf(768, 152, 115, 36);

// What the white surface shows at (x, y) once `over` is laid on it.
unsigned long OnWhite(TRgba over) {
    const auto channel = [&](int value) { return unsigned((value * over.A + 255 * (255 - over.A) + 127) / 255); };
    return channel(over.R) << 16 | channel(over.G) << 8 | channel(over.B);
}

const TPixels kGradient = [](int x, int y) { return TRgba{x % 256, y % 256, (x + y) % 256}; };
// Black and white, in squares of 7 × 5 that repeat every 5 rows.
const TPixels kStripes = [](int x, int y) {
    const int value = (x / 7 + y / 5) % 2 * 255;
    return TRgba{value, value, value};
};

class XClipboard : public ProgramTest {
protected:
    int Bells() { return desktop.BellsRung().value_or(-1); }
    // A rectangle drawn while the paste may still be waiting: its top edge at y = 300.
    void DragARectangle() {
        Click(kObdlznik);
        DragOnArea(1, 300, 300, 400, 380);
    }
    bool RectangleShows(const TCapture& area) { return AreaPixel(area, 350, 300) == kBlack; }
    void Clear() {
        Click(kZmaz);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    }
};
INSTANTIATE_TEST_SUITE_P(On, XClipboard, ::testing::Values(TDisplay{EPlatform::X}), DisplayTestName);

// Each PNG pastes exactly what lands of it, blended on white by its alpha, whatever its size,
// depth, palette or interlacing; a damaged one rings the bell and pastes nothing.
TEST_P(XClipboard, PngsPasteWhatLandsOfThem) {
    const std::string whole = Png(441, 392, kGradient);
    std::string corrupt = whole;
    for (std::size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 64; ++i) corrupt[i] = char(~corrupt[i]);
    const struct {
        const char* Name;
        std::string Bytes;
        TPixels Pixels;  // none: nothing may be pasted
        int Width, Height;
    } cases[] = {
        {"1 × 1", Png(1, 1, [](int, int) { return TRgba{255, 0, 0}; }), [](int, int) { return TRgba{255, 0, 0}; }, 1, 1},
        {"441 × 392, half transparent", Png(441, 392, [](int x, int y) { return TRgba{x % 256, 0, y % 256, 128}; }),
         [](int x, int y) { return TRgba{x % 256, 0, y % 256, 128}; }, 441, 392},
        {"16-bit", Png(441, 392, kGradient, {PNG_COLOR_TYPE_RGB, 16}), kGradient, 441, 392},
        {"palette with transparency", Png(300, 200, [](int x, int) { return TRgba{0, 0, 255, x % 3 * 120}; }, {PNG_COLOR_TYPE_PALETTE, 8}),
         [](int x, int) { return TRgba{0, 0, 255, x % 3 * 120}; }, 300, 200},
        {"interlaced, larger than the area", Png(500, 450, kGradient, {PNG_COLOR_TYPE_RGB_ALPHA, 8, true}), kGradient, 441, 392},
        {"30 000 × 30 000", Png(30000, 30000, kStripes, {PNG_COLOR_TYPE_GRAY, 1}, 5), kStripes, 441, 392},
        {"1 × 100 000", Png(1, 100000, [](int, int y) { return TRgba{0, y % 256, 0}; }), [](int, int y) { return TRgba{0, y % 256, 0}; }, 1, 392},
        {"cut short", whole.substr(0, whole.size() / 2), nullptr, 0, 0},
        {"a corrupt image stream", corrupt, nullptr, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        ASSERT_FALSE(test.Bytes.empty());
        desktop.Offer("image/png", test.Bytes);
        const int bells = Bells();
        Keys({"Control_L", "v"});
        if (!test.Pixels) {
            EXPECT_TRUE(WaitUntil([&] { return Bells() == bells + 1; }, 6s)) << "no bell";
            EXPECT_EQ(Area().Count(kWhite), 441 * 392) << "something was pasted";
            continue;
        }
        const auto expected = [&](int x, int y) { return x < test.Width && y < test.Height ? OnWhite(test.Pixels(x, y)) : kWhite; };
        const auto differing = [&](const TCapture& area) {
            int count = 0;
            for (int y = 0; y < 392; ++y)
                for (int x = 0; x < 441; ++x) count += AreaPixel(area, x, y) != expected(x, y);
            return count;
        };
        EXPECT_TRUE(AreaShows([&](const TCapture& area) { return differing(area) == 0; })) << differing(Area()) << " pixels differ";
        EXPECT_EQ(Bells(), bells);
        Clear();
    }
    EXPECT_EQ(CloseAndWait(), 0);
}

// An owner that makes the paste wait holds up the paste alone: a drag made meanwhile shows at
// once, and only later does the paste give up, at its deadline or its cap, ringing the bell
// once and pasting nothing.
TEST_P(XClipboard, AnOwnerThatMakesThePasteWaitHoldsUpNothingElse) {
    const struct {
        const char* Name;
        std::vector<std::string> Owner;  // none: an owner that answers nothing at all
        bool Waits;                      // else the paste gives up at once
    } cases[] = {
        {"never answers", {}, true},
        {"announces twenty image types and sends none", {"types", "20"}, true},
        {"sends a byte every 100 ms", {"trickle", "image/png", "100"}, true},
        {"offers more than the paste takes", {"boast", "image/png"}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        std::optional<TXClipboardOwner> owner;
        if (test.Owner.empty()) {
            desktop.HoldClipboard("image/png", TDesktop::THabit::Silent);
        } else {
            owner.emplace(desktop.ClientEnvironment(), test.Owner);
            ASSERT_TRUE(owner->Owning());
        }
        const int bells = Bells();
        Keys({"Control_L", "v"});
        DragARectangle();
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return RectangleShows(area); })) << "the window waits";
        if (test.Waits) {
            EXPECT_EQ(Bells(), bells) << "the drag showed only once the paste had given up";
        }
        EXPECT_TRUE(WaitUntil([&] { return Bells() == bells + 1; }, 6s)) << "the paste never gave up";
        EXPECT_EQ(AreaPixel(Area(), 5, 5), kWhite) << "something was pasted";
        Clear();
    }
    EXPECT_EQ(CloseAndWait(), 0);
}

// The paste reads the clipboard of the display the window is on, the one Qt opened, whatever
// DISPLAY says: here it names a display where no server runs.
TEST(XDisplay, APasteReadsTheDisplayTheWindowIsOn) {
    const std::unique_ptr<TDesktop> desktop = StartXDesktop();
    TEnvironment environment = desktop->ClientEnvironment();
    std::string display;
    int unused = 4243;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(unused))) ++unused;
    for (auto& [name, value] : environment)
        if (name == "DISPLAY") display = std::exchange(value, ":" + std::to_string(unused));
    TProgram program(environment, {KRESLENIE_BINARY, "-display", display});
    ASSERT_TRUE(desktop->FindWindow("Kreslenie", 20s)) << "the window did not appear";
    ASSERT_TRUE(WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == kWhite; }));
    desktop->Offer("image/png", Png(20, 20, [](int, int) { return TRgba{255, 0, 0}; }));
    desktop->MoveTo(kWindowX + 700, kWindowY + 430);
    desktop->Chord({"Control_L", "v"});
    EXPECT_TRUE(WaitUntil([&] { return desktop->Pixel(kAreaX + 5, kAreaY + 5) == 0xFF0000; }, 6s)) << "nothing was pasted";
    desktop->Close("Kreslenie");
    EXPECT_EQ(program.Wait(20s), 0);
}

}  // namespace
}  // namespace kreslenie::e2e
