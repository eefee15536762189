// The window of Kreslenie built plainly from stock Win32 controls, in the same places and fonts
// and drawn by the system: what the start-up benchmark holds the program to under Wine.
#include <windows.h>

#include <commctrl.h>

#include <initializer_list>

namespace {

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Closing the window destroys it, and the quit message posted here is what ends the loop in
    // wWinMain.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The drawing area: white, as the program's first paint shows it.
LRESULT CALLBACK AreaProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The area's class has no background brush, so this paint alone whitens it. BeginPaint also
    // marks the region as painted; without that, WM_PAINT would keep coming.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EndPaint(window, &paint);
    return 0;
}

// Fields not set here stay zero, so neither class has an icon, a cursor or a style. A null
// `background` leaves erasing to the window procedure.
void Register(const wchar_t* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = name;
    windowClass.hbrBackground = background;
    RegisterClassW(&windowClass);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    // The track bar's class comes from the common controls library and must be registered before
    // one is created; BUTTON, LISTBOX and STATIC are built into the system.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    // A class brush may be a system colour's index plus one, so that colour 0 is not taken for no
    // brush.
    Register(L"Baseline", WindowProcedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    Register(L"BaselineArea", AreaProcedure, nullptr);
    // This size includes frame and caption. Without WS_VISIBLE the window stays hidden until its
    // controls are in place.
    HWND window = CreateWindowW(L"Baseline", L"Kreslenie", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 67, 31, 1008, 480, nullptr, nullptr,
                                instance, nullptr);
    // A negative height asks for the characters' height, not that of the whole line cell.
    HFONT windowFont = CreateFontW(-19, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Gabriola");
    HFONT labelFont = CreateFontW(-21, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Comic Sans MS");
    // `place` holds left, top, width and height, so its right and bottom are not edges. The font
    // is sent because a new control starts with the system's.
    const auto make = [&](const wchar_t* kind, const wchar_t* caption, DWORD style, RECT place, HFONT font) {
        HWND control = CreateWindowW(kind, caption, WS_CHILD | WS_VISIBLE | style, int(place.left), int(place.top), int(place.right),
                                     int(place.bottom), window, nullptr, instance, nullptr);
        SendMessageW(control, WM_SETFONT, WPARAM(font), 0);
        return control;
    };
    make(L"BaselineArea", L"", 0, {24, 16, 441, 392}, windowFont);
    make(L"BUTTON", L"zmaz", BS_PUSHBUTTON, {768, 152, 115, 36}, windowFont);
    for (const RECT place : {RECT{480, 40, 117, 200}, RECT{624, 40, 123, 200}}) {
        HWND list = make(L"LISTBOX", L"", LBS_NOTIFY | WS_VSCROLL | WS_BORDER, place, windowFont);
        for (int row = 0; row < 51; ++row) SendMessageW(list, LB_ADDSTRING, 0, LPARAM(L"clMoneyGreen"));
    }
    HWND trackBar = make(TRACKBAR_CLASSW, L"", TBS_AUTOTICKS, {768, 64, 115, 43}, windowFont);
    // The low word is the least position, 15, and the high word the greatest, 50.
    SendMessageW(trackBar, TBM_SETRANGE, FALSE, MAKELPARAM(15, 50));
    make(L"STATIC", L"HRUBKA PERA", SS_LEFT, {768, 16, 144, 30}, labelFont);
    make(L"STATIC", L"FARBA", SS_LEFT, {584, 16, 55, 23}, labelFont);
    make(L"BUTTON", L"guma", BS_PUSHBUTTON, {480, 376, 72, 32}, windowFont);
    const wchar_t* tools[] = {L"Pero", L"Obdlznik", L"ciara", L"Elipsa"};
    // The buttons stack without gaps: tool 3 starts at 248 + 96 = 344 and ends at 376, where
    // "guma" begins.
    for (int tool = 0; tool < 4; ++tool) make(L"BUTTON", tools[tool], BS_AUTORADIOBUTTON | BS_PUSHLIKE, {480, 248 + 32 * tool, 72, 32}, windowFont);
    const wchar_t* patterns[] = {L"Solid", L"Horizontal", L"Vertical", L"Cross", L"Diagonal", L"Diagonal2"};
    // Two columns, filled row by row: pattern 3 lands at 624 + 104 = 728 across and 264 + 48 = 312
    // down.
    for (int pattern = 0; pattern < 6; ++pattern)
        make(L"BUTTON", patterns[pattern], BS_AUTORADIOBUTTON, {624 + 104 * (pattern % 2), 264 + 48 * (pattern / 2), 95, 39}, windowFont);
    ShowWindow(window, show);
    MSG message;
    // GetMessageW gives 0 for the quit message and -1 for an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
