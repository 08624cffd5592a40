#include "DeveloperTools.h"

#include <QDateTime>
#include <QMetaObject>

#include "DesktopLocalNotifications.h"
#include "MainQueuePump.h"
#include "NetworkReachability.h"
#include "core/OSTAppConfiguration.h"
#include "platform/Clock.h"
#include "platform/SimulatedLocationServices.h"

namespace ost {

namespace {

constexpr qsizetype kLogLinesKept = 200;

std::string chainBeaconUUID() {
    return std::string(OSTAppConfiguration::beaconProximityUUID);
}

}  // namespace

DeveloperTools::DeveloperTools(NetworkReachability& network, SimulatedLocationServices& location,
                               DesktopLocalNotifications& reminders, const Clock& clock, MainQueuePump& pump,
                               QObject* parent)
    : QObject(parent),
      network_(network),
      location_(location),
      reminders_(reminders),
      clock_(clock),
      pump_(pump) {
    connect(&network_, &NetworkReachability::statusChanged, this, &DeveloperTools::changed);
    connect(&reminders_, &DesktopLocalNotifications::scheduleChanged, this, &DeveloperTools::changed);
}

bool DeveloperTools::networkOffline() const {
    return network_.simulatedOffline();
}

void DeveloperTools::setNetworkOffline(bool offline) {
    network_.setSimulatedOffline(offline);
    afterChange();
}

QString DeveloperTools::networkSource() const {
    return network_.followsSystem() ? QStringLiteral("system network information")
                                    : QStringLiteral("simulated");
}

bool DeveloperTools::bluetoothOn() const {
    return location_.bluetoothPoweredOn();
}

void DeveloperTools::setBluetoothOn(bool on) {
    location_.setBluetoothPoweredOn(on);
    afterChange();
}

bool DeveloperTools::ranging() const {
    return location_.isRangingBeacons();
}

QString DeveloperTools::location() const {
    auto fix = location_.lastLocation();
    return fix ? QString::asprintf("%.5f, %.5f", fix->latitude, fix->longitude) : QStringLiteral("none");
}

QStringList DeveloperTools::reminders() const {
    QStringList lines;
    for (const auto& reminder : reminders_.scheduled()) {
        auto when =
            QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(reminder.fireDate.secondsSince1970 * 1000));
        lines.append(when.toString("yyyy-MM-dd HH:mm") + QStringLiteral("  ") +
                     QString::fromStdString(reminder.alertBody));
    }
    return lines;
}

void DeveloperTools::rangeBeacon(int major, int minor, double meters) {
    location_.rangeBeacons({Beacon{chainBeaconUUID(), major, minor, meters}});
    afterChange();
}

void DeveloperTools::enterBeaconRegion() {
    location_.enterBeaconRegion(chainBeaconUUID());
    afterChange();
}

void DeveloperTools::exitBeaconRegion() {
    location_.exitBeaconRegion(chainBeaconUUID());
    afterChange();
}

void DeveloperTools::setLocation(double latitude, double longitude) {
    location_.setLocation(Coordinate{latitude, longitude});
    afterChange();
}

void DeveloperTools::setLocationAuthorized(bool authorized) {
    location_.setAuthorizationStatus(authorized ? LocationAuthorizationStatus::authorizedAlways
                                                : LocationAuthorizationStatus::denied);
    afterChange();
}

void DeveloperTools::setAlertsAllowed(bool allowed) {
    reminders_.setAlertsAllowed(allowed);
    afterChange();
}

int DeveloperTools::fireNextReminder() {
    int fired = reminders_.fireNext();
    afterChange();
    return fired;
}

int DeveloperTools::fireDueReminders() {
    int fired = reminders_.fireDue();
    afterChange();
    return fired;
}

void DeveloperTools::refresh() {
    emit changed();
}

void DeveloperTools::afterChange() {
    pump_.drainNow();
    emit changed();
}

void DeveloperTools::noteLogLine(const std::string& line) {
    QMetaObject::invokeMethod(
        this,
        [this, text = QString::fromStdString(line)] {
            logLines_.append(text);
            if (logLines_.size() > kLogLinesKept) {
                logLines_.remove(0, logLines_.size() - kLogLinesKept);
            }
            emit logChanged();
        },
        Qt::QueuedConnection);
}

}  // namespace ost
