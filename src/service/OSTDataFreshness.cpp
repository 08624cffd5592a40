#include "OSTDataFreshness.h"

#include <fmt/format.h>

#include "OSTWebService.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

OSTDataFreshness::OSTDataFreshness() {
    // Without an installed Reachability nothing is observed, and no refetch starts by itself.
    reachability_ = AppContext::current().installed<Reachability>();
    if (reachability_ != nullptr) {
        // News may come on any thread, and after this object is gone: look it up on the main queue.
        reachabilityToken_ = reachability_->addChangeObserver([](ReachabilityStatus status) {
            if (AppContext* context = AppContext::currentOrNull()) {
                context->mainQueue().async([status] {
                    if (AppContext* current = AppContext::currentOrNull()) {
                        if (auto* freshness = current->installed<OSTDataFreshness>()) {
                            freshness->networkChanged(status);
                        }
                    }
                });
            }
        });
    }
}

OSTDataFreshness::~OSTDataFreshness() {
    if (reachability_ != nullptr) {
        reachability_->removeChangeObserver(reachabilityToken_);
    }
}

OSTDataFreshness& OSTDataFreshness::shared() {
    return AppContext::current().shared<OSTDataFreshness>();
}

void OSTDataFreshness::markUpdated() {
    Preferences& preferences = AppContext::current().preferences();
    // The time is stored before the mark is cleared, so a change handler that asks for the last
    // update gets the new one.
    preferences.setObject(OST_LAST_SUCCESSFUL_UPDATE, AppContext::current().clock().now().secondsSince1970);
    preferences.synchronize();
    setOutOfDate(false);
}

void OSTDataFreshness::markOutOfDate() {
    setOutOfDate(true);
}

std::optional<Date> OSTDataFreshness::lastSuccessfulUpdate() const {
    auto seconds = AppContext::current().preferences().doubleForKey(OST_LAST_SUCCESSFUL_UPDATE);
    if (!seconds) {
        return std::nullopt;
    }
    return Date::fromSeconds(*seconds);
}

std::optional<std::string> OSTDataFreshness::notice() const {
    if (!outOfDate_) {
        return std::nullopt;
    }
    auto last = lastSuccessfulUpdate();
    if (!last) {
        return ost_tr("This may be out of date: it could not be updated.");
    }
    return ost_tr("This may be out of date. Last updated {date} at {time}.",
                  fmt::arg("date", ost_dayOfWeekMonthDayYearString(*last)),
                  fmt::arg("time", ost_shortTimeDisplayString(*last)));
}

void OSTDataFreshness::setOutOfDate(bool outOfDate) {
    if (outOfDate_ == outOfDate) {
        return;
    }
    // Set before the handler runs, because the handler may call notice(), which reads this field.
    outOfDate_ = outOfDate;
    if (changeHandler_) {
        changeHandler_();
    }
}

void OSTDataFreshness::networkChanged(ReachabilityStatus status) {
    if (outOfDate_ && isReachable(status)) {
        refetch();
    }
}

void OSTDataFreshness::refetch() {
    // Reachability can report several changes during one fetch; only the first starts a request,
    // until either callback clears the flag.
    if (refetching_) {
        return;
    }
    refetching_ = true;
    OST_LOG("The network is back: fetching reservations and properties again");
    // A successful fetch marks the data updated as it stores it.
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        refetchRequestType,
        [] {
            // The object may be gone when the answer arrives, so it is looked up again instead of
            // captured.
            if (auto* freshness = AppContext::current().installed<OSTDataFreshness>()) {
                freshness->refetching_ = false;
            }
        },
        [](const OSTServiceError& error, bool) {
            auto* freshness = AppContext::current().installed<OSTDataFreshness>();
            if (freshness == nullptr) {
                return;
            }
            freshness->refetching_ = false;
            if (error.statusCode == 401 && freshness->sessionRefusedHandler_) {
                freshness->sessionRefusedHandler_();
            }
        });
}

}  // namespace ost
