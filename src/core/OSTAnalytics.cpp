/*
 * Keeps one in-memory flag that turns lifecycle collection on; a repeated start returns early, so
 * the debug line is not logged twice.
 */
#include "OSTAnalytics.h"

#include "platform/AppContext.h"

namespace ost {

OSTAnalytics& OSTAnalytics::shared() {
    return AppContext::current().shared<OSTAnalytics>();
}

void OSTAnalytics::startLifecycleCollection() {
    if (collectingLifecycle_) {
        return;
    }
    collectingLifecycle_ = true;
    if (debugLogging_) {
        debugLog("Analytics: collecting application lifecycle data (kept on this device)");
    }
}

}  // namespace ost
