// One mouse move in each mode, end to end through the real window offscreen: the handler and
// the repaint it causes, beside a repaint of the whole drawing area.
#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include "platform/application.h"
#include "ratio_reporter.h"
#include "unit1.h"

namespace {

TKreslenie* window = nullptr;

void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    QMouseEvent event(type, QPointF(at), Widget(window->Image1)->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(Widget(window->Image1), &event);
}

// A drag in progress with the tool and width given; each iteration moves between two points.
void Move(benchmark::State& state, program::TSpeedButton* program::TKreslenie::*tool, QPoint anchor, QPoint a, QPoint b) {
    Widget(window->*tool)->click();
    Widget(window->TrackBar1)->SetPosition(int(state.range(0)));
    window->zmazClick(Widget(window->zmaz));
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, anchor);
    QCoreApplication::processEvents();
    bool toA = true;
    for (auto _ : state) {
        Send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, toA ? a : b);
        QCoreApplication::processEvents();  // the paint event the move asked for
        toA = !toA;
    }
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, a);
}

void WholeAreaRepaint(benchmark::State& state) {
    for (auto _ : state) {
        Widget(window->Image1)->update();
        QCoreApplication::processEvents();
    }
}

// Qt's own cost of one repaint, whatever its size: the part of every move no drawing can save.
void OnePixelRepaint(benchmark::State& state) {
    for (auto _ : state) {
        Widget(window->Image1)->update(0, 0, 1, 1);
        QCoreApplication::processEvents();
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("floor/whole-area repaint", WholeAreaRepaint);
    benchmark::RegisterBenchmark("one-pixel repaint", OnePixelRepaint);
    benchmark::RegisterBenchmark("move/freehand, short segment", Move, &TKreslenie::Pero, QPoint(200, 200), QPoint(204, 203), QPoint(200, 200))->Arg(15);
    benchmark::RegisterBenchmark("move/line, full surface", Move, &TKreslenie::Ciara, QPoint(20, 20), QPoint(420, 370), QPoint(419, 371))->Arg(50);
    benchmark::RegisterBenchmark("move/rectangle, full surface", Move, &TKreslenie::Obdlznik, QPoint(20, 20), QPoint(420, 370), QPoint(419, 371))->Arg(50);
    benchmark::RegisterBenchmark("move/ellipse, full surface", Move, &TKreslenie::Elipsa, QPoint(20, 20), QPoint(420, 370), QPoint(419, 371))->Arg(50);
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepTheHeapLean();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::TApplication application(argc, argv);
    application.Initialize();
    TKreslenie form;
    window = Kreslenie = &form;
    form.Create();
    form.show();
    QCoreApplication::processEvents();
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    kreslenie::bench::TRatioReporter reporter("floor/whole-area repaint", "", "");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
