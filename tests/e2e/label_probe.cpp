// Renders the pen-width label as the window draws it when it reads "15", on the display that
// DISPLAY names, into the PNG file given as the only argument. The window is built but never
// shown, so nothing appears on that display.
#include <cstdio>

#include "platform/application.h"
#include "unit1.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: label_probe OUTPUT.png\n");
        return 2;
    }
    platform::TApplication application(argc, argv);
    application.Initialize();
    TKreslenie window;
    window.Create();
    window.Label1->SetCaption("15");
    return window.Label1->grab().save(argv[1], "PNG") ? 0 : 1;
}
