/*
 * Checks how an exception escaping an event handler is reported. The OK answer is tested on a
 * window in this process; cancelling and a throwing OnCreate run in a separate probe program
 * through RunProbe, since cancelling ends the program. Those tests judge the probe by its printed
 * lines and its exit code.
 */
#include <stdexcept>

#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

class ErrorDialog : public WindowTest {};

// An exception escaping a handler is shown with its message; OK goes on and the window works.
TEST_F(ErrorDialog, OkContinuesWithTheWindowWorking) {
    Widget(Window().zmaz)->OnClick = [](TObject*) { throw std::runtime_error("the handler failed"); };
    QString shown;
    // Must be armed before the click: the dialog blocks inside mouseClick, and this timer fires in
    // the dialog's own event loop. With no dialog open, `shown` stays empty and the comparison
    // below fails.
    QTimer::singleShot(50, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    QTest::mouseClick(Widget(Window().zmaz), Qt::LeftButton);
    EXPECT_EQ(shown, "the handler failed");
    Drag(Qt::LeftButton, {10, 10}, {{100, 10}});
    EXPECT_GT(PaintedPixels(Surface()), 0);
}

struct ProbeRun {
    int ExitCode;
    QString Output;
};

ProbeRun RunProbe(const QString& mode) {
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(ERROR_DIALOG_PROBE, {mode});
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(probe.waitForFinished(60'000)) << "the probe did not end";
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
}

TEST(ErrorDialogProcess, CancelEndsTheProgramWithExitCodeZero) {
    const ProbeRun run = RunProbe("cancel");
    EXPECT_TRUE(run.Output.contains("dialog: zmaz failed")) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0);
}

TEST(ErrorDialogProcess, AnExceptionInOnCreateIsShownAndStartUpGoesOn) {
    const ProbeRun run = RunProbe("create-throws");
    EXPECT_TRUE(run.Output.contains("dialog: OnCreate failed")) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains("shown: 1")) << run.Output.toStdString();
    EXPECT_EQ(run.ExitCode, 0);
}

}  // namespace
}  // namespace kreslenie::testing
