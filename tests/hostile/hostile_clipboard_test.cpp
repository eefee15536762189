// A table of hostile clipboards, on X and on Wayland, against the optimised program as a person
// runs it: once as it starts, once under an address-space limit that makes its larger
// allocations fail. For each, a drag made after Ctrl+V shows before the paste is decided (on X,
// before the bell), what lands is what must (or nothing does, and the program says why), and the
// program's peak resident memory stays within what the owner offered and 16 MiB. At the end the
// program still draws, and its undo is exact.
#include <QBuffer>
#include <QImage>

#include <fstream>
#include <functional>
#include <string>

#include "hostile_pictures.h"
#include "png_writer.h"
#include "program.h"

namespace kreslenie::e2e {
namespace {

using namespace kreslenie::testing;
using namespace std::chrono_literals;

constexpr std::size_t kMiB = std::size_t(1) << 20;
// What decoding may add beyond the bytes offered, and the most bytes a paste takes.
constexpr std::size_t kDecodeBound = 16 * kMiB, kCap = 128 * kMiB;
constexpr TScreenPoint kObdlznik = CentreOf(480, 280, 72, 32), kZmaz = CentreOf(768, 152, 115, 36);
constexpr unsigned long kRed = 0xFF0000, kBlue = 0x0000FF;
constexpr const char* kGaveUp = "kreslenie: a paste gave up: ";

std::string FilledPng(int width, int height, TRgba colour) { return Png(width, height, [=](int, int) { return colour; }); }

struct THostileCase {
    const char* Name;
    // Makes the clipboard hostile; gives how many bytes a paste may take of it.
    std::function<std::size_t(TDesktop&)> Offer;
    // What shows once it has landed; none: nothing may land.
    std::function<bool(const TCapture&, const std::function<unsigned long(const TCapture&, int, int)>&)> Landed;
    bool Waits;  // decided only at the paste's deadline
    // Why the paste gave up, where nothing lands ("": whichever reason comes first), and where
    // it differs on Wayland: there the marker another program offers can end the paste first.
    const char* Says = nullptr;
    const char* SaysOnWayland = nullptr;
};

// Colours that do not compress: a PNG of 300 × 280 of them is about 250 kB, four times a pipe,
// and leaves the corner free where the tests drag.
TRgba Noise(int x, int y) {
    std::uint32_t mixed = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    mixed = (mixed ^ mixed >> 13) * 0x5BD1E995u;
    mixed ^= mixed >> 15;
    return {int(mixed >> 16 & 0xFF), int(mixed >> 8 & 0xFF), int(mixed & 0xFF)};
}
bool ShowsNoise(const TCapture& area, const std::function<unsigned long(const TCapture&, int, int)>& pixel) {
    for (const auto& [x, y] : {std::pair{0, 0}, {150, 140}, {299, 279}}) {
        const TRgba colour = Noise(x, y);
        if (pixel(area, x, y) != (unsigned long)(colour.R << 16 | colour.G << 8 | colour.B)) return false;
    }
    return pixel(area, 300, 5) == kWhite;
}

std::function<std::size_t(TDesktop&)> Offering(const char* type, std::function<std::string()> make,
                                               TDesktop::TWriter writer = TDesktop::TWriter::WlCopy) {
    return [=](TDesktop& desktop) {
        const std::string bytes = make();
        desktop.Offer(type, bytes, writer);
        return bytes.size();
    };
}

std::function<std::size_t(TDesktop&)> Holding(TDesktop::THabit habit) {
    return [=](TDesktop& desktop) {
        desktop.HoldClipboard("image/png", habit);
        return habit == TDesktop::THabit::Flooding ? kCap : 0;
    };
}

class HostileClipboard : public ProgramTest {
protected:
    // The kernel's count of the program's peak resident memory.
    std::size_t PeakResident() {
        std::ifstream status("/proc/" + std::to_string(program.Pid()) + "/status");
        for (std::string name; status >> name;) {
            std::size_t kib = 0;
            if (name == "VmHWM:" && status >> kib) return kib << 10;
        }
        return 0;
    }
    int Bells() { return desktop.BellsRung().value_or(0); }
    bool OnX() const { return GetParam().Platform == EPlatform::X; }
    void Clear() {
        Click(kZmaz);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    }
    // The paste has been decided, and nothing landed: on X the bell rings; on Wayland, where no
    // bell is heard, the next Ctrl+V is taken, so a marker offered next lands alone.
    void ExpectNothingLanded(int bells) {
        if (OnX()) {
            EXPECT_TRUE(WaitUntil([&] { return Bells() == bells + 1; }, 10s)) << "no bell";
        } else {
            desktop.Offer("image/png", FilledPng(20, 20, {0, 0, 255}));
            EXPECT_TRUE(WaitUntil([&] {
                Keys({"Control_L", "v"});
                return AreaPixel(Area(), 5, 5) == kBlue;
            }, 10s)) << "the paste was never decided";
        }
        EXPECT_EQ(AreaPixel(Area(), 30, 5), kWhite) << "something landed";
    }
};

TEST_P(HostileClipboard, NoClipboardStallsTheWindowTakesItsMemoryOrEndsIt) {
    const auto at = [this](const TCapture& area, int x, int y) { return AreaPixel(area, x, y); };
    const THostileCase cases[] = {
        {"a plain PNG", Offering("image/png", [] { return FilledPng(40, 30, {255, 0, 0}); }),
         [](const TCapture& area, const auto& pixel) { return pixel(area, 39, 29) == kRed && pixel(area, 40, 5) == kWhite; }, false},
        {"a 250 kB PNG from an owner that writes it at once, as Qt 5's programs do",
         Offering("image/png", [] { return Png(300, 280, Noise); }, TDesktop::TWriter::AtOnce), ShowsNoise, false},
        {"a 250 kB PNG from an owner that writes it in turns, as GTK's programs do",
         Offering("image/png", [] { return Png(300, 280, Noise); }, TDesktop::TWriter::InTurns), ShowsNoise, false},
        {"a BMP whose rows run top-down", Offering("image/bmp", [] { return Bmp(40, 30, TRowOrder::TopDown); }),
         [](const TCapture& area, const auto& pixel) { return pixel(area, 39, 29) == kBlack && pixel(area, 40, 5) == kWhite; }, false},
        {"a BMP cut short in its middle row", Offering("image/bmp", [] { return Bmp(40, 30).substr(0, 54 + 15 * 120 + 60); }), nullptr, false,
         "the image/bmp picture is cut short after 1 914 bytes"},
        {"an owner that never sends", Holding(TDesktop::THabit::Silent), nullptr, true, "the picture did not come and decode within 3 s",
         "the clipboard's owner stopped sending"},
        {"an owner that sends 2 bytes a second", Holding(TDesktop::THabit::Trickling), nullptr, true,
         "the picture did not come and decode within 3 s", "the clipboard's owner stopped sending"},
        {"990 zTXt chunks of 7.9 MB each", Offering("image/png", [] { return TextChunkPng(990, 7'900'000, TText::Zeros); }),
         [](const TCapture& area, const auto& pixel) { return pixel(area, 0, 0) == kRed && pixel(area, 1, 0) == kWhite; }, false},
        {"a JPEG of 300 bytes that says it is 30 000 × 30 000", Offering("image/jpeg", [] { return ProgressiveJpegClaiming(30000, 30000); }),
         nullptr, false, "the image/jpeg picture is too large"},
        {"an interlaced 30 000 × 30 000 PNG", Offering("image/png", [] { return InterlacedStripesPng(30000, 30000); }),
         [](const TCapture& area, const auto& pixel) { return pixel(area, 3, 5) == kBlack && pixel(area, 10, 390) == kWhite; }, false},
        // The cap, the deadline or another program's marker: whichever a machine reaches first.
        {"an owner that offers 500 MiB", Holding(TDesktop::THabit::Flooding), nullptr, false, ""},
    };
    // The first bell loads its sound's libraries for good (on Wayland): it rings before the peak is
    // taken, so that what is measured is what the pastes take.
    const int firstBells = Bells();
    Keys({"Control_L", "v"});
    ExpectNothingLanded(firstBells);
    Clear();
    const std::size_t startPeak = PeakResident();
    ASSERT_GT(startPeak, 0u);
    Click(kObdlznik);
    // How long a drag takes to show with no paste on its way: on a busy machine, more.
    const auto before = std::chrono::steady_clock::now();
    DragOnArea(1, 300, 300, 400, 380);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 350, 300) == kBlack; }));
    const auto drag = std::chrono::steady_clock::now() - before;
    Click(kZmaz);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    for (const THostileCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::size_t said = program.Said().size();
        const std::size_t offered = test.Offer(desktop);
        const int bells = Bells();
        const auto pressed = std::chrono::steady_clock::now();
        Keys({"Control_L", "v"});
        DragOnArea(1, 300, 300, 400, 380);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 350, 300) == kBlack; })) << "the window waits";
        // Before the paste gives up: on X the bell tells when; on Wayland, where none rings,
        // its 3 s deadline does, beside the drag alone (a bound on a wait, not on speed).
        if (test.Waits && OnX()) {
            EXPECT_EQ(Bells(), bells) << "the drag showed only once the paste had given up";
        } else if (test.Waits) {
            EXPECT_LT(std::chrono::steady_clock::now() - pressed, drag + std::chrono::seconds(2)) << "the drag showed only once the paste had given up";
        }
        if (test.Landed) {
            EXPECT_TRUE(AreaShows([&](const TCapture& area) { return test.Landed(area, at); })) << "what should land did not";
            EXPECT_EQ(Bells(), bells);
        } else {
            ExpectNothingLanded(bells);
        }
        // The program says why a paste gave up, and only then.
        const auto saidSince = [&] { return program.Said().substr(said); };
        if (test.Says) {
            const std::string why = std::string(kGaveUp) + (test.SaysOnWayland && !OnX() ? test.SaysOnWayland : test.Says);
            EXPECT_TRUE(WaitUntil([&] { return saidSince().find(why) != std::string::npos; }, 5s)) << saidSince();
        } else {
            EXPECT_EQ(saidSince().find(kGaveUp), std::string::npos) << saidSince();
        }
        EXPECT_LE(PeakResident(), startPeak + offered + kDecodeBound) << "the peak resident memory";
        desktop.DropClipboardOwner();
        Clear();
    }
    // It still draws, and its undo is exact.
    DragOnArea(1, 100, 100, 200, 150);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 150, 100) == kBlack; }));
    Keys({"Control_L", "z"});
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; })) << "undo";
    EXPECT_EQ(CloseAndWait(), 0);
}

// About 200 MiB more than the program takes as it starts on each (Qt's Wayland plugin brings
// Mesa's libraries): room for what a paste needs, not for what the largest would take.
INSTANTIATE_TEST_SUITE_P(On, HostileClipboard,
                         ::testing::Values(TDisplay{EPlatform::X}, TDisplay{EPlatform::Wayland}, TDisplay{EPlatform::X, 1, 400 * kMiB},
                                           TDisplay{EPlatform::Wayland, 1, 600 * kMiB}),
                         DisplayTestName);

}  // namespace
}  // namespace kreslenie::e2e
