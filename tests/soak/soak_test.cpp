// A million preview moves in each shape mode, in the optimised build: the process's resident
// memory must not grow with them.
#include <fstream>
#include <random>

#include <QMouseEvent>
#include <gtest/gtest.h>

#include "platform/application.h"
#include "unit1.h"

namespace {

constexpr int kMoves = 1'000'000;

long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void Send(QWidget* target, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The real window, shown offscreen.
class Soak : public ::testing::Test {
protected:
    void SetUp() override {
        Kreslenie = &window;
        window.Create();
        window.show();
        QCoreApplication::processEvents();
        image = window.Image1;
    }
    TKreslenie window;
    QWidget* image = nullptr;
    void TearDown() override { Kreslenie = nullptr; }
};

TEST_F(Soak, AMillionPreviewMovesInEachShapeModeLeaveMemoryFlat) {
    for (platform::TSpeedButton* tool : {window.Ciara, window.Obdlznik, window.Elipsa}) {
        tool->click();
        Send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {30, 30});
        long afterFirstThousand = 0;
        for (int move = 0; move < kMoves; ++move) {
            // Small shapes and ones across the whole surface, in turn.
            const QPoint to = move % 2 ? QPoint(40 + move % 20, 45 + move % 13) : QPoint(430 - move % 17, 385 - move % 11);
            Send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
            if (move % 1000 == 999) QCoreApplication::processEvents();  // repaint now and then
            if (move == 999) afterFirstThousand = ResidentBytes();
        }
        Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {40, 40});
        QCoreApplication::processEvents();
        const long growth = ResidentBytes() - afterFirstThousand;
        std::printf("%s: resident memory grew by %ld bytes over %d moves\n", tool->text().toUtf8().constData(), growth, kMoves);
        EXPECT_LT(growth, 1 << 20) << tool->text().toStdString();
    }
}

// Ten thousand steps of random drags in every mode: the history keeps to its 64 MiB, so resident
// memory grows by no more than that and 2 MiB.
TEST_F(Soak, TenThousandStepsKeepTheHistoryWithinItsBudget) {
    std::mt19937 random(0x5EED);
    const auto point = [&] { return QPoint(int(random() % 480) - 20, int(random() % 430) - 20); };
    platform::TSpeedButton* const tools[] = {window.Pero, window.Ciara, window.Obdlznik, window.Elipsa};
    const auto drag = [&] {
        tools[random() % 4]->click();
        Send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, point());
        for (int move = 0; move < 4; ++move) Send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, point());
        Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, point());
    };
    drag();  // warm-up
    QCoreApplication::processEvents();
    const long start = ResidentBytes();
    for (int step = 0; step < 10'000; ++step) {
        drag();
        if (step % 50 == 49) QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const long growth = ResidentBytes() - start;
    std::printf("10 000 steps: resident memory grew by %ld KiB\n", growth / 1024);
    EXPECT_LT(growth, (64L << 20) + (2L << 20));
}

}  // namespace

