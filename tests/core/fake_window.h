#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/picture.h"
#include "program/kreslenie.h"

namespace kreslenie::testing {

// The controls as a platform would make them, with nothing but what the rules ask of them.
class TFakeImage : public program::TImage {
public:
    TFakeImage(int width, int height) : picture_(width, height) {}
    drawing::TPicture& Picture() override { return picture_; }

private:
    drawing::TPicture picture_;
};

class TFakeLabel : public program::TLabel {
public:
    void SetCaption(std::string_view caption) override { Caption = caption; }
    std::string Caption;
};

class TFakeTrackBar : public program::TTrackBar {
public:
    int Position() const override { return Value; }
    int Value = 15;
};

class TFakeColorList : public program::TColorListBox {
public:
    drawing::TColor Selected() const override { return Color; }
    drawing::TColor Color = drawing::clBlack;
};

// A clipboard whose pictures arrive only when the test hands them over.
class TFakeClipboard : public program::TClipboard {
public:
    void Offer(const drawing::TBitmap& picture) override { Offered.push_back(picture); }
    void Fetch(int, int, std::chrono::steady_clock::time_point deadline, TDone done) override {
        Deadline = deadline;
        Waiting.push_back(std::move(done));
    }

    std::vector<drawing::TBitmap> Offered;
    std::vector<TDone> Waiting;
    std::chrono::steady_clock::time_point Deadline;  // the last paste's
};

// The window's rules with every field bound to a fake control, created as a platform creates
// it: what a platform's window would paint for the same events.
struct TFakeWindow {
    TFakeWindow(int width, int height) : image(width, height) {}
    TFakeWindow(const TFakeWindow&) = delete;
    TFakeWindow& operator=(const TFakeWindow&) = delete;

    // Binds the fields, reads the layout's end and runs FormCreate, as a platform does.
    void Create();
    program::TEditCommands& Commands() { return window.EditCommands(); }
    const drawing::TBitmap& Surface() { return image.Picture().Bitmap(); }

    TFakeImage image;
    TFakeLabel label, farba;
    TFakeTrackBar trackBar;
    TFakeColorList outline, fill;
    program::TSpeedButton pero, obdlznik, ciara, elipsa;
    program::TRadioButton solid, horizontal, vertical, cross, diagonal, diagonal2;
    program::TButton guma, zmaz;
    TFakeClipboard clipboard;
    program::TKreslenie window;
};

// The window's rules on a small drawing area, the bell counted and the clock the test's.
class RulesTest : public ::testing::Test, public TFakeWindow {
public:
    static constexpr int kWidth = 40, kHeight = 30;

    RulesTest() : TFakeWindow(kWidth, kHeight) {}
    void SetUp() override;

    // The handlers as a platform's events reach them.
    void Press(int x, int y) { window.Image1MouseDown(&image, program::mbLeft, program::ssLeft, x, y); }
    void Move(int x, int y) { window.Image1MouseMove(&image, program::ssLeft, x, y); }
    void Release(int x, int y) { window.Image1MouseUp(&image, program::mbLeft, 0, x, y); }
    void Drag(std::initializer_list<drawing::TPoint> path);
    // The clipboard's oldest waiting fetch answers with `picture`.
    void Deliver(drawing::TArgbImage picture);

    int bells = 0;
    std::chrono::steady_clock::time_point now{};
};

// Whether two surfaces agree; if not, where the first pixel differs and how.
::testing::AssertionResult SameSurface(const drawing::TBitmap& actual, const drawing::TBitmap& expected);

// A picture of `width` × `height` in one opaque colour, 0xRRGGBB.
drawing::TArgbImage Filled(int width, int height, std::uint32_t rgb);

}  // namespace kreslenie::testing
