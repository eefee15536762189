#include "platform/image.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QBackingStore>
#include <QPaintEngine>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt_input.h"
#include "platform/system_colors.h"

namespace platform {

namespace {

QRect ToQRect(const drawing::TRect& rect) { return QRect(rect.Left, rect.Top, int(rect.Width()), int(rect.Height())); }

// Every 32-bit format Qt paints on reads the top byte as alpha, and the surface leaves it clear.
QRgb Opaque(drawing::TPixel pixel) { return 0xFF000000u | pixel; }

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // Moves with no button held are reported too; they paint only during a drag.
    setMouseTracking(true);
}

std::optional<TEventSlot> TImage::Event(std::string_view name) {
    if (name == "OnMouseDown") return TEventSlot{&OnMouseDown};
    if (name == "OnMouseMove") return TEventSlot{&OnMouseMove};
    if (name == "OnMouseUp") return TEventSlot{&OnMouseUp};
    return std::nullopt;
}

drawing::TCanvas& TImage::Canvas() {
    if (!canvas_) {
        picture_.SetSize(width(), height());
        canvas_.emplace(picture_);
        canvas_->SetSystemColorResolver(SystemColor);
        damage_.emplace(picture_);
        canvas_->SetOnChange([this](const drawing::TDirtyRows& changed) {
            damage_->Changed(changed);
            ScheduleShow();
            if (OnPictureChanged) OnPictureChanged(changed);
        });
    }
    return *canvas_;
}

void TImage::ShowChanged(const drawing::TRect& changed) {
    if (!damage_) return update(ToQRect(changed));
    damage_->Changed(changed);
    ScheduleShow();
}

// The screen is told once the running handler is done, so that what it painted back in the
// meantime, as a preview does, counts as unchanged: at the end of the mouse event that runs it,
// or else from the event loop.
void TImage::ScheduleShow() {
    if (showScheduled_) return;
    showScheduled_ = true;
    if (!inMouseEvent_) QMetaObject::invokeMethod(this, [this] { ShowDamage(); }, Qt::QueuedConnection);
}

void TImage::ShowDamage() {
    if (!showScheduled_) return;
    showScheduled_ = false;
    // The rectangles come in the order a region keeps them, so it is built in one pass.
    const std::vector<drawing::TRect> changes = damage_->TakeChanges(picture_);
    QList<QRect> rects;
    rects.reserve(qsizetype(changes.size()));
    for (const drawing::TRect& rect : changes) rects.append(ToQRect(rect));
    QRegion changed;
    changed.setRects(rects.constData(), int(rects.size()));
    update(changed);
}

QImage TImage::OpaquePicture(const QRect& part) const {
    const QRect shown = part & QRect(0, 0, picture_.Width(), picture_.Height());
    QImage image(shown.size(), QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        const auto row = picture_.Row(shown.top() + y).subspan(std::size_t(shown.left()), std::size_t(shown.width()));
        std::transform(row.begin(), row.end(), reinterpret_cast<QRgb*>(image.scanLine(y)), Opaque);
    }
    return image;
}

void TImage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect picture(0, 0, picture_.Width(), picture_.Height());
    const QRegion shown = event->region() & picture;
    if (!CopyToScreenBuffer(painter, shown)) {
        // On a scaled screen each surface pixel becomes a block of screen pixels, never a blend.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        for (const QRect& rect : shown) painter.drawImage(rect.topLeft(), OpaquePicture(rect));
    }
    // Only what the picture does not cover gets the background.
    for (const QRect& uncovered : event->region().subtracted(picture)) painter.fillRect(uncovered, palette().window());
}

namespace {

// One axis of the picture on the window's buffer. A screen pixel shows the surface pixel that a
// pointer over its corner hits, as Qt maps a pointer to the widget: at any scale each screen
// pixel shows exactly one surface pixel.
struct TAxis {
    double Offset, Scale;
    int SurfacePixel(int screen) const { return int(std::floor((screen - Offset) / Scale + 1e-9)); }
    // The first screen pixel that shows `surface` or a pixel after it, kept within the buffer.
    int FirstScreenPixel(int surface, int screenSize) const {
        return std::clamp(int(std::ceil(surface * Scale + Offset - 1e-9)), 0, screenSize);
    }
};

}  // namespace

// Each rectangle of the region is copied straight into the window's buffer, where the painter
// writes into one of plain 32-bit pixels, opaque and pixel by pixel at any scale: Qt's scaled
// blits sample pixel centres, so a screen pixel could show another surface pixel than the one
// the pointer over it paints, and Qt clips every blit against the whole region, which costs many
// times the copy when the region has many small rectangles.
bool TImage::CopyToScreenBuffer(QPainter& painter, const QRegion& region) const {
    QBackingStore* store = window()->backingStore();
    if (store == nullptr || painter.paintEngine() == nullptr || painter.paintEngine()->paintDevice() != store->paintDevice() ||
        store->paintDevice()->devType() != QInternal::Image)
        return false;
    QImage& buffer = *static_cast<QImage*>(store->paintDevice());
    const bool plain = buffer.format() == QImage::Format_RGB32 || buffer.format() == QImage::Format_ARGB32_Premultiplied ||
                       buffer.format() == QImage::Format_ARGB32;
    const QTransform toBuffer = painter.deviceTransform();
    if (!plain || toBuffer.type() > QTransform::TxScale) return false;
    const TAxis across{toBuffer.dx(), toBuffer.m11()}, down{toBuffer.dy(), toBuffer.m22()};
    // Unscaled, a row's screen pixels show one run of surface pixels; scaled, each its own.
    const bool oneToOne = across.Scale == 1;
    uchar* const bits = buffer.bits();
    const qsizetype bytesPerLine = buffer.bytesPerLine();
    std::vector<int> columns;
    for (const QRect& rect : region) {
        const int left = across.FirstScreenPixel(rect.left(), buffer.width()), right = across.FirstScreenPixel(rect.right() + 1, buffer.width());
        const int top = down.FirstScreenPixel(rect.top(), buffer.height()), bottom = down.FirstScreenPixel(rect.bottom() + 1, buffer.height());
        if (left >= right) continue;
        const int firstColumn = std::clamp(across.SurfacePixel(left), rect.left(), rect.right());
        if (!oneToOne) {
            columns.clear();
            for (int x = left; x < right; ++x) columns.push_back(std::clamp(across.SurfacePixel(x), rect.left(), rect.right()));
        }
        for (int y = top; y < bottom; ++y) {
            const int surfaceRow = std::clamp(down.SurfacePixel(y), rect.top(), rect.bottom());
            const drawing::TPixel* row = picture_.Bits() + qsizetype(surfaceRow) * picture_.Width();
            auto* to = reinterpret_cast<QRgb*>(bits + y * bytesPerLine) + left;
            if (oneToOne) std::transform(row + firstColumn, row + firstColumn + (right - left), to, Opaque);
            else std::transform(columns.begin(), columns.end(), to, [&](int x) { return Opaque(row[x]); });
        }
    }
    return true;
}

template <class Deliver>
void TImage::HandleMouse(Deliver&& deliver) {
    const bool outer = std::exchange(inMouseEvent_, true);
    deliver();
    inMouseEvent_ = outer;
    ShowDamage();
}

void TImage::mousePressEvent(QMouseEvent* event) {
    HandleMouse([&] {
        // A press of any button holds the pointer (Qt's implicit grab) until every button is
        // up, so the release always comes back here, wherever it happens.
        ReleaseLostButtons(*event);
        pressed_ |= event->button();
        const auto arguments = ToMouseArguments(*event);
        Fire(OnMouseDown, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
    });
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
    HandleMouse([&] {
        ReleaseLostButtons(*event);
        const auto arguments = ToMouseArguments(*event);
        Fire(OnMouseMove, this, arguments.Shift, arguments.X, arguments.Y);
    });
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
    HandleMouse([&] {
        pressed_ &= ~event->button();
        const auto arguments = ToMouseArguments(*event);
        Fire(OnMouseUp, this, arguments.Button, arguments.Shift, arguments.X, arguments.Y);
    });
}

// If the window system swallowed a release (a grab taken by another window, say), the first
// event that shows the button up delivers it, so that no drag outlives its button.
void TImage::ReleaseLostButtons(const QMouseEvent& event) {
    const Qt::MouseButtons lost = pressed_ & ~event.buttons() & ~event.button();
    if (!lost) return;
    pressed_ &= ~lost;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton}) {
        if (!(lost & button)) continue;
        Fire(OnMouseUp, this, ToMouseButton(button), ToShiftState(event.modifiers(), event.buttons()),
             ToCoordinate(event.position().x()), ToCoordinate(event.position().y()));
    }
}

}  // namespace platform
