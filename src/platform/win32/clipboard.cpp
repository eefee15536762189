#include "platform/win32/clipboard.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "clipboard/dib_reader.h"
#include "clipboard/gif_reader.h"
#include "clipboard/jpeg_reader.h"
#include "clipboard/png_reader.h"
#include "clipboard/png_writer.h"
#include "clipboard/read_limits.h"
#include "platform/win32/control.h"

namespace win32 {

namespace {

constexpr wchar_t kClassName[] = L"Kreslenie.Clipboard";
// Posted by the reading thread with its answer, a picture the receiver takes over, and the
// number of the paste it answers.
constexpr UINT kArrived = WM_APP + 2;
constexpr UINT_PTR kDeadlineTimer = 1;

UINT PngFormat() { return RegisterClipboardFormatW(L"PNG"); }
UINT JpegFormat() { return RegisterClipboardFormatW(L"JFIF"); }
UINT GifFormat() { return RegisterClipboardFormatW(L"GIF"); }

// A global block of `size` bytes for the clipboard, filled by `fill`; none when it cannot be had.
template <class Fill>
HGLOBAL Block(std::size_t size, Fill fill) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return nullptr;
    fill(static_cast<unsigned char*>(GlobalLock(block)));
    GlobalUnlock(block);
    return block;
}

// The surface as a bottom-up DIB of 32 bits a pixel, as most programs read one.
HGLOBAL DibOf(const drawing::TBitmap& picture) {
    const std::size_t row = std::size_t(picture.Width()) * 4;
    return Block(sizeof(BITMAPINFOHEADER) + row * std::size_t(picture.Height()), [&](unsigned char* bytes) {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biWidth = picture.Width();
        header.biHeight = picture.Height();
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        std::memcpy(bytes, &header, sizeof header);
        for (int y = 0; y < picture.Height(); ++y)
            std::memcpy(bytes + sizeof header + row * std::size_t(picture.Height() - 1 - y), picture.Row(y).data(), row);
    });
}

struct TOffered {
    UINT Format;
    drawing::TArgbImage (*Read)(std::span<const unsigned char>, int, int, const clipboard::TGiveUp&, clipboard::TFailure*);
};

// What the clipboard holds in the first format a paste reads, within the cap; nothing if none.
std::vector<unsigned char> Take(UINT format, const clipboard::TReadLimits& limits) {
    HANDLE data = GetClipboardData(format);
    if (!data) return {};
    const SIZE_T size = GlobalSize(data);
    if (size == 0 || size > limits.Cap) return {};
    const void* bytes = GlobalLock(data);
    if (!bytes) return {};
    std::vector<unsigned char> copy(static_cast<const unsigned char*>(bytes), static_cast<const unsigned char*>(bytes) + size);
    GlobalUnlock(data);
    return copy;
}

drawing::TArgbImage ReadClipboard(int width, int height, const clipboard::TReadLimits& limits) {
    // Another program may hold the clipboard open a moment.
    while (!OpenClipboard(nullptr)) {
        if (limits.Over()) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const TOffered readers[] = {{PngFormat(), clipboard::ReadPng}, {CF_DIBV5, clipboard::ReadDib}, {CF_DIB, clipboard::ReadDib},
                                {JpegFormat(), clipboard::ReadJpeg}, {GifFormat(), clipboard::ReadGif}};
    std::vector<unsigned char> bytes;
    const TOffered* reader = nullptr;
    for (const TOffered& each : readers)
        if (IsClipboardFormatAvailable(each.Format)) {
            reader = &each;
            bytes = Take(each.Format, limits);
            break;
        }
    CloseClipboard();
    if (!reader || bytes.empty()) return {};
    return reader->Read(bytes, width, height, [&] { return limits.Over(); }, nullptr);
}

}  // namespace

TWin32Clipboard::TWin32Clipboard() {
    if (RegisterWindowClass(kClassName, Procedure))
        receiver_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (receiver_) SetWindowLongPtrW(receiver_, GWLP_USERDATA, LONG_PTR(this));
}

// A read still under way is told to stop and left to end by itself: its answer finds no window.
TWin32Clipboard::~TWin32Clipboard() {
    stop_.request_stop();
    if (receiver_) DestroyWindow(receiver_);
}

void TWin32Clipboard::Offer(const drawing::TBitmap& picture) {
    const std::string png = clipboard::WritePng(picture);
    if (!OpenClipboard(receiver_)) throw std::runtime_error("the clipboard is held by another program");
    EmptyClipboard();
    HGLOBAL dib = DibOf(picture);
    HGLOBAL file = Block(png.size(), [&](unsigned char* bytes) { std::memcpy(bytes, png.data(), png.size()); });
    const bool offered = dib && SetClipboardData(CF_DIB, dib) && (png.empty() || (file && SetClipboardData(PngFormat(), file)));
    CloseClipboard();
    if (!offered) throw std::runtime_error("the picture could not be put on the clipboard");
}

void TWin32Clipboard::Fetch(int width, int height, std::chrono::steady_clock::time_point deadline, TDone done) {
    if (!receiver_) return done({});
    done_ = std::move(done);
    const WPARAM paste = ++paste_;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - clipboard::TClock::now());
    SetTimer(receiver_, kDeadlineTimer, UINT(std::max<std::chrono::milliseconds::rep>(left.count(), 0)) + 50, nullptr);
    const clipboard::TReadLimits limits = clipboard::PasteLimits(deadline, stop_.get_token());
    // The thread holds nothing of this object: the window may close before it ends. Under a
    // tight memory limit even its stack may not be had.
    try {
        std::thread([receiver = receiver_, paste, width, height, limits] {
            // A picture that cannot be read is answered empty; one that cannot even be made, at the
            // deadline.
            std::unique_ptr<drawing::TArgbImage> answer;
            try {
                answer = std::make_unique<drawing::TArgbImage>();
                *answer = ReadClipboard(width, height, limits);
            } catch (...) {
            }
            if (!answer || limits.Stop.stop_requested()) return;
            if (PostMessageW(receiver, kArrived, paste, LPARAM(answer.get()))) answer.release();
        }).detach();
    } catch (const std::system_error&) {
        Answer({});
    }
}

void TWin32Clipboard::Answer(drawing::TArgbImage picture) {
    KillTimer(receiver_, kDeadlineTimer);
    if (done_) std::exchange(done_, nullptr)(std::move(picture));
}

LRESULT CALLBACK TWin32Clipboard::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* clipboard = reinterpret_cast<TWin32Clipboard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kArrived) {
        std::unique_ptr<drawing::TArgbImage> answer(reinterpret_cast<drawing::TArgbImage*>(lParam));
        if (clipboard && wParam == clipboard->paste_) clipboard->Answer(std::move(*answer));
        return 0;
    }
    if (message == WM_TIMER && wParam == kDeadlineTimer) {
        if (clipboard) {
            ++clipboard->paste_;
            clipboard->Answer({});
        }
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace win32
