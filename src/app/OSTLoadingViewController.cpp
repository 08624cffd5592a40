#include "OSTLoadingViewController.h"

#include <fmt/format.h>

#include "OSTAppFlowManager.h"
#include "platform/NotificationCenter.h"
#include "reservations/OSTLoginTableViewController.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTWebService.h"
#include "ui/AppDelegateInterface.h"
#include "ui/Color.h"
#include "ui/OSTServiceCall.h"

namespace ost {

OSTLoadingViewController::OSTLoadingViewController(OSTRequestType locationType)
    : locationType_(locationType) {}

void OSTLoadingViewController::viewDidLoad() {
    setBackgroundColor(ost_systemBackgroundColor());
    fetchReservations();
}

void OSTLoadingViewController::fetchReservations() {
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        locationType_, call.onSuccess([](OSTLoadingViewController& loading) { loading.dismiss(false); }),
        call.onFailure([call](OSTLoadingViewController& loading, const OSTServiceError& error, bool) {
            // A refused session is ended for every call alike, the sign-in screen following. Without
            // the network, after a time-out or a server failure the stored session and data stay.
            if (error.endsSession) {
                loading.dismiss(false);
                return;
            }
            call.log(fmt::format("Showing the stored reservations; the fetch failed: {}", error));
            loading.showStoredReservations();
        }),
        call.answerWanted());
    // The guest who stops waiting for the network gets what the store holds, as after a failure; the
    // answer that comes later is dropped whole (stored data and screen alike), and the fetch that
    // runs when the network returns brings the store up to date.
    call.onCancel([call](OSTLoadingViewController& loading) {
        call.log("Showing the stored reservations; the guest stopped waiting for the network");
        loading.showStoredReservations();
    });
}

void OSTLoadingViewController::showStoredReservations() {
    // Marked as possibly out of date; the fetch runs again when the network returns.
    OSTDataFreshness::shared().markOutOfDate();
    dismiss(false, [locationType = locationType_] {
        OSTAppFlowManager::shared().reservationsAndPropertiesPersisted(
            Notification{OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr,
                         nlohmann::json{{"requestType", static_cast<int>(locationType)}}});
    });
}

}  // namespace ost
