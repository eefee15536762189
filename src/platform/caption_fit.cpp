#include "platform/caption_fit.h"

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include "program/caption_fit.h"

namespace platform {

namespace {

QStyleOptionButton OptionOf(const QAbstractButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.state |= button.isChecked() || button.isDown() ? QStyle::State_On : QStyle::State_Off;
    return option;
}

// How wide a room the caption needs: its advance, and its ink where that reaches farther, on
// both sides alike when it is centred. Ink before a caption that starts at the room's left
// only reaches into the gap beside the indicator.
int RoomNeeded(const QFontMetrics& metrics, const QString& caption, bool centred) {
    const int advance = metrics.horizontalAdvance(caption);
    const QRect ink = metrics.tightBoundingRect(caption);
    const int beyondRight = std::max(0, ink.right() + 1 - advance), beyondLeft = std::max(0, -ink.left());
    return centred ? advance + 2 * std::max(beyondLeft, beyondRight) : advance + beyondRight;
}

QFont Condensed(QFont font, int stretch) {
    font.setStretch(stretch);
    return font;
}

}  // namespace

TCaptionRoom CaptionRoomOf(const QAbstractButton& button) {
    const QStyle& style = *button.style();
    const QStyleOptionButton option = OptionOf(button);
    if (qobject_cast<const QToolButton*>(&button)) {
        // A tool button's label sits inside its frame, moved right and down while it is down.
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
        const int shift = style.pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, &button);
        return {button.rect().adjusted(frame, frame, -frame - shift, -frame), true};
    }
    if (button.inherits("QRadioButton"))
        return {style.subElementRect(QStyle::SE_RadioButtonContents, &option, &button), false};
    return {style.subElementRect(QStyle::SE_PushButtonContents, &option, &button), true};
}


void CondenseToFitCaptions(QWidget& form) {
    const QString face = form.font().family();
    // Each caption in the window's face with its room, asked of the style once.
    struct TCaption {
        const QAbstractButton* Button;
        TCaptionRoom Room;
    };
    std::vector<TCaption> captions;
    for (const QAbstractButton* button : form.findChildren<QAbstractButton*>())
        if (!button->text().isEmpty() && button->font().family() == face) captions.push_back({button, CaptionRoomOf(*button)});
    // How much of its room the tightest caption needs at this stretch of its face.
    const int stretch = program::StretchToFit([&](int each) {
        double widest = 0;
        for (const TCaption& caption : captions) {
            const QFontMetrics metrics(Condensed(caption.Button->font(), each));
            widest = std::max(widest, double(RoomNeeded(metrics, caption.Button->text(), caption.Room.Centred)) / caption.Room.Room.width());
        }
        return widest;
    });
    if (stretch == 100) return;
    // The window's font reaches every control that does not set its own; those that set the
    // same face get the same width.
    form.setFont(Condensed(form.font(), stretch));
    for (QWidget* control : form.findChildren<QWidget*>())
        if (control->testAttribute(Qt::WA_SetFont) && control->font().family() == face)
            control->setFont(Condensed(control->font(), stretch));
}

}  // namespace platform
