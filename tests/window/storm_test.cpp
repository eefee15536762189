/*
 * Sends the real window 100,000 pseudo-random moves, presses, clicks, keys, wheel turns and
 * resizes, checking as it goes that controls, canvas and drag flag still agree. The loop draws a
 * kind of event, sends it to the image, a control or the window, and passes the set of held
 * buttons to CheckInvariants. That set ties the branches together: presses and releases on the
 * image update it, and clicks elsewhere wait until it is empty. Exceptions reach the checks
 * through a callback on the application that stores their text in the fixture.
 */
#include <climits>
#include <random>

#include <QWheelEvent>

#include "platform/application.h"
#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

constexpr int kEvents = 100'000;

// A seeded storm of input on the real window: every button pressed, moved and released
// anywhere (to the limits of the coordinate range), clicks and wheels on every control, keys
// on every control that takes them, window resizes. After each event the window must still be
// consistent, and no handler may have thrown.
class EventStorm : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        application().OnException = [this](const QString& message) { exceptions_.push_back(message.toStdString()); };
        Window().activateWindow();
        // Without an active window QApplication::focusWidget() returns null, and keys meant for
        // the focused widget would go elsewhere. A fatal failure here keeps the test body from
        // running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }
    void TearDown() override {
        // The callback captures this fixture, so it is taken off the application before the
        // fixture goes away.
        application().OnException = nullptr;
        WindowTest::TearDown();
    }

    static platform::TApplication& application() { return dynamic_cast<platform::TApplication&>(*QCoreApplication::instance()); }

    std::vector<QWidget*> Controls() {
        // Direct children only, so a list counts as one control and its viewport and scroll bars
        // are not picked by themselves.
        const auto children = Window().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return {children.begin(), children.end()};
    }

    // Where mouse events for a control go: a list's are its viewport's.
    static QWidget* MouseTarget(QWidget* control) {
        if (auto* list = qobject_cast<QAbstractItemView*>(control)) return list->viewport();
        return control;
    }

    QPoint AnyPoint(std::mt19937& random, QWidget* target) {
        // Six draws in ten fall on the target or within 20 pixels of it; the other four are the
        // two corners of the int range, a point from the whole range and one within 5000 pixels.
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0: return {INT_MIN, INT_MIN};
            case 1: return {INT_MAX, INT_MAX};
            case 2: return {std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random), std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random)};
            case 3: return {std::uniform_int_distribution<int>(-5000, 5000)(random), std::uniform_int_distribution<int>(-5000, 5000)(random)};
            default:
                return {std::uniform_int_distribution<int>(-20, target->width() + 20)(random),
                        std::uniform_int_distribution<int>(-20, target->height() + 20)(random)};
        }
    }

    void CheckInvariants(Qt::MouseButtons held, int event) {
        TKreslenie& w = Window();
        SCOPED_TRACE("after event " + std::to_string(event));
        ASSERT_TRUE(exceptions_.empty()) << exceptions_.front();
        // The flag is checked in one direction: with no button held no drag may be left open,
        // while a held button does not have to mean a drag.
        if (held == Qt::NoButton) {
            ASSERT_FALSE(KRESLIM);
        }
        ASSERT_EQ(Widget(w.Label1)->Caption(), QString::number(Widget(w.TrackBar1)->Position()));
        ASSERT_EQ(Canvas().Pen.Width, Widget(w.TrackBar1)->Position());
        ASSERT_EQ(int(Widget(w.Pero)->Down()) + Widget(w.Obdlznik)->Down() + Widget(w.Ciara)->Down() + Widget(w.Elipsa)->Down(), 1);
        int checked = 0;
        for (auto* radio : {Widget(w.Solid), Widget(w.Horizontal), Widget(w.Vertical), Widget(w.Cross), Widget(w.Diagonal), Widget(w.Diagonal2)}) checked += radio->isChecked();
        ASSERT_EQ(checked, 1);
        ASSERT_EQ(Surface().Width(), 441);
        ASSERT_EQ(Surface().Height(), 392);
    }

    std::vector<std::string> exceptions_;
};

const Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton};
const Qt::Key kKeys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp,
                         Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape,
                         Qt::Key_C, Qt::Key_B, Qt::Key_W, Qt::Key_Z, Qt::Key_F1, Qt::Key_F4, Qt::Key_Delete, Qt::Key_Menu};

TEST_F(EventStorm, TheWindowStaysConsistentUnderAHundredThousandRandomEvents) {
    std::mt19937 random(20261216);
    const std::vector<QWidget*> controls = Controls();
    auto pick = [&](auto& items) -> auto& { return items[std::uniform_int_distribution<std::size_t>(0, std::size(items) - 1)(random)]; };
    Qt::MouseButtons held;
    int presses = 0, moves = 0, drawnMoves = 0, clicks = 0, keys = 0, resizes = 0;
    for (int event = 0; event < kEvents; ++event) {
        // Out of 100 kinds, 40 are moves, 10 toggle a button, 8 release one, 16 click, 20 are
        // keys, 3 turn the wheel and 3 resize the window.
        const int kind = std::uniform_int_distribution<int>(0, 99)(random);
        QWidget* image = Widget(Window().Image1);
        if (kind < 40) {
            drawnMoves += KRESLIM;
            MoveOnImage(AnyPoint(random, image), held);
            ++moves;
        } else if (kind < 50) {
            const Qt::MouseButton button = pick(kButtons);
            if (held & button) QTest::mouseRelease(image, button, Qt::NoModifier, AnyPoint(random, image));
            else QTest::mousePress(image, button, Qt::NoModifier, AnyPoint(random, image));
            held ^= button;
            ++presses;
        } else if (kind < 58) {
            if (held) {  // the drag's release, wherever it happens
                // Releases one button per event, the first one held in this order. Forward needs
                // no test, since held is not empty and the other four of kButtons are ruled out by
                // then.
                const Qt::MouseButton button = held & Qt::LeftButton ? Qt::LeftButton : held & Qt::RightButton ? Qt::RightButton
                                               : held & Qt::MiddleButton ? Qt::MiddleButton : held & Qt::BackButton ? Qt::BackButton : Qt::ForwardButton;
                QTest::mouseRelease(image, button, Qt::NoModifier, AnyPoint(random, image));
                held &= ~button;
            }
        } else if (kind < 74) {
            if (held) continue;  // a click elsewhere comes after the drag's release
            QWidget* target = MouseTarget(pick(controls));
            const Qt::MouseButton button = pick(kButtons);
            const QPoint at(std::uniform_int_distribution<int>(0, std::max(0, target->width() - 1))(random),
                            std::uniform_int_distribution<int>(0, std::max(0, target->height() - 1))(random));
            QTest::mouseClick(target, button, Qt::NoModifier, at);
            if (kind >= 72) {
                QTest::mouseDClick(target, button, Qt::NoModifier, at);
                QTest::mouseRelease(target, button, Qt::NoModifier, at);
            }
            ++clicks;
        } else if (kind < 94) {
            // Odd kinds go to the focused widget if there is one, the rest to a random control.
            // Kinds 75, 80, 85 and 90 carry Shift, so 4 keys in 20 do.
            QWidget* target = QApplication::focusWidget() && kind % 2 ? QApplication::focusWidget() : pick(controls);
            QTest::keyClick(target, pick(kKeys), kind % 5 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            ++keys;
        } else if (kind < 97) {
            QWidget* target = MouseTarget(pick(controls));
            const QPointF centre(target->width() / 2.0, target->height() / 2.0);
            QWheelEvent wheel(centre, target->mapToGlobal(centre), QPoint(), QPoint(0, kind % 2 ? 120 : -360), held,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(target, &wheel);
        } else {
            Window().resize(std::uniform_int_distribution<int>(1, 2000)(random), std::uniform_int_distribution<int>(1, 1200)(random));
            ++resizes;
        }
        CheckInvariants(held, event);
        // An ASSERT in CheckInvariants returns from that function alone, so the loop has to stop
        // itself at the first broken state.
        if (HasFatalFailure()) return;
        // What the paint events alone left in the window's buffer is the surface.
        if (event % 2'000 == 1'999) {
            ASSERT_TRUE(ShowsTheSurface()) << "after event " << event;
        }
    }
    // Wheel turns and the releases of the third branch are in no counter, and a click followed by
    // its double click counts once.
    std::printf("%d events: %d moves (%d of them in a drag), %d presses and releases, %d clicks, %d keys, %d resizes\n",
                kEvents, moves, drawnMoves, presses, clicks, keys, resizes);
    // The storm did draw: a good share of its moves came during drags.
    EXPECT_GT(drawnMoves, kEvents / 20);
}

}  // namespace
}  // namespace kreslenie::testing
