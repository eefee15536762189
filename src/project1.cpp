/*
 * Starts the application, builds the main window from its layout and hands control to Run; a
 * layout error is printed and ends the program with exit code 1 instead.
 */
#include <cstdio>
#include <exception>

#include "platform/application.h"
#include "platform/display_check.h"
#include "unit1.h"

int main(int argc, char** argv) {
    platform::KeepTheHeapLean();
    platform::TDisplayCheck display;
    platform::TApplication application(argc, argv);
    display.Reached();
    application.Initialize();
    try {
        application.CreateForm(Kreslenie);
    } catch (const program::TLayoutError& error) {
        std::fprintf(stderr, "kreslenie: cannot build the main window: %s\n", error.what());
        return 1;
    }
    return application.Run();
}
