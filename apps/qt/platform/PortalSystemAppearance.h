#pragma once

#include <QDBusVariant>
#include <QObject>
#include <QString>

#include <atomic>

#include "platform/ObserverList.h"
#include "platform/SystemAppearance.h"

namespace ost {

// The desktop's colour scheme and text scale, read from the freedesktop settings portal
// (org.freedesktop.portal.Settings) on the session bus and followed as they change:
// - the colour scheme is `org.freedesktop.appearance` `color-scheme` (1 dark, 2 light, 0 none);
// - the text scale is the desktop's text-scaling factor where its portal offers one
//   (`org.gnome.desktop.interface` `text-scaling-factor`); Qt's own screen scaling plays no part.
// Without a portal, or without either key, the app is light at normal size.
class PortalSystemAppearance final : public QObject, public SystemAppearance {
    Q_OBJECT

  public:
    explicit PortalSystemAppearance(QObject* parent = nullptr);

    SystemColorScheme colorScheme() const override { return scheme_.load(); }
    double textScale() const override { return textScale_.load(); }
    Token addChangeObserver(ChangeHandler handler) override;
    void removeChangeObserver(Token token) override;

    // What the portal's values mean, apart from the bus, so they can be checked on their own.
    static SystemColorScheme schemeFromPortal(const QVariant& value);
    static double textScaleFromPortal(const QVariant& value);

  private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

  private:
    QVariant read(const QString& group, const QString& key) const;
    void apply(const QString& group, const QString& key, const QVariant& value);

    std::atomic<SystemColorScheme> scheme_{SystemColorScheme::noPreference};
    std::atomic<double> textScale_{1};
    ObserverList<> observers_;
};

}  // namespace ost
