#include "DeviceRadios.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QGeoPositionInfoSource>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/SimulatedLocationServices.h"

namespace ost {

namespace {

constexpr quint16 kAppleCompanyId = 0x004C;
constexpr qint64 kSightingLifetimeMs = 5000;

// Distance from the received strength and the beacon's calibrated strength at one metre, with the
// free-space path-loss exponent.
double estimatedDistance(qint16 rssi, qint8 measuredPower) {
    if (rssi == 0) {
        return -1;
    }
    return std::pow(10.0, (measuredPower - rssi) / 20.0);
}

}  // namespace

DeviceRadios::DeviceRadios(SimulatedLocationServices& location, QObject* parent)
    : QObject(parent), location_(location) {
    clock_.start();
    syncTimer_.setInterval(1000);
    connect(&syncTimer_, &QTimer::timeout, this, &DeviceRadios::sync);
}

DeviceRadios::~DeviceRadios() = default;

void DeviceRadios::start() {
    if (auto* source = QGeoPositionInfoSource::createDefaultSource(this)) {
        positionSource_ = source;
        connect(source, &QGeoPositionInfoSource::positionUpdated, this, [this](const QGeoPositionInfo& fix) {
            if (fix.isValid()) {
                location_.setLocation(Coordinate{fix.coordinate().latitude(), fix.coordinate().longitude()});
            }
        });
        connect(source, &QGeoPositionInfoSource::errorOccurred, this,
                [this](QGeoPositionInfoSource::Error error) {
                    OST_LOG("position source error {}; the position is no longer followed",
                            static_cast<int>(error));
                    positionRunning_ = false;
                });
    }
    startBluetooth();
    syncTimer_.start();
}

void DeviceRadios::startBluetooth() {
    auto* device = new QBluetoothLocalDevice(this);
    if (!device->isValid()) {
        delete device;
        return;
    }
    localDevice_ = device;
    auto powered = [this](QBluetoothLocalDevice::HostMode mode) {
        location_.setBluetoothPoweredOn(mode != QBluetoothLocalDevice::HostPoweredOff);
    };
    connect(device, &QBluetoothLocalDevice::hostModeStateChanged, this, powered);
    powered(device->hostMode());

    auto* agent = new QBluetoothDeviceDiscoveryAgent(this);
    agent->setLowEnergyDiscoveryTimeout(0);
    discovery_ = agent;
    auto heard = [this](const QBluetoothDeviceInfo& info) {
        for (const QByteArray& frame : info.manufacturerData().values(kAppleCompanyId)) {
            beaconFrameHeard(frame, info.rssi());
        }
    };
    connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, heard);
    connect(agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
            [heard](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { heard(info); });
    connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
            [this](QBluetoothDeviceDiscoveryAgent::Error error) {
                OST_LOG("Bluetooth discovery error {}", static_cast<int>(error));
                scanning_ = false;
            });
}

void DeviceRadios::beaconFrameHeard(const QByteArray& frame, qint16 rssi) {
    // iBeacon advertisement: type 0x02, length 0x15, 16-byte UUID, major, minor (big-endian), power.
    if (frame.size() < 23 || static_cast<quint8>(frame[0]) != 0x02 || static_cast<quint8>(frame[1]) != 0x15) {
        return;
    }
    QUuid uuid = QUuid::fromRfc4122(QByteArrayView(frame.constData() + 2, 16));
    auto byte = [&](int index) { return static_cast<int>(static_cast<quint8>(frame[index])); };
    int major = (byte(18) << 8) | byte(19);
    int minor = (byte(20) << 8) | byte(21);
    auto measuredPower = static_cast<qint8>(frame[22]);
    std::string uuidText = uuid.toString(QUuid::WithoutBraces).toUpper().toStdString();
    sightings_[BeaconKey{uuidText, major, minor}] =
        Sighting{estimatedDistance(rssi, measuredPower), clock_.elapsed()};
}

void DeviceRadios::reportRangedBeacons() {
    qint64 now = clock_.elapsed();
    std::vector<Beacon> beacons;
    for (auto entry = sightings_.begin(); entry != sightings_.end();) {
        if (now - entry->second.seenAtMs > kSightingLifetimeMs) {
            entry = sightings_.erase(entry);
            continue;
        }
        const auto& [uuid, major, minor] = entry->first;
        beacons.push_back(Beacon{uuid, major, minor, entry->second.accuracyMeters});
        ++entry;
    }
    if (beacons.empty()) {
        return;
    }
    std::sort(beacons.begin(), beacons.end(), [](const Beacon& a, const Beacon& b) {
        // Unknown distances (-1) go last, as the phone reports them.
        double left = a.accuracyMeters < 0 ? 1e9 : a.accuracyMeters;
        double right = b.accuracyMeters < 0 ? 1e9 : b.accuracyMeters;
        return left < right;
    });
    location_.rangeBeacons(beacons);
}

void DeviceRadios::sync() {
    if (auto* source = qobject_cast<QGeoPositionInfoSource*>(positionSource_)) {
        bool wanted = location_.isUpdatingLocation();
        if (wanted && !positionRunning_) {
            positionRunning_ = true;
            source->startUpdates();
        } else if (!wanted && positionRunning_) {
            positionRunning_ = false;
            source->stopUpdates();
        }
    }
    if (auto* agent = qobject_cast<QBluetoothDeviceDiscoveryAgent*>(discovery_)) {
        bool wanted = location_.isRangingBeacons() && location_.bluetoothPoweredOn();
        if (wanted && !scanning_) {
            scanning_ = true;
            agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
        } else if (!wanted && scanning_) {
            scanning_ = false;
            agent->stop();
        }
        if (scanning_) {
            reportRangedBeacons();
        }
    }
}

}  // namespace ost
