#include "platform/desktop_scheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFileInfo>

#include "platform/appearance.h"

namespace platform {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal's colour scheme: 1 prefers dark, 2 light, 0 no preference.
bool PrefersDark(const QVariant& scheme) { return scheme.toUInt() == 1; }

// Asked only of a portal that is running: asking one that is not would start it, which can take
// seconds.
bool PortalPrefersDark(const QDBusConnection& bus) {
    if (!bus.interface()->isServiceRegistered(kPortal)) return false;
    QDBusMessage read = QDBusMessage::createMethodCall(kPortal, kPortalPath, kSettings, QStringLiteral("Read"));
    read << kAppearance << kColorScheme;
    const QDBusMessage reply = bus.call(read, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // Read wraps the value in a variant of its own.
    QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    if (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
    return PrefersDark(value);
}

// Where no session bus is named nor at its usual place, libdbus would start one of its own for the
// X display, which would outlive the program.
bool HasSessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

bool IsLight(const QPalette& palette) { return palette.color(QPalette::Active, QPalette::Base).lightness() >= 128; }

}  // namespace

TDesktopScheme::TDesktopScheme() {
    if (!HasSessionBus()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // The signal reaches the slot only once the slot's variant is known to Qt by its name.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(kPortal, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this, SLOT(SettingChanged(QString, QString, QDBusVariant)));
    Follow(PortalPrefersDark(bus));
}

TDesktopScheme::~TDesktopScheme() = default;

void TDesktopScheme::SettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group == kAppearance && key == kColorScheme) Follow(PrefersDark(value.variant()));
}

// A desktop whose own palette is dark already is left as it is. A palette of no roles of its own
// is the desktop's again, and follows the desktop's theme as Qt's does.
void TDesktopScheme::Follow(bool prefersDark) {
    if (prefersDark == dark_ || (prefersDark && !IsLight(QGuiApplication::palette()))) return;
    dark_ = prefersDark;
    QApplication::setPalette(prefersDark ? DarkPalette() : QPalette());
}

}  // namespace platform
