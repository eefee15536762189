#include "platform/speed_button.h"

#include <QButtonGroup>
#include <QPainter>

namespace platform {

namespace {

// How wide the frame round the tool that is down is.
constexpr int kDownFrame = 3;

}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCheckable(true);
    connect(this, &QAbstractButton::clicked, this, [this] { Fire(OnClick, this); });
}

std::optional<TEventSlot> TSpeedButton::Event(std::string_view name) {
    if (name == "OnClick") return TEventSlot{&OnClick};
    return std::nullopt;
}

void TSpeedButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!Down()) return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), kDownFrame));
    painter.drawRect(QRectF(rect()).adjusted(kDownFrame / 2.0, kDownFrame / 2.0, -kDownFrame / 2.0, -kDownFrame / 2.0));
}

void TSpeedButton::SetGroupIndex(int groupIndex) {
    if (groupIndex == 0) return;
    const QString name = QStringLiteral("speed button group %1").arg(groupIndex);
    auto* group = parent()->findChild<QButtonGroup*>(name, Qt::FindDirectChildrenOnly);
    if (!group) {
        group = new QButtonGroup(parent());
        group->setObjectName(name);
        group->setExclusive(true);
    }
    group->addButton(this);
}

}  // namespace platform
