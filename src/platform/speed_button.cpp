#include "platform/speed_button.h"

#include <QButtonGroup>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace platform {

namespace {

// How tall the bar along the top of the tool that is down is.
constexpr int kDownBar = 3;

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
    // Sunken, with a bar in the caption's colour inside its top edge, above the caption's
    // ascenders: told at a glance, and not taken for the focus ring, which goes all round a control.
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    QPainter painter(this);
    painter.fillRect(QRect(frame, frame, width() - 2 * frame, kDownBar), palette().color(QPalette::ButtonText));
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
