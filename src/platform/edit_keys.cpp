/*
 * Turns the program's table of edit keys into window shortcuts, each running its command's member
 * function on one shared commands object.
 */
#include "platform/edit_keys.h"

#include <QKeySequence>
#include <QShortcut>

#include "platform/events.h"

namespace platform {

namespace {

Qt::KeyboardModifiers ToModifiers(TShiftState shift) {
    Qt::KeyboardModifiers modifiers;
    // Only the keyboard flags are carried over: ssCtrl | ssShift gives ControlModifier |
    // ShiftModifier, and mouse button flags are dropped.
    if (shift & ssShift) modifiers |= Qt::ShiftModifier;
    if (shift & ssAlt) modifiers |= Qt::AltModifier;
    if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
    if (shift & ssMeta) modifiers |= Qt::MetaModifier;
    return modifiers;
}

}  // namespace

void BindEditKeys(QWidget& window, program::TEditCommands& commands) {
    for (const program::TEditKey& key : program::EditKeys()) {
        // Qt's codes of the letters are their capitals' character codes.
        auto* shortcut = new QShortcut(QKeySequence(QKeyCombination(ToModifiers(key.Shift), Qt::Key(key.Letter))), &window);
        // The lambda holds commands by reference, so that object must outlive the window's
        // shortcuts.
        QObject::connect(shortcut, &QShortcut::activated, &window, [&commands, command = key.Command] { (commands.*command)(); });
    }
}

}  // namespace platform
