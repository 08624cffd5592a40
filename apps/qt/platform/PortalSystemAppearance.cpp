#include "PortalSystemAppearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>

#include <cmath>

namespace ost {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString kColorSchemeKey = QStringLiteral("color-scheme");
const QString kInterfaceGroup = QStringLiteral("org.gnome.desktop.interface");
const QString kTextScalingKey = QStringLiteral("text-scaling-factor");
// A desktop that does not answer at once is taken to have no portal: the window must not wait.
constexpr int kReadTimeoutMs = 500;

// The portal wraps its values in variants, Read once more than ReadOne.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

}  // namespace

PortalSystemAppearance::PortalSystemAppearance(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    bus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(settingChanged(QString, QString, QDBusVariant)));
    apply(kAppearanceGroup, kColorSchemeKey, read(kAppearanceGroup, kColorSchemeKey));
    apply(kInterfaceGroup, kTextScalingKey, read(kInterfaceGroup, kTextScalingKey));
}

SystemAppearance::Token PortalSystemAppearance::addChangeObserver(ChangeHandler handler) {
    return observers_.add(std::move(handler));
}

void PortalSystemAppearance::removeChangeObserver(Token token) {
    observers_.remove(token);
}

SystemColorScheme PortalSystemAppearance::schemeFromPortal(const QVariant& value) {
    bool number = false;
    uint scheme = unwrapped(value).toUInt(&number);
    if (!number) {
        return SystemColorScheme::noPreference;
    }
    switch (scheme) {
        case 1:
            return SystemColorScheme::dark;
        case 2:
            return SystemColorScheme::light;
        default:
            return SystemColorScheme::noPreference;
    }
}

double PortalSystemAppearance::textScaleFromPortal(const QVariant& value) {
    bool number = false;
    double scale = unwrapped(value).toDouble(&number);
    return number && std::isfinite(scale) && scale > 0 ? scale : 1;
}

QVariant PortalSystemAppearance::read(const QString& group, const QString& key) const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    for (const QString& method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
        call << group << key;
        QDBusMessage answer = bus.call(call, QDBus::Block, kReadTimeoutMs);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
            return unwrapped(answer.arguments().constFirst());
        }
        // An older portal has only Read; one without the key answers an error to both.
        if (answer.errorName() != QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")) {
            break;
        }
    }
    return {};
}

void PortalSystemAppearance::apply(const QString& group, const QString& key, const QVariant& value) {
    bool changed = false;
    if (group == kAppearanceGroup && key == kColorSchemeKey) {
        SystemColorScheme scheme = schemeFromPortal(value);
        changed = scheme_.exchange(scheme) != scheme;
    } else if (group == kInterfaceGroup && key == kTextScalingKey) {
        double scale = textScaleFromPortal(value);
        changed = textScale_.exchange(scale) != scale;
    }
    if (changed) {
        observers_.notify();
    }
}

void PortalSystemAppearance::settingChanged(const QString& group, const QString& key,
                                            const QDBusVariant& value) {
    apply(group, key, value.variant());
}

}  // namespace ost
