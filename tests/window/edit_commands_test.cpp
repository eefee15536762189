#include <functional>

#include <QClipboard>
#include <QBuffer>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEvent>

#include "clipboard/clipboard_fetch.h"
#include "program/edit_commands.h"
#include "window_fixture.h"

namespace kreslenie::testing {
namespace {

using drawing::TBitmap;

class EditCommands : public WindowTest {
public:
    void SetUp() override {
        WindowTest::SetUp();
        QGuiApplication::clipboard()->clear();
        commands_ = &Window().EditCommands();
        commands_->Bell = [this] { ++bells_; };
        commands_->Clock = [this] { return now_; };
    }
    // From here on a paste's picture arrives only when the test hands it over.
    void HoldPastes() {
        commands_->FetchClipboard = [this](int, int, std::chrono::steady_clock::time_point, program::TClipboard::TDone done) {
            ++fetches_;
            held_ = std::move(done);
        };
    }
    void Deliver(const QImage& picture) {
        ASSERT_TRUE(held_) << "no paste is waiting";
        std::exchange(held_, nullptr)(clipboard::LandingPart(picture, QSize(441, 392)));
        Settle();
    }
    // The keys go to whatever has the focus, as a user's would.
    void Keys(QKeyCombination keys) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Window();
        QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
        Settle();
    }
    void Undo() { Keys(Qt::CTRL | Qt::Key_Z); }
    void RedoByShiftZ() { Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
    void RedoByY() { Keys(Qt::CTRL | Qt::Key_Y); }
    void Paste() { Keys(Qt::CTRL | Qt::Key_V); }
    void Stroke() { Drag(Qt::LeftButton, {30, 30}, {{200, 60}, {120, 300}}); }

protected:
    program::TEditCommands* commands_ = nullptr;
    int bells_ = 0;
    int fetches_ = 0;
    std::chrono::steady_clock::time_point now_{};
    program::TClipboard::TDone held_;
};

struct StepCase {
    const char* Name;
    std::function<void(EditCommands&, TKreslenie&)> Step;
};

// Each of these is one step: undone by Ctrl+Z, redone by either redo key, whatever came between.
TEST_F(EditCommands, EachKindOfStepUndoesAndRedoesAsOne) {
    const auto drag = [](program::TSpeedButton* program::TKreslenie::*tool) {
        return [tool](EditCommands& test, TKreslenie& w) {
            QTest::mouseClick(Widget(w.*tool), Qt::LeftButton);
            test.Stroke();
        };
    };
    const StepCase cases[] = {
        {"freehand", drag(&TKreslenie::Pero)},
        {"line", drag(&TKreslenie::Ciara)},
        {"rectangle", drag(&TKreslenie::Obdlznik)},
        {"ellipse", drag(&TKreslenie::Elipsa)},
        {"clear", [](EditCommands&, TKreslenie& w) { QTest::mouseClick(Widget(w.zmaz), Qt::LeftButton); }},
        {"paste",
         [](EditCommands& test, TKreslenie&) {
             QImage image(100, 50, QImage::Format_RGB32);
             image.fill(Qt::red);
             QGuiApplication::clipboard()->setImage(image);
             test.Paste();
         }},
    };
    for (const auto& test : cases) {
        SetUp();
        // Something to clear, drawn as a step of its own.
        Drag(Qt::LeftButton, {300, 200}, {{400, 380}});
        const TBitmap before = Surface();
        test.Step(*this, Window());
        const TBitmap after = Surface();
        ASSERT_NE(after, before) << test.Name;
        // Choosing another tool and colour between is not a step and does not stop undo.
        QTest::mouseClick(Widget(Window().Obdlznik), Qt::LeftButton);
        Undo();
        EXPECT_EQ(Surface(), before) << test.Name;
        RedoByShiftZ();
        EXPECT_EQ(Surface(), after) << test.Name;
        Undo();
        RedoByY();
        EXPECT_EQ(Surface(), after) << test.Name;
        TearDown();
    }
}

// Clicks without movement and clearing a white surface change nothing, so undo reaches past them.
TEST_F(EditCommands, WhatChangesNoPixelIsNoStep) {
    const TBitmap white = Surface();
    Stroke();
    const TBitmap stroke = Surface();
    for (auto* tool : {Widget(Window().Pero), Widget(Window().Ciara), Widget(Window().Obdlznik), Widget(Window().Elipsa)}) {
        QTest::mouseClick(tool, Qt::LeftButton);
        Drag(Qt::LeftButton, {100, 100}, {});
    }
    Undo();
    EXPECT_EQ(Surface(), white);
    Undo();  // past the first step: nothing
    EXPECT_EQ(Surface(), white);
    QTest::mouseClick(Widget(Window().zmaz), Qt::LeftButton);
    RedoByY();
    EXPECT_EQ(Surface(), stroke) << "clearing a white surface dropped what could be redone";
}

// The window's keys work wherever the keyboard focus is, over a control's own use of them.
TEST_F(EditCommands, KeysWorkWithTheFocusOnEachKindOfControl) {
    const std::function<QWidget*(TKreslenie&)> controls[] = {
        [](TKreslenie& w) { return Widget(w.zmaz); },  [](TKreslenie& w) { return Widget(w.Button1); },
        [](TKreslenie& w) { return Widget(w.Pero); },  [](TKreslenie& w) { return Widget(w.Solid); },
        [](TKreslenie& w) { return Widget(w.ColorListBox1); }, [](TKreslenie& w) { return Widget(w.TrackBar1); },
    };
    for (const auto& control : controls) {
        SetUp();
        QWidget* focused = control(Window());
        focused->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), focused);
        const TBitmap white = Surface();
        Stroke();
        const TBitmap stroke = Surface();
        Keys(Qt::CTRL | Qt::Key_C);
        const QImage copied = QGuiApplication::clipboard()->image();
        EXPECT_EQ(copied.size(), QSize(441, 392)) << focused->objectName().toStdString();
        Undo();
        EXPECT_EQ(Surface(), white) << focused->objectName().toStdString();
        RedoByY();
        EXPECT_EQ(Surface(), stroke) << focused->objectName().toStdString();
        TearDown();
    }
}

// A paste whose owner answers late lands when its picture arrives, or, if a drag is under way by
// then, at the drag's end, as a step of its own; a Ctrl+V while one waits does nothing more.
TEST_F(EditCommands, APasteThatArrivesDuringADragLandsAtItsEndAsAStepOfItsOwn) {
    HoldPastes();
    QImage red(50, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const TBitmap blank = Surface();
    Paste();
    Paste();
    EXPECT_EQ(fetches_, 1) << "a second Ctrl+V asked again";

    QTest::mousePress(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {10, 200});
    MoveOnImage({400, 210}, Qt::LeftButton);
    Settle();
    const TBitmap during = Surface();
    Deliver(red);
    EXPECT_EQ(Surface(), during) << "the paste landed under the preview";
    QTest::mouseRelease(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {400, 210});
    Settle();
    const TBitmap after = Surface();
    EXPECT_EQ(SurfacePixel(10, 10), 0xFF0000u) << "the paste did not land at the drag's end";
    EXPECT_TRUE(ShowsTheSurface());
    Undo();
    EXPECT_EQ(SurfacePixel(10, 10), 0xFFFFFFu) << "the paste is not a step of its own";
    EXPECT_NE(Surface(), blank) << "the paste and the drag were one step";
    Undo();
    EXPECT_EQ(Surface(), blank);

    // Whatever ends a step during the drag (Space on the focused zmaz clears and ends one), the
    // paste waits for the release: landed before it, the next move's put-back would hide it.
    QTest::mouseClick(Widget(Window().Obdlznik), Qt::LeftButton);
    Paste();
    QTest::mousePress(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {10, 200});
    MoveOnImage({400, 210}, Qt::LeftButton);
    Deliver(red);
    QTest::keyClick(Widget(Window().zmaz), Qt::Key_Space);
    MoveOnImage({300, 250}, Qt::LeftButton);
    QTest::mouseRelease(Widget(Window().Image1), Qt::LeftButton, Qt::NoModifier, {300, 250});
    Settle();
    EXPECT_EQ(SurfacePixel(10, 10), 0xFF0000u) << "a paste that arrived during a drag was lost";
    EXPECT_TRUE(ShowsTheSurface());
    const TBitmap afterSpace = Surface();
    Undo();
    EXPECT_EQ(SurfacePixel(10, 10), 0xFFFFFFu) << "the paste is not a step of its own";
    RedoByY();
    EXPECT_EQ(Surface(), afterSpace);
    QTest::mouseClick(Widget(Window().zmaz), Qt::LeftButton);
    QTest::mouseClick(Widget(Window().Pero), Qt::LeftButton);

    // Outside a drag it lands as it arrives; nothing usable rings the bell.
    Paste();
    EXPECT_EQ(fetches_, 3);
    Deliver(red);
    EXPECT_EQ(SurfacePixel(10, 10), 0xFF0000u);
    EXPECT_TRUE(ShowsTheSurface());
    Paste();
    Deliver(QImage());
    EXPECT_EQ(bells_, 1);
}

TEST_F(EditCommands, CopyPutsTheWholeSurfaceOnTheClipboard) {
    Stroke();
    Keys(Qt::CTRL | Qt::Key_C);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(441, 392));
    int differing = 0;
    for (int y = 0; y < 392; ++y)
        for (int x = 0; x < 441; ++x) differing += (copied.pixel(x, y) & 0xFFFFFF) != SurfacePixel(x, y);
    EXPECT_EQ(differing, 0);
    // A copy, not a view: drawing on does not change what was copied.
    Drag(Qt::LeftButton, {0, 0}, {{440, 391}});
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), copied);
}

// Undo and redo repaint exactly what they changed: the screen the paint events built shows the
// surface after each, and the area repainted stays near the stroke.
TEST_F(EditCommands, UndoAndRedoRepaintWhatTheyChanged) {
    Drag(Qt::LeftButton, {100, 100}, {{110, 104}});
    QRegion painted;
    struct Spy : QObject {
        QRegion* Painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) *Painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    spy.Painted = &painted;
    Widget(Window().Image1)->installEventFilter(&spy);
    for (const auto command : {&EditCommands::Undo, &EditCommands::RedoByY}) {
        painted = QRegion();
        (this->*command)();
        EXPECT_TRUE(ShowsTheSurface());
        EXPECT_FALSE(painted.isEmpty());
        const QRect bounds = painted.boundingRect();
        EXPECT_TRUE(QRect(85, 85, 40, 35).contains(bounds)) << bounds.x() << "," << bounds.y() << " " << bounds.width() << "×"
                                                            << bounds.height();
    }
    Widget(Window().Image1)->removeEventFilter(&spy);
}

struct ClipboardCase {
    const char* Name;
    std::function<void(QClipboard&)> Fill;
    // Where the pasted image should show, and in which colour; nothing changes when empty.
    QRect Covered;
    drawing::TPixel Colour;
    bool Bell = false;  // when nothing on the clipboard can be pasted
};

// The clipboard holding `bytes` offered as `type` alone.
std::function<void(QClipboard&)> Offered(const char* type, QByteArray bytes) {
    return [type, bytes](QClipboard& clipboard) {
        auto* data = new QMimeData;
        data->setData(QLatin1String(type), bytes);
        clipboard.setMimeData(data);
    };
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, format);
    return bytes;
}

QImage Filled(QSize size, QImage::Format format, QColor colour) {
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Whatever the clipboard holds, the paste lands what is an image of a raster type, read as the
// type it is offered as, and rings the bell for the rest.
TEST_F(EditCommands, PasteTakesWhatImageThereIsAndIgnoresTheRest) {
    const ClipboardCase cases[] = {
        {"10 000 × 10 000", [](QClipboard& c) { c.setImage(Filled({10000, 10000}, QImage::Format_RGB32, Qt::red)); },
         {0, 0, 441, 392}, 0xFF0000},
        {"1 × 1", [](QClipboard& c) { c.setImage(Filled({1, 1}, QImage::Format_RGB32, Qt::blue)); }, {0, 0, 1, 1}, 0x0000FF},
        {"half transparent", [](QClipboard& c) { c.setImage(Filled({20, 10}, QImage::Format_ARGB32, QColor(0, 0, 0, 128))); },
         {0, 0, 20, 10}, 0x7F7F7F},
        {"fully transparent", [](QClipboard& c) { c.setImage(Filled({20, 10}, QImage::Format_ARGB32, Qt::transparent)); },
         {}, 0},
        {"indexed", [](QClipboard& c) {
             QImage image(30, 20, QImage::Format_Indexed8);
             image.setColorTable({qRgb(0, 128, 0)});
             image.fill(0);
             c.setImage(image);
         }, {0, 0, 30, 20}, 0x008000},
        {"16-bit", [](QClipboard& c) { c.setImage(Filled({500, 40}, QImage::Format_RGB16, QColor(0, 0, 255))); },
         {0, 0, 441, 40}, 0x0000FF},
        {"PNG bytes", Offered("image/png", Encoded(Filled({25, 15}, QImage::Format_RGB32, Qt::yellow), "PNG")), {0, 0, 25, 15}, 0xFFFF00},
        {"BMP bytes", Offered("image/bmp", Encoded(Filled({12, 9}, QImage::Format_RGB32, Qt::blue), "BMP")), {0, 0, 12, 9}, 0x0000FF},
        {"JPEG bytes", Offered("image/jpeg", Encoded(Filled({16, 16}, QImage::Format_RGB32, Qt::black), "JPEG")), {0, 0, 16, 16}, 0},
        {"broken PNG bytes", Offered("image/png", "\x89PNG\r\n\x1a\n not really"), {}, 0, true},
        {"JPEG bytes offered as PNG", Offered("image/png", Encoded(Filled({16, 16}, QImage::Format_RGB32, Qt::black), "JPEG")), {}, 0, true},
        {"an SVG", Offered("image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>"),
         {}, 0, true},
        {"zero-sized image", [](QClipboard& c) { c.setImage(QImage()); }, {}, 0, true},
        {"text", [](QClipboard& c) { c.setText("Kreslenie"); }, {}, 0, true},
        {"empty", [](QClipboard& c) { c.clear(); }, {}, 0, true},
    };
    for (const auto& test : cases) {
        SetUp();
        const TBitmap white = Surface();
        Stroke();
        const TBitmap before = Surface();
        test.Fill(*QGuiApplication::clipboard());
        bells_ = 0;
        Paste();
        EXPECT_EQ(bells_, test.Bell ? 1 : 0) << test.Name << ": the bell";
        int wrong = 0;
        for (int y = 0; y < 392; ++y)
            for (int x = 0; x < 441; ++x)
                wrong += SurfacePixel(x, y) != (test.Covered.contains(x, y) ? test.Colour : before.Pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(wrong, 0) << test.Name;
        Undo();
        EXPECT_EQ(Surface(), test.Covered.isEmpty() ? white : before) << test.Name << ": the paste is one step, or none";
        TearDown();
    }
}

}  // namespace
}  // namespace kreslenie::testing
