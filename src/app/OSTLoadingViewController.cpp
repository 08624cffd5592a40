#include "OSTLoadingViewController.h"

#include "reservations/OSTLoginTableViewController.h"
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
        [screen = weakRef(), hud](const OSTServiceError&, bool) {
            hud->dismiss();
            if (auto* loading = screen.get()) {
                loading->dismiss(false, [] {
                    if (auto* appDelegate = ost_appDelegate()) {
                        appDelegate->setTopViewController(std::make_unique<OSTLoginTableViewController>());
                    }
                });
            }
        });
}

}  // namespace ost
