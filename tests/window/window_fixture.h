#pragma once

#include <memory>

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include "unit1.h"

namespace kreslenie::testing {

// A fresh main window for each test, built from the real layout, shown offscreen.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TKreslenie& Window() { return *window_; }
    drawing::TCanvas& Canvas() { return Widget(Window().Image1)->Canvas(); }
    const drawing::TBitmap& Surface() { return Widget(Window().Image1)->Picture().Bitmap(); }
    // The colour of a surface pixel, 0xRRGGBB.
    drawing::TPixel SurfacePixel(int x, int y) { return Surface().Pixel(x, y) & 0xFFFFFF; }

    // Presses at `from`, moves through `path` and releases at the last point, on Image1.
    void Drag(Qt::MouseButton button, QPoint from, std::initializer_list<QPoint> path);
    void MoveOnImage(QPoint to, Qt::MouseButtons held);
    // Lets Qt deliver posted events and repaint.
    static void Settle();
    // A control as the window's buffer holds it, in device pixels, RGB32: what the paint events
    // alone put there, what the screen was last sent. Cut to the window where it is smaller.
    QImage Shown(const QWidget& control);
    // The drawing area so.
    QImage ShownArea();
    // Whether the shown area is the surface, pixel for pixel (at a device pixel ratio of 1).
    ::testing::AssertionResult ShowsTheSurface();

private:
    std::unique_ptr<TKreslenie> window_;
};

// How many pixels of the surface differ from white.
int PaintedPixels(const drawing::TBitmap& surface);

}  // namespace kreslenie::testing
