#include "OSTStayCalendarKeeper.h"

#include <fmt/format.h>

#include <algorithm>

#include "OSTStayCalendarRecords.h"
#include "OSTStayExportAction.h"
#include "model/OSTLocalization.h"
#include "platform/AppContext.h"
#include "platform/NotificationCenter.h"
#include "service/OSTWebService.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace ost {

OSTStayCalendarKeeper& OSTStayCalendarKeeper::shared() {
    return AppContext::current().shared<OSTStayCalendarKeeper>();
}

void OSTStayCalendarKeeper::startListeningForNotifications() {
    NotificationCenter& center = NotificationCenter::shared();
    center.removeObserver(static_cast<const void*>(this));
    center.addObserver(
        OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
        [this](const Notification&) { offerCancellations(); }, this);
}

bool OSTStayCalendarKeeper::isOver(const OSTReservation& reservation) {
    const std::string status = reservation.status.value_or("");
    return status == "CHECKED_OUT" || status == "CANCELLED" || status == "CANCELED";
}

std::vector<std::string> OSTStayCalendarKeeper::endedStays(const std::vector<OSTReservation>& reservations) {
    std::vector<std::string> ended;
    for (const auto& [uid, entry] : OSTStayCalendarRecords::allEntries()) {
        if (!entry.added) {
            continue;
        }
        auto listed = std::find_if(reservations.begin(), reservations.end(), [&uid](const OSTReservation& r) {
            return OSTStayExportDetails::uidForReservation(r) == uid;
        });
        if (listed == reservations.end() || isOver(*listed)) {
            ended.push_back(uid);
        }
    }
    return ended;
}

void OSTStayCalendarKeeper::offerCancellations() {
    std::vector<OSTReservation> reservations = OSTReservationDatabaseController::shared().fetchReservations();
    for (const std::string& uid : endedStays(reservations)) {
        OSTStayCalendarEntry entry = OSTStayCalendarRecords::entryFor(uid);
        OSTStayExportDetails details;
        auto listed = std::find_if(reservations.begin(), reservations.end(), [&uid](const OSTReservation& r) {
            return OSTStayExportDetails::uidForReservation(r) == uid;
        });
        if (listed != reservations.end() && listed->tesselCode) {
            auto properties =
                OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
                    {*listed->tesselCode});
            if (auto found = properties.find(*listed->tesselCode); found != properties.end()) {
                if (auto full = OSTStayExportDetails::forStay(*listed, found->second, entry.bookings)) {
                    details = *full;
                }
            }
        }
        details.uid = uid;
        details.sequence = entry.sequence + 1;
        details.cancelled = true;
        if (details.hotelName.empty()) {
            details.hotelName = entry.hotelName;
        }
        if (details.confirmationNumber.empty()) {
            details.confirmationNumber = entry.confirmationNumber;
        }
        // Offered once: a guest who says not now is not asked again at every refresh.
        OSTStayCalendarRecords::forget(uid);
        runOnNextMainTurn([details] {
            ViewController* front = Window::shared().frontScreen();
            if (front == nullptr) {
                return;
            }
            auto self = front->weakRef();
            std::vector<AlertAction> actions;
            actions.push_back(
                AlertAction::actionWithTitle(ost_tr("Not Now"), AlertActionStyle::cancel, "alert.notNow"));
            actions.push_back(AlertAction::actionWithTitle(
                ost_tr("Remove"), AlertActionStyle::defaultStyle, "alert.remove", [self, details] {
                    if (ViewController* screen = self.get()) {
                        OSTStayExportAction::saveAndOfferCalendarFile(*screen, details);
                    }
                }));
            ost_presentAlert(*front, ost_tr("Remove from Calendar"),
                             ost_tr("Your stay at {hotel} is over. Remove it from your calendar?",
                                    fmt::arg("hotel", details.hotelName)),
                             std::move(actions));
        });
    }
}

}  // namespace ost
