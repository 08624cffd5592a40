#include "OSTReservationDetailsViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTReservationDetailsTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "service/OSTWebService.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {
// The child list is added under this id and body() lays out a placeholder with the same id; the
// two must match for the list to find its place.
constexpr const char* kPlaceholderId = "placeholderView";
}

OSTReservationDetailsViewController::OSTReservationDetailsViewController(
    std::optional<OSTReservation> reservation, std::optional<OSTProperty> property)
    : reservation_(std::move(reservation)), property_(std::move(property)) {
    setTitle(ost_tr("Reservation Details"));
    setOst_usesClearNavBar(true);
    ost_displayCloseButtonWithImageNamed(kCloseImage);
}

void OSTReservationDetailsViewController::viewDidLoad() {
    nameText_ = reservation_ ? reservation_->guestName.value_or("") : "";
    // Without a reservation or a number the source text still reads "Confirmation# ", with nothing
    // after it.
    detailsText_ =
        ost_tr("Confirmation# {number}",
               fmt::arg("number", reservation_ ? reservation_->confirmationNumber.value_or("") : ""));
    addGradientsToView();
    auto list = std::make_unique<OSTReservationDetailsTableViewController>(reservation_, property_);
    // The pointer is taken before the move on the next line gives the list away. The member only
    // observes the child and must not delete it.
    reservationDetailsTableViewController_ = list.get();
    ost_addChildViewController(std::move(list), kPlaceholderId);
    // Comes last because the reply extends detailsText_; an assignment made after it would wipe
    // out the tier line.
    if (OSTAppStateManager::shared().isVeyraMember()) {
        fetchMemberTier();
    }
}

void OSTReservationDetailsViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

// Only sets a flag. body() draws the dark band when it is set and a plain stack of the same labels
// when it is not.
void OSTReservationDetailsViewController::addGradientsToView() {
    gradientsAdded_ = true;
}

void OSTReservationDetailsViewController::fetchMemberTier() {
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchVYAccountAndOnSuccess(
        call.onSuccess([](OSTReservationDetailsViewController& screen, std::optional<OSTVYAccount> account) {
            if (account) {
                screen.detailsText_ =
                    ost_tr("Ostrel Veyra - {tier}", fmt::arg("tier", account->tier.value_or(""))) + "\n" +
                    screen.detailsText_;
            }
        }),
        // Without the tier the details read as they are.
        call.onFailure([](OSTReservationDetailsViewController&, const OSTServiceError&, bool) {}));
}

UiElement OSTReservationDetailsViewController::body() {
    Label name{nameText_};
    name.color = ost_whiteColor();
    name.font = Font{"HelveticaNeue-Light", 24};
    Label details{detailsText_};
    details.color = ost_whiteColor();
    // No line limit, as the tier turns one line into two.
    details.numberOfLines = 0;

    std::vector<UiElement> header;
    header.push_back(UiElement("nameLabel", name));
    header.push_back(UiElement("detailsLabel", details));
    // The dark band keeps the white texts and the clear bar's items legible over any picture. Dark
    // enough that the picture's bright spots (the moon of the hotel picture) do not show through its
    // blur as pale blocks cut off by the list below.
    UiElement band = gradientsAdded_
                         ? UiElement("gradientView", Panel{ost_blackColor(), 0.8, std::move(header)})
                         : vstack(std::move(header));

    std::vector<UiElement> content;
    content.push_back(
        UiElement("backgroundImageView", Image{kBackgroundImage, {}, false, ImageRole::backdrop}));
    content.push_back(std::move(band));
    content.push_back(placeholder(kPlaceholderId));
    return vstack(std::move(content));
}

}  // namespace ost
