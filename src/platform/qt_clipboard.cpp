/*
 * Passes copies and pastes to the fetch object, with Qt's clipboard as the fallback for a copy it
 * does not take.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/bitmap_view.h"

namespace platform {

void TQtClipboard::Offer(const drawing::TBitmap& picture) {
    if (fetch_.Offer(picture)) return;
    // The deep copy keeps later drawing out of the clipboard.
    QGuiApplication::clipboard()->setImage(ViewOf(picture).copy());
}

void TQtClipboard::Fetch(int width, int height, std::chrono::steady_clock::time_point deadline, TDone done) {
    fetch_.Start(QSize(width, height), deadline, std::move(done));
}

}  // namespace platform
