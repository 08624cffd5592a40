/*
 * Feeds check-out times to the general time picker and passes the chosen one to the shared
 * check-out utility. The base class keeps the times and the selection; this class supplies the
 * texts, the time format and the final action.
 */
#include "OSTCheckOutShowMoreTimesViewController.h"

#include "OSTCheckOutUtility.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"

namespace ost {

OSTCheckOutShowMoreTimesViewController::OSTCheckOutShowMoreTimesViewController(
    std::vector<Date> availableTimes)
    : OSTTimePickerViewController({ost_tr("Checkout"), ost_tr("Choose your check-out time"),
                                   [](Date time) { return ost_shortTimeDisplayString(time); }},
                                  std::move(availableTimes)) {}

void OSTCheckOutShowMoreTimesViewController::selectTimeButtonTapped() {
    // Empty when the picker has no selection to give, so it must be tested before it is
    // dereferenced below.
    auto time = selectedTime();
    if (!time) {
        return;  // nothing to choose; the time screen offers "now"
    }
    OSTCheckOutUtility::shared().handleCheckoutWithCheckoutTime(*time, *this);
}

}  // namespace ost
