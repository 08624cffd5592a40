#include "OSTLoadingViewController.h"

#include "OSTAppFlowManager.h"
#include "platform/NotificationCenter.h"
#include "reservations/OSTLoginTableViewController.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTWebService.h"
#include "ui/AppDelegateInterface.h"
#include "ui/Color.h"
#include "ui/OSTProgressHUD.h"

namespace ost {

OSTLoadingViewController::OSTLoadingViewController(OSTRequestType locationType)
    : locationType_(locationType) {}

void OSTLoadingViewController::viewDidLoad() {
    setBackgroundColor(ost_systemBackgroundColor());
    fetchReservations();
}

void OSTLoadingViewController::fetchReservations() {
    auto hud = OSTProgressHUD::shown();
    // The HUD belongs to the window, so it goes in both callbacks even when this screen is gone.
    OSTWebService::shared().fetchReservationsAndPropertiesWithRequestType(
        locationType_,
        [screen = weakRef(), hud] {
            hud->dismiss();
            if (auto* loading = screen.get()) {
                loading->dismiss(false);
            }
        },
        [screen = weakRef(), hud, locationType = locationType_](const OSTServiceError& error, bool) {
            hud->dismiss();
            auto* loading = screen.get();
            if (loading == nullptr) {
                return;
            }
            // Only a refused session signs the guest out. Without the network, after a time-out or a
            // server failure the stored session and data stay: the guest sees what the store holds,
            // marked as possibly out of date, and the fetch runs again when the network returns.
            if (error.statusCode == 401) {
                loading->dismiss(false, [] {
                    if (auto* appDelegate = ost_appDelegate()) {
                        appDelegate->setTopViewController(std::make_unique<OSTLoginTableViewController>());
                    }
                });
                return;
            }
            OST_LOG("Showing the stored reservations; the fetch failed: {}", error);
            OSTDataFreshness::shared().markOutOfDate();
            loading->dismiss(false, [locationType] {
                OSTAppFlowManager::shared().reservationsAndPropertiesPersisted(
                    Notification{OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr,
                                 nlohmann::json{{"requestType", static_cast<int>(locationType)}}});
            });
        });
}

}  // namespace ost
