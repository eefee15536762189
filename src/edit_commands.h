#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QObject>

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
    // Ends a step: what was painted since the last one can be taken back as one.
    void EndStep();

    void Undo();
    void Redo();
    void Copy();
    void Paste();

    // Rung when a paste finds no image it can use, and nothing changes.
    std::function<void()> Bell;

private:
    void Show(const std::vector<drawing::TRect>& changed);

    platform::TImage& image_;
    std::function<bool()> dragInProgress_;
    std::optional<drawing::THistory> history_;
};

// The clipboard's image, only as much of it as lands in `room` from its top-left corner, as
// non-premultiplied ARGB; null when the clipboard holds no image or it cannot be read.
QImage ClipboardImage(QSize room);
