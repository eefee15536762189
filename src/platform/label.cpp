#include "platform/label.h"

namespace platform {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(false);
}

void TLabel::SetCaption(const QString& caption) {
    setText(caption);
    if (autoSize_) resize(sizeHint());
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_) resize(sizeHint());
}

}  // namespace platform
