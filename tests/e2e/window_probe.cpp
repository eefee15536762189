// The window built by its own code on the display the environment names, never shown, so that
// nothing appears there; what the real-window tests compare the screen with.
//   window_probe label OUTPUT.png   the pen-width label as it reads "15", as a PNG file
//   window_probe sizes              each named control's font in pixels, and each colour list's
//                                   row height, one per line
#include <QFontInfo>

#include <cstdio>
#include <cstring>

#include "platform/application.h"
#include "unit1.h"

namespace {

void PrintSizes(const TKreslenie& window) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty()) continue;
        std::printf("%s font %d px\n", qPrintable(control->objectName()), QFontInfo(control->font()).pixelSize());
    }
    for (const platform::TColorListBox* list : {Widget(window.ColorListBox1), Widget(window.ColorListBox2)})
        std::printf("%s row %d px\n", qPrintable(list->objectName()), list->sizeHintForRow(0));
}

}  // namespace

int main(int argc, char** argv) {
    const bool label = argc == 3 && std::strcmp(argv[1], "label") == 0, sizes = argc == 2 && std::strcmp(argv[1], "sizes") == 0;
    if (!label && !sizes) {
        std::fprintf(stderr, "usage: window_probe label OUTPUT.png | window_probe sizes\n");
        return 2;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    TKreslenie window;
    window.Create();
    if (sizes) {
        PrintSizes(window);
        return 0;
    }
    Widget(window.Label1)->SetCaption("15");
    return Widget(window.Label1)->grab().save(argv[2], "PNG") ? 0 : 1;
}
