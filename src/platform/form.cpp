#include "platform/form.h"

#include <mutex>

#include <QAccessibleWidget>
#include <QRadioButton>

namespace platform {

namespace {

// A window of the program is a frame to a screen reader, named by its title, not a plain pane.
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
    auto* form = dynamic_cast<TForm*>(object);
    return form && form->isWindow() ? new QAccessibleWidget(form, QAccessible::Window) : nullptr;
}

}  // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(FormAccessible); });
}

void TForm::Create() {
    LoadLayout();
    Fire(OnCreate, this);
}

std::optional<TEventSlot> TForm::Event(std::string_view name) {
    if (name == "OnCreate") return TEventSlot{&OnCreate};
    return std::nullopt;
}

void TForm::SetFocusOrder(std::vector<QWidget*> order) {
    focusOrder_ = std::move(order);
    for (std::size_t i = 1; i < focusOrder_.size(); ++i) QWidget::setTabOrder(focusOrder_[i - 1], focusOrder_[i]);
}

bool IsTabStop(const QWidget& widget) {
    if (const auto* radio = qobject_cast<const QRadioButton*>(&widget)) return radio->isChecked();
    return true;
}

static bool CanTakeFocus(const QWidget& widget) {
    return widget.isEnabled() && widget.isVisible() && widget.focusPolicy() != Qt::NoFocus;
}

QWidget* TForm::Neighbour(QWidget* from, TFocusDirection direction, TStops stops) const {
    return program::FocusNeighbour(focusOrder_, from, direction, [stops](const QWidget& candidate) {
        return CanTakeFocus(candidate) && (stops == TStops::Focusable || IsTabStop(candidate));
    });
}

QWidget* TForm::FirstTabStop() const { return Neighbour(nullptr, TFocusDirection::Forward, TStops::TabStops); }

void TForm::FocusNeighbour(QWidget* from, TFocusDirection direction) {
    if (QWidget* next = Neighbour(from, direction, TStops::Focusable)) next->setFocus(Qt::OtherFocusReason);
}

// The window's faces set every role of their palette, so a change of the application's palette,
// the desktop's system colours, reaches no control by itself: those that paint in system colours
// (the colour lists' rows) are repainted here.
bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::ApplicationPaletteChange)
        for (QWidget* control : findChildren<QWidget*>()) control->update();
    return QWidget::event(event);
}

bool TForm::focusNextPrevChild(bool next) {
    if (focusOrder_.empty()) return QWidget::focusNextPrevChild(next);
    QWidget* target = Neighbour(focusWidget(), next ? TFocusDirection::Forward : TFocusDirection::Backward, TStops::TabStops);
    if (target) target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace platform
