// Stands in for a desktop's settings portal on a test's own session bus: it answers the colour
// scheme that the file named on its command line holds (1 prefers dark, 2 light, 0 neither) and
// announces each change of the file, as the portal announces a change of the desktop's setting.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");

class TSettings : public QDBusVirtualObject {
public:
    explicit TSettings(QString file) : file_(std::move(file)), scheme_(Scheme()) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != kSettings || message.member() != QLatin1String("Read")) return false;
        const QList<QVariant> asked = message.arguments();
        if (asked.size() == 2 && asked[0].toString() == QLatin1String("org.freedesktop.appearance") && asked[1].toString() == QLatin1String("color-scheme")) {
            // As the portal does, the value in a variant of its own.
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(scheme_))))));
        } else {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting")));
        }
        return true;
    }

    void Poll(const QDBusConnection& bus) {
        const uint now = Scheme();
        if (now == scheme_) return;
        scheme_ = now;
        QDBusMessage changed = QDBusMessage::createSignal(kPath, kSettings, QStringLiteral("SettingChanged"));
        changed << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme") << QVariant::fromValue(QDBusVariant(scheme_));
        bus.send(changed);
    }

private:
    uint Scheme() const {
        QFile file(file_);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toUInt() : 0;
    }

    QString file_;
    uint scheme_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fake_settings_portal SCHEME-FILE\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    TSettings settings(QString::fromLocal8Bit(argv[1]));
    if (!bus.registerVirtualObject(kPath, &settings) || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "fake_settings_portal: could not take the portal's name\n");
        return 1;
    }
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { settings.Poll(bus); });
    poll.start(20);
    return application.exec();
}
