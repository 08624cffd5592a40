#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <map>
#include <string>
#include <tuple>

namespace ost {

class SimulatedLocationServices;

// Feeds real position fixes and Bluetooth into the app's location services where this machine has
// them: Qt Positioning while the app asks for location updates, the Bluetooth adapter's power state,
// and iBeacon frames heard while the app ranges beacons. Without a position source or an adapter the
// simulated values stay, driven from the developer panel.
class DeviceRadios : public QObject {
    Q_OBJECT

  public:
    explicit DeviceRadios(SimulatedLocationServices& location, QObject* parent = nullptr);
    ~DeviceRadios() override;

    // Looks for a position source and a Bluetooth adapter; call once the first frame is up.
    void start();

    bool hasPositionSource() const { return positionSource_ != nullptr; }
    bool hasBluetoothAdapter() const { return localDevice_ != nullptr; }

  private:
    struct Sighting {
        double accuracyMeters = -1;
        qint64 seenAtMs = 0;
    };
    using BeaconKey = std::tuple<std::string, int, int>;  // proximity UUID, major, minor

    void sync();
    void startBluetooth();
    void beaconFrameHeard(const QByteArray& frame, qint16 rssi);
    void reportRangedBeacons();

    SimulatedLocationServices& location_;
    QTimer syncTimer_;
    QElapsedTimer clock_;
    QObject* positionSource_ = nullptr;
    bool positionRunning_ = false;
    QObject* localDevice_ = nullptr;
    QObject* discovery_ = nullptr;
    bool scanning_ = false;
    std::map<BeaconKey, Sighting> sightings_;
};

}  // namespace ost
