#include "platform/color_list_box.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "drawing/color_names.h"
#include "program/color_rows.h"
#include "platform/focus_ring_style.h"
#include "platform/system_colors.h"

namespace platform {

namespace {

using drawing::clHighlight, drawing::clHighlightText, drawing::clWindow, drawing::clWindowText;

// How far the names' ink keeps from a row's top and bottom.
constexpr int kInkMargin = 2;

// Swatch 3 px in from the row's left and top, 14 px wide, 3 px short of its bottom, outlined; the
// name 20 px from the left, in the list's font; both in the screen's text colour where that is
// legible on the row, else in black or white.
// A row is as tall as the ink of the tallest name needs, whatever the application's font, and
// every name stands on one baseline that keeps all of them whole within it.
class TColorRowPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect row = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        const QColor background = ToQColor(selected ? clHighlight : clWindow);
        const QColor ink = QColor::fromRgb(program::LegibleInk(background.rgb() & 0xFFFFFF, ToQColor(selected ? clHighlightText : clWindowText).rgb() & 0xFFFFFF));
        painter->fillRect(row, background);

        const QRect swatch(row.left() + 3, row.top() + 3, 14, row.height() - 6);
        const auto color = drawing::TColor(index.data(kColorValueRole).toUInt());
        painter->fillRect(swatch, ToQColor(color));
        painter->setPen(ink);
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));

        painter->setFont(option.font);
        painter->drawText(QPoint(row.left() + 20, row.top() + kInkMargin - InkOf(option.font).top()), index.data().toString());
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), InkOf(option.font).height() + 2 * kInkMargin};
    }

private:
    // How far above and below their baseline the names' ink reaches in `font`, asked once for each
    // font: as far as their letters' ink, so each letter is measured once.
    QRect InkOf(const QFont& font) const {
        if (font != inkFont_ || ink_.isNull()) {
            ink_ = QFontMetrics(font).tightBoundingRect(Letters());
            inkFont_ = font;
        }
        return ink_;
    }

    // Every letter of the names, each once.
    static QString Letters() {
        QString letters;
        for (const program::TColorRow& each : program::kColorRows)
            for (const QChar letter : QString::fromLatin1(each.Name))
                if (!letters.contains(letter)) letters += letter;
        return letters;
    }

    mutable QFont inkFont_;
    mutable QRect ink_;
};

}  // namespace

TColorListBox::TColorListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TColorRowPainter(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    for (const program::TColorRow& row : program::kColorRows) {
        auto* item = new QListWidgetItem(QString::fromLatin1(row.Name), this);
        item->setData(kColorValueRole, uint(row.Value));
    }
    setCurrentRow(0);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (userActing_) Fire(OnClick, this);
    });
}

std::optional<TEventSlot> TColorListBox::Event(std::string_view name) {
    if (name == "OnClick") return TEventSlot{&OnClick};
    return std::nullopt;
}

drawing::TColor TColorListBox::Selected() const {
    const QListWidgetItem* item = currentItem();
    return item ? drawing::TColor(item->data(kColorValueRole).toUInt()) : drawing::clBlack;
}

bool TColorListBox::event(QEvent* event) {
    const bool handled = QListWidget::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        DrawFocusRing(painter, rect(), palette());
    }
    return handled;
}

// A screen reader is told the chosen row once the list has the focus, as Qt tells it when the
// choice changes; told only of the list, it would say the list and not the colour. Qt tells of
// the list after this handler, so the row is told from the event loop, after it.
void TColorListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    update();
    if (!QAccessible::isActive()) return;
    QMetaObject::invokeMethod(this, [this] {
        if (!hasFocus() || currentRow() < 0) return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(currentRow());
        QAccessible::updateAccessibility(&focus);
    }, Qt::QueuedConnection);
}

void TColorListBox::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    update();
}

template <class Action>
void TColorListBox::AsUser(Action action) {
    const bool outer = std::exchange(userActing_, true);
    action();
    userActing_ = outer;
}

// Only the left button selects, as in the native list; a click on the selected row reports too.
void TColorListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->accept();
    const int before = currentRow();
    AsUser([&] { QListWidget::mousePressEvent(event); });
    const QListWidgetItem* clicked = itemAt(event->position().toPoint());
    if (clicked && row(clicked) == before && currentRow() == before) Fire(OnClick, this);
}

void TColorListBox::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void TColorListBox::mouseMoveEvent(QMouseEvent* event) {
    AsUser([&] { QListWidget::mouseMoveEvent(event); });
}

void TColorListBox::keyPressEvent(QKeyEvent* event) {
    AsUser([&] { QListWidget::keyPressEvent(event); });
}

}  // namespace platform
