// The cost of each canvas operation against the floor (a memcpy of the whole surface) and
// against QPainter, without antialiasing, on a QImage of the same size.
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "drawing/canvas.h"
#include "floor.h"
#include "ratio_reporter.h"

namespace {

using namespace drawing;

constexpr int kWidth = kreslenie::bench::kSurfaceWidth, kHeight = kreslenie::bench::kSurfaceHeight;
// A box of 400 × 350, about 20 pixels inside the surface. Half of the 50-wide pen is 25, so that
// outline reaches past the edges and clipping is part of what is timed.
constexpr int kLeft = 20, kTop = 20, kRight = 420, kBottom = 370;

enum class TPrimitive { Line, Rectangle, Ellipse };
const char* const kPrimitiveNames[] = {"line", "rectangle", "ellipse"};
// Indexed by the value of the brush style, so the names must stand in the enum's order; "clear"
// holds its place although RegisterAll leaves that style out.
const char* const kStyleNames[] = {"solid", "clear", "horizontal", "vertical", "fdiagonal", "bdiagonal", "cross", "diagcross"};

void PaintOurs(TCanvas& canvas, TPrimitive primitive) {
    switch (primitive) {
        case TPrimitive::Line: canvas.MoveTo(kLeft, kTop); canvas.LineTo(kRight, kBottom); break;
        case TPrimitive::Rectangle: canvas.Rectangle(kLeft, kTop, kRight, kBottom); break;
        case TPrimitive::Ellipse: canvas.Ellipse(kLeft, kTop, kRight, kBottom); break;
    }
}

// Surface, canvas, pen and brush are set up before the loop, so that only the painting is timed.
// Nothing is wiped between rounds: each one paints over the same picture.
void Ours(benchmark::State& state, TPrimitive primitive, int width, TFPBrushStyle style) {
    TBitmap surface(kWidth, kHeight);
    TCanvas canvas(surface);
    canvas.Pen = {0x000080, width};
    canvas.Brush = {0x00FF00, style};
    for (auto _ : state) {
        PaintOurs(canvas, primitive);
        benchmark::DoNotOptimize(surface.Bits());
    }
}

Qt::BrushStyle ToQtStyle(TFPBrushStyle style) {
    switch (style) {
        case bsSolid: return Qt::SolidPattern;
        case bsClear: return Qt::NoBrush;
        case bsHorizontal: return Qt::HorPattern;
        case bsVertical: return Qt::VerPattern;
        case bsFDiagonal: return Qt::FDiagPattern;
        case bsBDiagonal: return Qt::BDiagPattern;
        case bsCross: return Qt::CrossPattern;
        case bsDiagCross: return Qt::DiagCrossPattern;
    }
    // Reached only by a value outside the cases above, since each of them returns.
    return Qt::SolidPattern;
}

void WithQPainter(benchmark::State& state, TPrimitive primitive, int width, TFPBrushStyle style) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Qt takes width 0 as a cosmetic pen, one pixel wide whatever the transformation, so widths up
    // to 1 are passed as 0.
    painter.setPen(QPen(QColor(128, 0, 0), width <= 1 ? 0 : width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QBrush(QColor(0, 255, 0), ToQtStyle(style)));
    // QRect takes a size, not a second corner: 420 - 20 = 400 wide and 370 - 20 = 350 high.
    const QRect box(kLeft, kTop, kRight - kLeft, kBottom - kTop);
    for (auto _ : state) {
        switch (primitive) {
            case TPrimitive::Line: painter.drawLine(kLeft, kTop, kRight, kBottom); break;
            case TPrimitive::Rectangle: painter.drawRect(box); break;
            case TPrimitive::Ellipse: painter.drawEllipse(box); break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The snapshot changes a pixel each round: put back unchanged, it would be copied only where
// the canvas painted since.
void DrawSnapshot(benchmark::State& state) {
    TBitmap surface(kWidth, kHeight), snapshot(kWidth, kHeight);
    TCanvas canvas(surface);
    TPixel pixel = 0;
    for (auto _ : state) {
        snapshot.SetPixel(0, 0, ++pixel);
        canvas.Draw(0, 0, snapshot);
        benchmark::DoNotOptimize(surface.Bits());
    }
}

void QPainterDrawSnapshot(benchmark::State& state) {
    // Both images share one format, so no pixel conversion enters the copy. The target needs no
    // fill, because each drawImage covers it whole.
    QImage image(kWidth, kHeight, QImage::Format_RGB32), snapshot(kWidth, kHeight, QImage::Format_RGB32);
    snapshot.fill(Qt::white);
    QPainter painter(&image);
    for (auto _ : state) {
        painter.drawImage(0, 0, snapshot);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// One frame of an ellipse preview: the snapshot back, then a wide hatched ellipse over it.
void PreviewFrame(benchmark::State& state) {
    // Unlike in DrawSnapshot, the snapshot stays the same from round to round, while the ellipse
    // changes the surface after each Draw.
    TBitmap surface(kWidth, kHeight), snapshot(kWidth, kHeight);
    TCanvas canvas(surface);
    canvas.Pen.Width = 50;
    canvas.Brush.Style = bsCross;
    for (auto _ : state) {
        canvas.Draw(0, 0, snapshot);
        canvas.Ellipse(kLeft, kTop, kRight, kBottom);
        benchmark::DoNotOptimize(surface.Bits());
    }
}

// The part of a name after "ours/" or "qpainter/" must be the same on both sides, as the reporter
// pairs them by it. "ours/preview frame" has no partner and so gets no ratio to QPainter.
void RegisterAll() {
    benchmark::RegisterBenchmark("floor/memcpy", kreslenie::bench::MemcpyFloor);
    benchmark::RegisterBenchmark("ours/draw", DrawSnapshot);
    benchmark::RegisterBenchmark("qpainter/draw", QPainterDrawSnapshot);
    benchmark::RegisterBenchmark("ours/preview frame", PreviewFrame);
    for (const int width : {1, 15, 50}) {
        for (const TPrimitive primitive : {TPrimitive::Line, TPrimitive::Rectangle, TPrimitive::Ellipse}) {
            const bool filled = primitive != TPrimitive::Line;
            for (const TFPBrushStyle style : {bsSolid, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross}) {
                // A line has no inside to fill, so it is registered once per width, without a
                // style in its name. Each width thus gives 1 line, 7 rectangles and 7 ellipses,
                // each for both painters.
                if (!filled && style != bsSolid) continue;
                std::string name = std::string(kPrimitiveNames[int(primitive)]) + "/w" + std::to_string(width);
                if (filled) name += std::string("/") + kStyleNames[style];
                benchmark::RegisterBenchmark(("ours/" + name).c_str(), Ours, primitive, width, style);
                benchmark::RegisterBenchmark(("qpainter/" + name).c_str(), WithQPainter, primitive, width, style);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, which picks its platform plugin as it is constructed;
    // with "offscreen" the benchmark runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    // These strings must match the names given in RegisterAll: the first is looked up whole, the
    // other two are prefixes, slash included.
    kreslenie::bench::TRatioReporter reporter("floor/memcpy", "ours/", "qpainter/");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
