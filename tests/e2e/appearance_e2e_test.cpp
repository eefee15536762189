// The window under the dark colour scheme a GTK desktop sets, through Qt's own GTK platform theme,
// which darkens the style's palette as well as the application's: what is measured is what
// reaches the screen.
#include <QImage>

#include "../support/contrast.h"
#include "program.h"

namespace kreslenie::e2e {
namespace {

using kreslenie::testing::Contrast;
using kreslenie::testing::MostContrast;

class DarkDesktop : public ProgramTest {
protected:
    // A control given by its place in the window, as the screen shows it.
    QImage Shown(int left, int top, int width, int height) {
        const TCapture capture = desktop.Capture(kWindowX + left, kWindowY + top, width, height);
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, y, QRgb(0xFF000000u | capture.Pixel(capture.Left + x, capture.Top + y)));
        return image;
    }
};
INSTANTIATE_TEST_SUITE_P(On, DarkDesktop,
                         ::testing::Values(TDisplay{EPlatform::X, 1, 0, 24, "Adwaita:dark"}, TDisplay{EPlatform::Wayland, 1, 0, 24, "Adwaita:dark"},
                                           TDisplay{EPlatform::Wayland, 1, 0, 24, "Adwaita:dark", ECompositor::KWin},
                                           TDisplay{EPlatform::Wayland, 1, 0, 24, "Adwaita:dark", ECompositor::Mutter}),
                         DisplayTestName);

// The navy captions stand at 4.5 : 1 or more on their faces, the tool that is down and the
// checked pattern at 3 : 1 against the others, and the lists' names on their rows.
TEST_P(DarkDesktop, TheWindowsOwnColoursStayLegible) {
    const QColor navy(0, 0, 128);
    for (const auto& [name, face] : {std::pair{"zmaz", Shown(768, 152, 115, 36)}, {"Obdlznik", Shown(480, 280, 72, 32)}, {"Pero", Shown(480, 248, 72, 32)}})
        EXPECT_GE(Contrast(navy, face.pixelColor(6, face.height() / 2)), 4.5) << name;
    const QImage solid = Shown(728, 264, 55, 39), diagonal = Shown(624, 360, 82, 39);
    EXPECT_GE(Contrast(navy, solid.pixelColor(solid.width() - 2, solid.height() / 2)), 4.5) << "what is behind a pattern's caption";
    EXPECT_GE(MostContrast(Shown(480, 248, 72, 32), Shown(480, 280, 72, 32)), 3.0) << "the tool that is down";
    EXPECT_GE(MostContrast(solid.copy(0, 0, 24, 39), diagonal.copy(0, 0, 24, 39)), 3.0) << "the checked pattern";
    // The outline list's second row, clMaroon, not selected: its name in the desktop's text
    // colour on its row's.
    const QImage row = Shown(480 + 40, 40 + 30, 60, 12);
    double most = 1;
    for (int x = 0; x < row.width(); ++x) most = std::max(most, Contrast(row.pixelColor(x, 6), row.pixelColor(0, 0)));
    EXPECT_GE(most, 4.5) << "a colour name on its row";
    EXPECT_EQ(CloseAndWait(), 0);
}

}  // namespace
}  // namespace kreslenie::e2e
