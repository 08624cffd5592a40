/*
 * Forwards the notification centre's calls to one ObserverList, using the notification name as the
 * topic. The shared instance belongs to the current app context.
 */
#include "NotificationCenter.h"

#include "AppContext.h"

namespace ost {

NotificationCenter& NotificationCenter::shared() {
    return AppContext::current().shared<NotificationCenter>();
}

NotificationCenter::Token NotificationCenter::addObserver(std::string name, Handler handler,
                                                          const void* owner) {
    return observers_.add(std::move(handler), owner, std::move(name));
}

void NotificationCenter::removeObserver(Token token) {
    observers_.remove(token);
}

void NotificationCenter::removeObserver(const void* owner) {
    observers_.removeOwnedBy(owner);
}

void NotificationCenter::post(const std::string& name, const void* sender, nlohmann::json userInfo) {
    // The Notification is a temporary that lasts until delivery ends, so a handler that needs it
    // later must keep a copy.
    observers_.notifyTopic(name, Notification{name, sender, std::move(userInfo)});
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return observers_.countForTopic(name);
}

}  // namespace ost
