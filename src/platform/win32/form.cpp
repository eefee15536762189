/*
 * Runs the top-level window: lays the controls out at the monitor's scale, makes and shares their
 * fonts, moves the focus and passes notifications to the control they concern. Apply must come
 * before controls are added, because it sets the font they fall back on. Each control is kept with
 * its description in placed_, so that a new scale or face stretch is applied by going through that
 * list again. The form owns the fonts in fonts_; controls only borrow the handles.
 */
#include "platform/win32/form.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"Kreslenie.Form";
// There is no sizing border or maximize box, as the layout is fixed. WS_CLIPCHILDREN keeps the
// form's erase from painting over the controls.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;

// Colour is not compared: a GDI font has none, so descriptions that differ only in colour share a
// handle.
bool SameFont(const program::TFontDescription& a, const program::TFontDescription& b) {
    return std::strcmp(a.Name, b.Name) == 0 && a.Height == b.Height && a.Bold == b.Bold;
}

}  // namespace

TForm::TForm() {
    if (!RegisterWindowClass(kClassName, DefWindowProcW, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1))))
        throw program::TLayoutError("Windows could not register the window's class");
    handle_ = CreateWindowExW(0, kClassName, L"", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_) throw program::TLayoutError("Windows could not make the window");
    // Until here the class's DefWindowProcW handles the messages. The pointer is stored before
    // Procedure takes over, so that Procedure finds the object from its first message.
    SetWindowLongPtrW(handle_, GWLP_USERDATA, LONG_PTR(this));
    SetWindowLongPtrW(handle_, GWLP_WNDPROC, LONG_PTR(Procedure));
    dpi_ = GetDpiForWindow(handle_);
}

// The controls go first, while their windows still exist, so that each can remove its property and
// subclass; DestroyWindow then takes the child windows along. The fonts go after the windows that
// use them.
TForm::~TForm() {
    controls_.clear();
    if (IsWindow(handle_)) DestroyWindow(handle_);
    for (const TFont& font : fonts_) DeleteObject(font.Handle);
    if (brush_) DeleteObject(brush_);
}

std::optional<program::TEventSlot> TForm::Event(std::string_view name) {
    if (name == "OnCreate") return program::TEventSlot{&OnCreate};
    return std::nullopt;
}

// Halves round away from zero: at 144 dpi the scale is 1.5, so 3 becomes 4.5 and then 5.
int TForm::Scaled(int pixels) const { return int(std::lround(pixels * Scale())); }

HFONT TForm::FontHandle(const program::TFontDescription& font, std::optional<int> stretch) {
    // By default only a font with the window's own face name takes the window's stretch; others
    // stay at 100. An average of zero asks GDI for the natural width, so a condensed one is kept
    // at 1 or more. With a natural average of 7, stretches of 90 and 86 give 630 / 100 and 602 /
    // 100, both 6, and share a font.
    const int width = stretch.value_or(std::strcmp(font.Name, font_.Name) == 0 ? faceStretch_ : 100);
    // GDI condenses a face by its average character width in whole pixels: the stretches that
    // come to the same width share one font.
    const int average = width == 100 ? 0 : std::max(1, NaturalAverage(font) * width / 100);
    for (const TFont& made : fonts_)
        if (SameFont(made.Description, font) && made.Average == average) return made.Handle;
    HFONT handle = CreateFontW(-Scaled(font.Height), average, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, Wide(font.Name).c_str());
    fonts_.push_back({font, average, handle});
    return handle;
}

int TForm::NaturalAverage(const program::TFontDescription& font) {
    for (const auto& [measured, average] : naturalAverages_)
        if (SameFont(measured, font)) return average;
    HDC dc = GetDC(handle_);
    // At a stretch of 100 FontHandle does not call NaturalAverage, so the two do not recurse
    // without end.
    const HGDIOBJ old = SelectObject(dc, FontHandle(font, 100));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(handle_, dc);
    naturalAverages_.emplace_back(font, int(metrics.tmAveCharWidth));
    return int(metrics.tmAveCharWidth);
}

// The fonts made while the stretch was chosen stay: the one chosen is among them.
void TForm::CondenseFace(int stretch) {
    faceStretch_ = stretch;
    for (const auto& [control, description] : placed_) GiveFont(*control, description);
}

void TForm::Apply(const program::TFormDescription& description) {
    SetWindowTextW(handle_, Wide(description.Caption).c_str());
    font_ = description.Font;
    color_ = ToColorRef(description.Color);
    brush_ = CreateSolidBrush(color_);
    clientWidth_ = description.ClientWidth, clientHeight_ = description.ClientHeight;
    const SIZE frame = FrameSize();
    SetWindowPos(handle_, nullptr, Scaled(description.Left), Scaled(description.Top), frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

SIZE TForm::FrameSize() const {
    RECT frame{0, 0, Scaled(clientWidth_), Scaled(clientHeight_)};
    AdjustWindowRectExForDpi(&frame, kStyle, FALSE, 0, dpi_);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void TForm::Place(TControl& control, const program::TControlDescription& description) {
    SetWindowPos(control.Handle(), nullptr, Scaled(description.Left), Scaled(description.Top), Scaled(description.Width),
                 Scaled(description.Height), SWP_NOZORDER | SWP_NOACTIVATE);
    GiveFont(control, description);
}

void TForm::GiveFont(TControl& control, const program::TControlDescription& description) {
    const program::TFontDescription& font = description.Font ? *description.Font : font_;
    control.SetFont(FontHandle(font), font);
}

// Every control is placed again, in fonts made anew.
void TForm::ReplaceEverything() {
    // The old fonts are kept until every placed control has been given a new one, because the
    // windows use the old handles up to then. The averages go too: they were measured in pixels of
    // the old scale.
    std::vector<TFont> old = std::move(fonts_);
    fonts_.clear();
    naturalAverages_.clear();
    for (const auto& [control, description] : placed_) Place(*control, description);
    for (const TFont& font : old) DeleteObject(font.Handle);
}

// Everything is placed again at the new monitor's scale, in fonts made for it.
void TForm::Rescale(UINT dpi) {
    dpi_ = dpi;
    ReplaceEverything();
    const SIZE frame = FrameSize();
    SetWindowPos(handle_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // SetFont asks for no repaint, so the whole window is invalidated here.
    RedrawWindow(handle_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// When no control passes the test, the focus stays where it is.
void TForm::FocusNeighbour(const TControl* from, program::TFocusDirection direction, bool tabStopsOnly) {
    TControl* next = program::FocusNeighbour(focusOrder_, from, direction, [tabStopsOnly](const TControl& candidate) {
        return IsWindowEnabled(candidate.Handle()) && IsWindowVisible(candidate.Handle()) && (!tabStopsOnly || candidate.IsTabStop());
    });
    if (next) SetFocus(next->Handle());
}

void TForm::Show(int how) {
    ShowWindow(handle_, how);
    UpdateWindow(handle_);
    FocusNeighbour(nullptr, program::TFocusDirection::Forward, true);
}

bool TForm::PreTranslate(MSG& message, HACCEL accelerators) {
    // Accelerators are tried before Tab; a match is sent to the form as WM_COMMAND and ends in
    // OnAccelerator.
    if (accelerators && TranslateAcceleratorW(handle_, accelerators, &message)) return true;
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB) return false;
    const bool backward = GetKeyState(VK_SHIFT) < 0;
    FocusNeighbour(TControl::Of(GetFocus()), backward ? program::TFocusDirection::Backward : program::TFocusDirection::Forward, true);
    return true;
}

LRESULT CALLBACK TForm::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* form = reinterpret_cast<TForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return form ? form->Message(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT TForm::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (lParam == 0) {
                // Without a control handle the command comes from a menu or an accelerator; 1 in
                // the high word marks the accelerator.
                if (HIWORD(wParam) == 1 && OnAccelerator) OnAccelerator(LOWORD(wParam));
            } else if (TControl* control = TControl::Of(HWND(lParam))) {
                control->Command(HIWORD(wParam));
            }
            return 0;
        case WM_DRAWITEM:
            if (TControl* control = TControl::Of(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem)) {
                control->Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_HSCROLL:
            if (TControl* control = TControl::Of(HWND(lParam))) control->Scrolled();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            if (TControl* control = TControl::Of(HWND(lParam)))
                if (HBRUSH brush = control->Colors(HDC(wParam))) return LRESULT(brush);
            // A button that names no brush gets the form's, so that its background matches the
            // window; the other kinds fall to the system's.
            if (message == WM_CTLCOLORBTN) return LRESULT(brush_);
            break;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle_, &client);
            FillRect(HDC(wParam), &client, brush_);
            return TRUE;
        }
        // Coming back to the window, the focus returns to where it was, or to the first tab stop.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Focus on anything but one of the controls is not recorded, and the earlier value
                // stays.
                if (TControl::Of(GetFocus())) focused_ = GetFocus();
            } else if (focused_ && IsWindow(focused_)) {
                SetFocus(focused_);
            } else {
                FocusNeighbour(nullptr, program::TFocusDirection::Forward, true);
            }
            // DefWindowProcW would set the focus to the form itself and undo the choice above.
            return 0;
        case WM_DPICHANGED: {
            Rescale(HIWORD(wParam));
            // Only the position Windows suggests is used, as Rescale has already set the size from
            // the layout.
            const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(handle_, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
            return 0;
        }
        case WM_CLOSE:
            // The TForm object outlives its window here, which is why the destructors ask IsWindow
            // first.
            DestroyWindow(handle_);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace win32
