#pragma once

#include <QDBusVariant>
#include <QObject>

namespace platform {

// GNOME's dark preference, which the settings portal gives and Qt 6.4 does not read: while the
// portal says the desktop prefers dark and the desktop's palette is a light one, the program's
// system colours (those the colour lists' rows show) are a dark palette's; the window's own faces
// and colours are the layout's either way. It follows the preference as it changes.
class TDesktopScheme : public QObject {
    Q_OBJECT

public:
    TDesktopScheme();
    ~TDesktopScheme() override;

private slots:
    void SettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void Follow(bool prefersDark);

    bool dark_ = false;  // the dark palette is the application's
};

}  // namespace platform
