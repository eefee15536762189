/*
 * Starts the program: it readies the common controls, builds the main window and returns the exit
 * code of its message loop, or 1 after telling the user that the layout could not be read.
 */
#include <windows.h>

#include <commctrl.h>

#include "platform/win32/control.h"
#include "platform/win32/window.h"

// An exception that escaped a handler: OK goes on, Cancel ends the program with code 0.
void program::ReportHandlerException(const char* message) {
    // This only queues the quit message; the loop in Run ends when it gets there.
    if (MessageBoxW(nullptr, win32::Wide(message).c_str(), L"Kreslenie", MB_OKCANCEL | MB_ICONERROR) == IDCANCEL) PostQuitMessage(0);
}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    try {
        win32::TKreslenieWindow window;
        return window.Run(show);
    } catch (const program::TLayoutError& error) {
        MessageBoxW(nullptr, win32::Wide(std::string("Kreslenie cannot build its window: ") + error.what()).c_str(), L"Kreslenie", MB_ICONERROR);
        return 1;
    }
}
