/*
 * Shows plain text from the top left, resized to its hint whenever the caption changes or
 * automatic sizing is switched on.
 */
#include "platform/label.h"

namespace platform {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

void TLabel::SetCaption(std::string_view caption) {
    // The length is passed because a string_view need not end in a null.
    setText(QString::fromUtf8(caption.data(), qsizetype(caption.size())));
    if (autoSize_) resize(sizeHint());
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) resize(sizeHint());
}

}  // namespace platform
