#include "NetworkReachability.h"

#include <QNetworkInformation>

#include "platform/DebugLog.h"

namespace ost {

namespace {

ReachabilityStatus fromSystem(const QNetworkInformation& information) {
    if (information.reachability() == QNetworkInformation::Reachability::Disconnected) {
        return ReachabilityStatus::notReachable;
    }
    return information.transportMedium() == QNetworkInformation::TransportMedium::Cellular
               ? ReachabilityStatus::reachableViaWWAN
               : ReachabilityStatus::reachableViaWiFi;
}

}  // namespace

NetworkReachability::NetworkReachability(QObject* parent) : QObject(parent) {}

bool NetworkReachability::followSystem() {
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        OST_LOG("no network information backend; the network counts as reachable");
        return false;
    }
    QNetworkInformation* information = QNetworkInformation::instance();
    auto changed = [this, information] { update(fromSystem(*information), simulatedOffline()); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, changed);
    connect(information, &QNetworkInformation::transportMediumChanged, this, changed);
    {
        std::lock_guard lock(mutex_);
        followsSystem_ = true;
    }
    changed();
    return true;
}

bool NetworkReachability::followsSystem() const {
    std::lock_guard lock(mutex_);
    return followsSystem_;
}

ReachabilityStatus NetworkReachability::status() const {
    std::lock_guard lock(mutex_);
    return reported_;
}

Reachability::Token NetworkReachability::addChangeObserver(ChangeHandler handler) {
    return observers_.add(std::move(handler));
}

void NetworkReachability::removeChangeObserver(Token token) {
    observers_.remove(token);
}

void NetworkReachability::setSimulatedOffline(bool offline) {
    ReachabilityStatus system;
    {
        std::lock_guard lock(mutex_);
        system = system_;
    }
    update(system, offline);
}

bool NetworkReachability::simulatedOffline() const {
    std::lock_guard lock(mutex_);
    return offline_;
}

void NetworkReachability::update(ReachabilityStatus system, bool offline) {
    ReachabilityStatus now;
    {
        std::lock_guard lock(mutex_);
        system_ = system;
        offline_ = offline;
        now = offline ? ReachabilityStatus::notReachable : system;
        if (now == reported_) {
            return;
        }
        reported_ = now;
    }
    observers_.notify(now);
    emit statusChanged();
}

}  // namespace ost
