// Qt first: X11's headers define names that Qt's use.
#include <QBuffer>
#include <QImage>

#include <string>
#include <thread>

#include "hostile_pictures.h"
#include "program.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;

constexpr TScreenPoint kObdlznik = CentreOf(480, 280, 72, 32), kZmaz = CentreOf(768, 152, 115, 36);
constexpr unsigned long kRed = 0xFF0000;

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, format);
    return bytes.toStdString();
}

// The desktop's real clipboard, reached from other clients as any other program would.
class Edit : public ProgramTest {
protected:
    int Differing(const TCapture& area, const QImage& image) {
        int differing = 0;
        for (int y = 0; y < 392; ++y)
            for (int x = 0; x < 441; ++x) differing += AreaPixel(area, x, y) != (image.pixel(x, y) & 0xFFFFFF);
        return differing;
    }
};
KRESLENIE_ON_EVERY_DESKTOP(Edit);

TEST_P(Edit, CopyHandsAnotherClientTheScreenPixelsAsPng) {
    Click(kObdlznik);
    DragOnArea(1, 60, 50, 300, 250);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 150, 50) == kBlack; }));
    const QImage copied = CopiedPicture();
    ASSERT_FALSE(copied.isNull()) << "no image/png on the clipboard";
    ASSERT_EQ(copied.size(), QSize(441, 392));
    EXPECT_EQ(Differing(Area(), copied), 0);
    EXPECT_EQ(CloseAndWait(), 0);
}

// The last of many copies pastes back, exactly; once another program takes the clipboard, its
// picture pastes instead.
TEST_P(Edit, TheLastOfManyCopiesPastesBackUntilAnotherProgramCopies) {
    Click(kObdlznik);
    DragOnArea(1, 60, 50, 300, 250);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 150, 50) == kBlack; }));
    Keys({"Control_L", "c"}, 30);
    const TCapture copied = Area();
    Click(kZmaz);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    Keys({"Control_L", "v"});
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kBlack) == copied.Count(kBlack) && AreaPixel(area, 150, 50) == kBlack; }))
        << "the copy did not paste back";
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    desktop.Offer("image/png", Encoded(red, "PNG"));
    Keys({"Control_L", "v"});
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 10, 10) == kRed; })) << "another program's copy did not paste";
    EXPECT_EQ(CloseAndWait(), 0);
}

// A PNG from another client is pasted at the corner, blended by its alpha; undo and redo by key.
TEST_P(Edit, PasteFromAnotherClientThenUndoAndRedo) {
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0));
    for (int y = 0; y < 60; ++y)
        for (int x = 50; x < 100; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 0));  // the right half clear
    desktop.Offer("image/png", Encoded(picture, "PNG"));

    Keys({"Control_L", "v"});
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 10, 10) == kRed; })) << "nothing pasted";
    const TCapture pasted = Area();
    EXPECT_EQ(pasted.Count(kRed), 50 * 60);
    EXPECT_EQ(AreaPixel(pasted, 49, 59), kRed);
    EXPECT_EQ(AreaPixel(pasted, 50, 10), kWhite);
    EXPECT_EQ(AreaPixel(pasted, 10, 60), kWhite);

    Keys({"Control_L", "z"});
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; })) << "undo";
    Keys({"Control_L", "Shift_L", "z"});
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kRed) == 50 * 60; })) << "redo by Ctrl+Shift+Z";
    Keys({"Control_L", "z"});
    Keys({"Control_L", "y"});
    EXPECT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kRed) == 50 * 60; })) << "redo by Ctrl+Y";
    EXPECT_EQ(CloseAndWait(), 0);
}

// Only raster types are read, each by the reader of the type it is offered as: JPEG bytes offered
// as PNG are not sniffed into a picture, and an SVG, which can name a local file, is never read.
TEST_P(Edit, PastesOnlyRasterTypesReadAsWhatTheyAreOfferedAs) {
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    const TTemporaryFile local(Encoded(red, "PNG"));
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='40' height='30'>"
                            "<image width='40' height='30' xlink:href='file://" + local.Path() + "'/></svg>";
    const struct {
        const char* Name;
        std::string Type;
        std::string Bytes;
        bool Pasted;
    } cases[] = {
        {"PNG", "image/png", Encoded(red, "PNG"), true},
        {"JPEG", "image/jpeg", Encoded(red, "JPEG"), true},
        {"BMP", "image/bmp", Encoded(red, "BMP"), true},
        {"JPEG offered as PNG", "image/png", Encoded(red, "JPEG"), false},
        {"an SVG naming a local image", "image/svg+xml", svg, false},
    };
    // JPEG rounds the red a little.
    const auto showsRed = [&](const TCapture& area) {
        const unsigned long corner = AreaPixel(area, 10, 10);
        return (corner >> 16 & 0xFF) > 0xF0 && (corner & 0xFFFF) < 0x1010;
    };
    Click(kObdlznik);
    for (const auto& test : cases) {
        desktop.Offer(test.Type, test.Bytes);
        Keys({"Control_L", "v"});
        // A drag after the key shows once the window has taken the key; a paste still on its way
        // then lands after it, as a step of its own.
        DragOnArea(1, 300, 300, 400, 380);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 350, 300) == kBlack; })) << test.Name;
        if (test.Pasted)
            EXPECT_TRUE(AreaShows(showsRed)) << test.Name << ": " << std::hex << AreaPixel(Area(), 10, 10);
        else
            EXPECT_FALSE(showsRed(Area())) << test.Name << ": " << std::hex << AreaPixel(Area(), 10, 10);
        Click(kZmaz);
        ASSERT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
    }
    EXPECT_EQ(CloseAndWait(), 0);
}

// A clipboard owner that never answers holds up the paste, never the window; once the paste has
// given up, the next owner's picture pastes.
TEST_P(Edit, AClipboardOwnerThatNeverAnswersDoesNotHangThePaste) {
    desktop.HoldClipboard("image/png", TDesktop::THabit::Silent);
    Keys({"Control_L", "v"});
    Click(kObdlznik);
    DragOnArea(1, 60, 50, 300, 250);
    EXPECT_TRUE(WaitUntil([&] { return AreaPixel(Area(), 150, 50) == kBlack; }, 40s)) << "the program hangs";
    EXPECT_EQ(AreaPixel(Area(), 5, 5), kWhite);

    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    desktop.Offer("image/png", Encoded(red, "PNG"));
    // A Ctrl+V while the first paste still waits does nothing, so the key is pressed until one takes.
    EXPECT_TRUE(WaitUntil([&] {
        Keys({"Control_L", "v"});
        return AreaPixel(Area(), 5, 5) == kRed;
    }, 20s)) << "the next paste";
    EXPECT_EQ(CloseAndWait(), 0);
}

// A paste stops waiting as soon as there is nothing left to wait for: its owner going in the
// middle of sending, or another program taking the clipboard. The next Ctrl+V then reads the new
// owner, well before the first paste's deadline would have let it.
TEST_P(Edit, APasteEndsAsSoonAsItsOwnerGoesOrAnotherTakesTheClipboard) {
    if (!desktop.Holds(TDesktop::THabit::Trickling)) GTEST_SKIP() << "this desktop has no clipboard owner that sends slowly";
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    // How long the next owner's picture takes to land after nothing hostile: on a busy machine,
    // more; a first paste that waited for its 3 s deadline adds them.
    const auto lands = [&] {
        const auto pressed = std::chrono::steady_clock::now();
        desktop.Offer("image/png", Encoded(red, "PNG"));
        EXPECT_TRUE(WaitUntil([&] {
            Keys({"Control_L", "v"});
            return AreaPixel(Area(), 5, 5) == kRed;
        }, 10s)) << "the next owner's picture";
        const auto taken = std::chrono::steady_clock::now() - pressed;
        Click(kZmaz);
        EXPECT_TRUE(AreaShows([&](const TCapture& area) { return area.Count(kWhite) == 441 * 392; }));
        return taken;
    };
    const auto alone = lands();
    for (const bool ownerGoes : {true, false}) {
        SCOPED_TRACE(ownerGoes ? "the owner goes" : "another program takes the clipboard");
        desktop.HoldClipboard("image/png", TDesktop::THabit::Trickling);
        Keys({"Control_L", "v"});
        if (ownerGoes) desktop.DropClipboardOwner();
        EXPECT_LT(lands(), alone + std::chrono::seconds(2)) << "the first paste waited for its deadline";
    }
    EXPECT_EQ(CloseAndWait(), 0);
}

// Closing the window while a paste decodes ends the program at once, whatever is being
// decoded: here a PNG of a few megabytes with seconds of inflating in it.
TEST_P(Edit, ClosingTheWindowDuringAPasteEndsTheProgramAtOnce) {
    desktop.Offer("image/png", kreslenie::testing::SlowPng(30000, 30000));
    Keys({"Control_L", "v"});
    // By now the picture has arrived and is being inflated, for seconds yet.
    std::this_thread::sleep_for(1s);
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_EQ(CloseAndWait(), 0);
    // Seconds of inflating are left, more on a busy machine: a bound generous beside a close.
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::seconds(3)) << "the program waited for the paste";
}

}  // namespace
}  // namespace kreslenie::e2e
