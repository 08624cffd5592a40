#pragma once

#include <QObject>

#include <mutex>

#include "platform/ObserverList.h"
#include "platform/Reachability.h"

namespace ost {

// Reachability from the desktop's network information (QNetworkInformation) where a backend loads,
// else a simulator that is always reachable; either way the developer panel can take the network
// away. Loopback counts: a machine with only local links still reaches the sample service, so only
// "disconnected" is unreachable.
class NetworkReachability final : public QObject, public Reachability {
    Q_OBJECT

  public:
    explicit NetworkReachability(QObject* parent = nullptr);

    // Follows the system's network information when a backend is available; false when none is.
    bool followSystem();
    bool followsSystem() const;

    ReachabilityStatus status() const override;
    Token addChangeObserver(ChangeHandler handler) override;
    void removeChangeObserver(Token token) override;

    void setSimulatedOffline(bool offline);
    bool simulatedOffline() const;

  signals:
    void statusChanged();

  private:
    void update(ReachabilityStatus system, bool offline);

    mutable std::mutex mutex_;
    ReachabilityStatus system_ = ReachabilityStatus::reachableViaWiFi;
    bool offline_ = false;
    bool followsSystem_ = false;
    ReachabilityStatus reported_ = ReachabilityStatus::reachableViaWiFi;
    ObserverList<ReachabilityStatus> observers_;
};

}  // namespace ost
