#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QObject>

#include "clipboard/clipboard_fetch.h"
#include "drawing/history.h"
#include "platform/image.h"

class QWidget;

// The window-wide keys beyond the tools: undo (Ctrl+Z), redo (Ctrl+Shift+Z, Ctrl+Y), copy
// (Ctrl+C) and paste (Ctrl+V), bound on the window so that they win over a control's own use
// of the same keys. The picture's history lives here.
class TEditCommands : public QObject {
public:
    // `dragInProgress` tells whether a drag is painting a step now.
    TEditCommands(QWidget& window, platform::TImage& image, std::function<bool()> dragInProgress);

    // The picture as it is now is where the history begins.
    void BeginHistory();
    // Ends a step: what was painted since the last one can be taken back as one. At a drag's
    // end, a paste that arrived during the drag lands, as a step of its own.
    void EndStep();

    void Undo();
    void Redo();
    void Copy();
    void Paste();

    // Rung when a paste finds no image it can use, and nothing changes.
    std::function<void()> Bell;
    // Where a paste gets its picture (see clipboard::TClipboardFetch::Start).
    std::function<void(QSize room, clipboard::TClipboardFetch::TDone done)> FetchClipboard;

private:
    void Show(const std::vector<drawing::TRect>& changed);
    void Arrived(const QImage& picture);
    void Land(const QImage& picture);

    platform::TImage& image_;
    std::function<bool()> dragInProgress_;
    std::optional<drawing::THistory> history_;
    clipboard::TClipboardFetch fetch_;
    bool fetching_ = false;
    std::optional<QImage> arrivedDuringDrag_;
};
