#include "platform/color_list_box.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include "drawing/color_names.h"
#include "platform/color_rows.h"
#include "platform/system_colors.h"

namespace platform {

namespace {

using drawing::clHighlight, drawing::clHighlightText, drawing::clWindow, drawing::clWindowText;

// Swatch 3 px in from the row's left and top, 14 px wide, 3 px short of its bottom, outlined
// in black; the name 20 px from the left, in the list's font and the screen's text colours.
class TColorRowPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect row = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(row, ToQColor(selected ? clHighlight : clWindow));

        const QRect swatch(row.left() + 3, row.top() + 3, 14, row.height() - 6);
        const auto color = drawing::TColor(index.data(kColorValueRole).toUInt());
        painter->fillRect(swatch, ToQColor(color));
        painter->setPen(Qt::black);
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));

        painter->setFont(option.font);
        painter->setPen(ToQColor(selected ? clHighlightText : clWindowText));
        const QRect text = row.adjusted(20, 0, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        painter->restore();
    }

    // The toolkit's usual row height, from the application font rather than the list's own.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem standard = option;
        standard.font = QApplication::font();
        standard.fontMetrics = QFontMetrics(standard.font);
        return QStyledItemDelegate::sizeHint(standard, index);
    }
};

}  // namespace

TColorListBox::TColorListBox(QWidget* parent) : QListWidget(parent) {
    setItemDelegate(new TColorRowPainter(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    for (const TColorRow& row : kColorRows) {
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
