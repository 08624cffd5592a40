#include "NetworkReachability.h"

#include <QNetworkInformation>

#include <vector>

#include "platform/DebugLog.h"

namespace ost {

namespace {

// Anything other than Disconnected counts as reachable, including an unknown state, and any medium
// other than cellular is reported as Wi-Fi, so a wired link is too.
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
    // Passes the current switch along, so a system change does not end a simulated outage.
    auto changed = [this, information] { update(fromSystem(*information), simulatedOffline()); };
    connect(information, &QNetworkInformation::reachabilityChanged, this, changed);
    connect(information, &QNetworkInformation::transportMediumChanged, this, changed);
    {
        std::lock_guard lock(mutex_);
        followsSystem_ = true;
    }
    // The signals report later changes only, so the present state is read once here. The lock
    // above is already released, as update() takes the same mutex.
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
    std::lock_guard lock(mutex_);
    Token token = nextToken_++;
    observers_.emplace(token, std::move(handler));
    return token;
}

void NetworkReachability::removeChangeObserver(Token token) {
    std::lock_guard lock(mutex_);
    observers_.erase(token);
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
    std::vector<ChangeHandler> handlers;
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
        for (const auto& [token, handler] : observers_) {
            handlers.push_back(handler);
        }
    }
    for (const auto& handler : handlers) {
        handler(now);
    }
    emit statusChanged();
}

}  // namespace ost
