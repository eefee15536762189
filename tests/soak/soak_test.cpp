// Long drags in every mode and thousands of steps, in the optimised build: the process's resident
// memory must not grow with them beyond what the history may keep.
#include <fstream>
#include <functional>
#include <random>
#include <span>

#include <QClipboard>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "program/edit_commands.h"
#include "platform/application.h"
#include "unit1.h"

namespace {

constexpr int kMoves = 50'000;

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
        image = Widget(window.Image1);
    }
    TKreslenie window;
    QWidget* image = nullptr;
    void TearDown() override { Kreslenie = nullptr; }
};

// Counts the paints a widget receives.
class TPaintCounter : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Each move is repainted before the next, whole, so a leak in painting grows with the moves too
// (the damage alone would repaint nothing where a move changes nothing on the screen).
// Memory is measured from the start of each mode, after a warm-up drag, up to the last move:
// the release that follows becomes a history step, which may keep memory.
TEST_F(Soak, LongDragsInEveryModeRepaintedAtEachMoveLeaveMemoryFlat) {
    const TPaintCounter counter(image);
    const auto moveTo = [&](int move) {
        // Small shapes and ones across the whole surface, in turn.
        const QPoint to = move % 2 ? QPoint(40 + move % 20, 45 + move % 13) : QPoint(430 - move % 17, 385 - move % 11);
        Send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
        QCoreApplication::processEvents();
        image->repaint();
    };
    for (platform::TSpeedButton* tool : {Widget(window.Pero), Widget(window.Ciara), Widget(window.Obdlznik), Widget(window.Elipsa)}) {
        tool->click();
        Send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {30, 30});
        for (int move = 0; move < 10; ++move) moveTo(move);
        Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {40, 40});
        QCoreApplication::processEvents();

        const long start = ResidentBytes();
        const int paintsBefore = counter.Paints;
        Send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {30, 30});
        for (int move = 0; move < kMoves; ++move) moveTo(move);
        const long growth = ResidentBytes() - start;
        Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {40, 40});
        QCoreApplication::processEvents();
        std::printf("%s: resident memory grew by %ld bytes over %d moves\n", tool->text().toUtf8().constData(), growth, kMoves);
        EXPECT_GE(counter.Paints - paintsBefore, kMoves) << tool->text().toStdString();
        EXPECT_LT(growth, 256 << 10) << tool->text().toStdString();
    }
}

// Ten thousand steps of random drags in every mode: the history keeps to its 64 MiB, so resident
// memory grows by no more than that and 2 MiB.
TEST_F(Soak, TenThousandStepsKeepTheHistoryWithinItsBudget) {
    std::mt19937 random(0x5EED);
    const auto point = [&] { return QPoint(int(random() % 480) - 20, int(random() % 430) - 20); };
    platform::TSpeedButton* const tools[] = {Widget(window.Pero), Widget(window.Ciara), Widget(window.Obdlznik), Widget(window.Elipsa)};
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

// Ten thousand steps of every input in a random storm: drags in every mode, width and colour,
// pastes of pictures of any size (noise, which packs hardly at all, and plain ones), clears,
// copies, undo and redo. Whatever the steps' sizes, resident memory grows by no more than the
// history's 64 MiB and 8 MiB.
TEST_F(Soak, AStormOfEveryInputKeepsMemoryWithinTheBudget) {
    std::mt19937 random(0xB10B);
    program::TEditCommands* edit = &window.EditCommands();
    edit->Bell = [] {};
    const auto point = [&] { return QPoint(int(random() % 480) - 20, int(random() % 430) - 20); };
    // The four tools, the eraser (guma) and the six fill patterns.
    QAbstractButton* const tools[] = {Widget(window.Pero), Widget(window.Ciara), Widget(window.Obdlznik), Widget(window.Elipsa), Widget(window.Button1)};
    QAbstractButton* const patterns[] = {Widget(window.Solid), Widget(window.Horizontal), Widget(window.Vertical), Widget(window.Cross), Widget(window.Diagonal), Widget(window.Diagonal2)};
    const auto drag = [&] {
        tools[random() % std::size(tools)]->click();
        patterns[random() % std::size(patterns)]->click();
        Widget(window.TrackBar1)->SetPosition(15 + int(random() % 36));
        Widget(window.ColorListBox1)->SetItemIndex(int(random() % 16));
        Widget(window.ColorListBox2)->SetItemIndex(int(random() % 16));
        Send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, point());
        for (int move = 0; move < 4; ++move) Send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, point());
        Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, point());
    };
    const auto offerPicture = [&] {
        QImage picture(1 + int(random() % 600), 1 + int(random() % 500), QImage::Format_ARGB32);
        if (random() % 2) {
            for (int y = 0; y < picture.height(); ++y)
                for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(picture.scanLine(y)), std::size_t(picture.width()))) pixel = QRgb(random());
        } else {
            picture.fill(QColor::fromRgb(QRgb(random())));
        }
        QGuiApplication::clipboard()->setImage(picture);
    };
    const std::function<void()> inputs[] = {drag, drag, drag, drag, [&] { window.zmazClick(Widget(window.zmaz)); },
                                            [&] { offerPicture(); edit->Paste(); }, [&] { edit->Copy(); },
                                            [&] { edit->Undo(); }, [&] { edit->Redo(); }};
    drag();  // warm-up
    QCoreApplication::processEvents();
    const long start = ResidentBytes();
    for (int step = 0; step < 10'000; ++step) {
        inputs[random() % std::size(inputs)]();
        edit->EndStep();
        if (step % 50 == 49) QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const long growth = ResidentBytes() - start;
    std::printf("a storm of 10 000 steps: resident memory grew by %ld KiB\n", growth / 1024);
    EXPECT_LT(growth, (64L << 20) + (8L << 20));
}

// Steps freed in any order, as a person undoes a run of pastes and draws anew, give their
// memory back to the system: resident memory returns to within 4 MiB of where it began.
TEST_F(Soak, WhatTheHistoryLetsGoGoesBackToTheSystem) {
    std::mt19937 random(0xF4EE);
    program::TEditCommands* edit = &window.EditCommands();
    edit->Bell = [] {};
    const auto pasteNoise = [&] {
        QImage picture(200 + int(random() % 241), 200 + int(random() % 192), QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (QRgb& pixel : std::span(reinterpret_cast<QRgb*>(picture.scanLine(y)), std::size_t(picture.width()))) pixel = QRgb(random());
        QGuiApplication::clipboard()->setImage(picture);
        edit->Paste();
        edit->EndStep();
    };
    pasteNoise();
    edit->Undo();
    QCoreApplication::processEvents();
    const long start = ResidentBytes();
    for (int round = 0; round < 3; ++round) {
        for (int paste = 0; paste < 60; ++paste) pasteNoise();
        for (int undo = 0; undo < 60; ++undo) edit->Undo();
        // A stroke, a new step: what could be redone goes.
        Send(image, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {10, 10});
        Send(image, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {20, 20});
        Send(image, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {20, 20});
        edit->Undo();
    }
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    const long growth = ResidentBytes() - start;
    std::printf("pastes undone and let go: resident memory grew by %ld KiB\n", growth / 1024);
    EXPECT_LT(growth, 4L << 20);
}

}  // namespace

