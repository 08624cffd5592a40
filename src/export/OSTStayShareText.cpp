#include "OSTStayShareText.h"

#include <fmt/format.h>

#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"

namespace ost {

// The wall time is read in the device's zone, in which the app's formats print, so the texts show the
// hotel's clock whichever zone the device is in.
std::string OSTStayShareText::whenText(const OSTStayExportDetails& details,
                                       const OSTHotelWallTime& wallTime) {
    OSTStayExportDetails local = details;
    local.timeZone.reset();
    Date instant = local.instantOf(wallTime);
    std::string day = ost_dayOfWeekMonthDayYearString(instant);
    if (!wallTime.time) {
        return day;
    }
    return ost_tr("{day}, {time}", fmt::arg("day", day),
                  fmt::arg("time", ost_shortTimeDisplayString(instant)));
}

std::string OSTStayShareText::textForStay(const OSTStayExportDetails& details) {
    std::string text = details.hotelName + "\n";
    if (std::string address = details.addressText(); !address.empty()) {
        text += address + "\n";
    }
    text += ost_tr("Check-in: {when}", fmt::arg("when", whenText(details, details.checkIn))) + "\n";
    text += ost_tr("Check-out: {when}", fmt::arg("when", whenText(details, details.checkOut))) + "\n";
    if (details.taxiPickup) {
        text +=
            ost_tr("Taxi pick-up: {time}", fmt::arg("time", whenText(details, *details.taxiPickup))) + "\n";
    }
    text += ost_tr("Confirmation number: {number}", fmt::arg("number", details.confirmationNumber)) + "\n";
    return text;
}

}  // namespace ost
