// Takes the clipboard with a PNG it promises to render when asked, and then never answers:
// its window handles no message again. For the Wine tests of a paste that must not wait on it.
#include <windows.h>

int main() {
    const HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    if (!window || !OpenClipboard(window)) return 1;
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormatW(L"PNG"), nullptr);
    CloseClipboard();
    Sleep(INFINITE);
}
