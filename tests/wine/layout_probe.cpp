// Tells where the Kreslenie window's controls are, as Windows has placed them: a line for the
// client area ("client W H"), then one a control ("CLASS X Y W H", in client pixels). Run on
// the same display and prefix as the program; exit code 1 if there is no such window.
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK PrintControl(HWND control, LPARAM formHandle) {
    const auto form = reinterpret_cast<HWND>(formHandle);
    RECT rect;
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, form, reinterpret_cast<POINT*>(&rect), 2);
    char name[64] = {};
    GetClassNameA(control, name, sizeof name);
    std::printf("%s %ld %ld %ld %ld\n", name, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return TRUE;
}

}  // namespace

int main() {
    const HWND form = FindWindowW(L"Kreslenie.Form", nullptr);
    if (!form) return 1;
    RECT client;
    GetClientRect(form, &client);
    std::printf("client %ld %ld\n", client.right, client.bottom);
    EnumChildWindows(form, PrintControl, reinterpret_cast<LPARAM>(form));
    return 0;
}
