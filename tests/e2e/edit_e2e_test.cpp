// Qt first: X11's headers define names that Qt's use.
#include <QImage>

#include <filesystem>
#include <string>

#include "program.h"

namespace kreslenie::e2e {
namespace {

using namespace std::chrono_literals;

constexpr TScreenPoint kObdlznik = CentreOf(480, 280, 72, 32);
constexpr unsigned long kRed = 0xFF0000;

// The real X clipboard, reached from other clients (xclip) as any other program would.
class Edit : public ProgramTest {
protected:
    // Keys go to the window under the pointer (there is no window manager).
    void Keys(std::initializer_list<const char*> chord) {
        screen.MoveTo(kWindowX + 700, kWindowY + 430);
        screen.Chord(chord);
    }
    std::string Xclip(const std::string& arguments) {
        return RunCommand("DISPLAY=" + server.Name() + " xclip -selection clipboard " + arguments).Output;
    }
    int Differing(const TCapture& area, const QImage& image) {
        int differing = 0;
        for (int y = 0; y < 392; ++y)
            for (int x = 0; x < 441; ++x) differing += AreaPixel(area, x, y) != (image.pixel(x, y) & 0xFFFFFF);
        return differing;
    }
};

TEST_F(Edit, CopyHandsAnotherClientTheScreenPixelsAsPng) {
    Click(kObdlznik);
    DragOnArea(1, 60, 50, 300, 250);
    ASSERT_TRUE(AreaShows([&](const TCapture& area) { return AreaPixel(area, 150, 50) == kBlack; }));
    Keys({"Control_L", "c"});
    QImage copied;
    ASSERT_TRUE(WaitUntil([&] {
        const std::string png = Xclip("-t image/png -o 2>/dev/null");
        copied = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
        return !copied.isNull();
    })) << "no image/png on the clipboard";
    ASSERT_EQ(copied.size(), QSize(441, 392));
    EXPECT_EQ(Differing(Area(), copied), 0);
    EXPECT_EQ(CloseAndWait(), 0);
}

// A PNG from another client is pasted at the corner, blended by its alpha; undo and redo by key.
TEST_F(Edit, PasteFromAnotherClientThenUndoAndRedo) {
    QImage picture(100, 60, QImage::Format_ARGB32);
    picture.fill(QColor(255, 0, 0));
    for (int y = 0; y < 60; ++y)
        for (int x = 50; x < 100; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 0));  // the right half clear
    const std::filesystem::path file = std::filesystem::temp_directory_path() / ("kreslenie-paste-" + server.Name().substr(1) + ".png");
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));
    Xclip("-t image/png -i '" + file.string() + "' >/dev/null 2>&1");
    std::filesystem::remove(file);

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

// A clipboard owner that never answers costs at most Qt's wait; then the program goes on,
// with nothing pasted.
TEST_F(Edit, AClipboardOwnerThatNeverAnswersDoesNotHangThePaste) {
    Display* display = server.Connection();
    const Window silent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False), silent, CurrentTime);
    XSync(display, False);

    Keys({"Control_L", "v"});
    Click(kObdlznik);
    DragOnArea(1, 60, 50, 300, 250);
    EXPECT_TRUE(WaitUntil([&] { return AreaPixel(Area(), 150, 50) == kBlack; }, 40s)) << "the program hangs";
    EXPECT_EQ(AreaPixel(Area(), 5, 5), kWhite);
    XDestroyWindow(display, silent);
    EXPECT_EQ(CloseAndWait(), 0);
}

}  // namespace
}  // namespace kreslenie::e2e
