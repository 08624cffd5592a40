#include "OSTStayExportAction.h"

#include <fmt/format.h>

#include "OSTLodgingReservationJSON.h"
#include "OSTStayCalendarFile.h"
#include "OSTStayCalendarRecords.h"
#include "OSTStayExportFiles.h"
#include "OSTStayShareText.h"
#include "platform/AppContext.h"
#include "platform/Clipboard.h"
#include "platform/DebugLog.h"
#include "platform/UrlOpener.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace ost {

namespace {

constexpr std::string_view kAddToCalendarTitle = ost_catalogued("Add to Calendar");
constexpr std::string_view kShareTitle = ost_catalogued("Share");
constexpr std::string_view kExportFailedTitle = ost_catalogued("Unable to Save");
constexpr std::string_view kExportFailedMessage =
    ost_catalogued("The stay could not be saved to the downloads folder.");

void tellExportFailed(ViewController& screen) {
    ost_presentOKAlert(screen, ost_tr(kExportFailedTitle), ost_tr(kExportFailedMessage));
}

}  // namespace

UiElement OSTStayExportAction::buttons(ButtonStyle style, std::vector<UiElement> leading) {
    std::vector<UiElement> row = std::move(leading);
    row.emplace_back(std::string(kAddToCalendarButtonId), Button{ost_tr(kAddToCalendarTitle), {}, style});
    row.emplace_back(std::string(kShareButtonId), Button{ost_tr(kShareTitle), {}, style});
    return hstack(std::move(row));
}

UiElement OSTStayExportAction::calendarButton(std::string title) {
    return UiElement(std::string(kAddToCalendarButtonId), Button{std::move(title)});
}

bool OSTStayExportAction::handleTap(std::string_view target, ViewController& screen,
                                    const std::optional<OSTReservation>& reservation,
                                    const std::optional<OSTProperty>& property) {
    if (target != kAddToCalendarButtonId && target != kShareButtonId) {
        return false;
    }
    if (!reservation || !property) {
        tellExportFailed(screen);
        return true;
    }
    if (target == kAddToCalendarButtonId) {
        addToCalendar(screen, *reservation, *property);
    } else {
        share(screen, *reservation, *property);
    }
    return true;
}

std::optional<OSTStayExportDetails> OSTStayExportAction::detailsFor(const OSTReservation& reservation,
                                                                    const OSTProperty& property) {
    OSTStayCalendarEntry entry =
        OSTStayCalendarRecords::entryFor(OSTStayExportDetails::uidForReservation(reservation));
    auto details = OSTStayExportDetails::forStay(reservation, property, entry.bookings);
    if (details) {
        details->sequence = entry.sequence;
    }
    return details;
}

bool OSTStayExportAction::saveAndOfferCalendarFile(ViewController& screen,
                                                   const OSTStayExportDetails& details) {
    std::string ics = OSTStayCalendarFile::icsForStay(details, AppContext::current().clock().now());
    auto path = OSTStayExportFiles::save(OSTStayExportFiles::baseNameFor(details) + ".ics", ics);
    if (!path) {
        tellExportFailed(screen);
        return false;
    }
    std::string url = OSTStayExportFiles::fileUrlFor(*path);
    UrlOpener& opener = UrlOpener::shared();
    // A desktop may say it takes files and then find no program for the type: the guest still learns
    // where the file is.
    if (opener.canOpenURL(url) && opener.openURL(url)) {
        return true;
    }
    ost_presentOKAlert(screen, ost_tr("Calendar File Saved"),
                       ost_tr("No calendar on this device opens it. The file is saved as {path}.",
                              fmt::arg("path", path->string())));
    return true;
}

void OSTStayExportAction::addToCalendar(ViewController& screen, const OSTReservation& reservation,
                                        const OSTProperty& property) {
    auto details = detailsFor(reservation, property);
    if (!details) {
        tellExportFailed(screen);
        return;
    }
    if (saveAndOfferCalendarFile(screen, *details)) {
        OSTStayCalendarEntry entry = OSTStayCalendarRecords::entryFor(details->uid);
        entry.added = true;
        entry.hotelName = details->hotelName;
        entry.confirmationNumber = details->confirmationNumber;
        OSTStayCalendarRecords::save(details->uid, entry);
    }
}

std::optional<OSTStayExportAction::SharedStay> OSTStayExportAction::exportForSharing(
    const OSTReservation& reservation, const OSTProperty& property) {
    auto details = detailsFor(reservation, property);
    if (!details) {
        return std::nullopt;
    }
    SharedStay shared;
    shared.text = OSTStayShareText::textForStay(*details);
    shared.jsonLd = OSTLodgingReservationJSON::jsonLdForStay(*details);
    std::string baseName = OSTStayExportFiles::baseNameFor(*details);
    shared.calendarFile = OSTStayExportFiles::save(
        baseName + ".ics", OSTStayCalendarFile::icsForStay(*details, AppContext::current().clock().now()));
    shared.jsonLdFile = OSTStayExportFiles::save(baseName + ".jsonld", shared.jsonLd);
    return shared;
}

void OSTStayExportAction::share(ViewController& screen, const OSTReservation& reservation,
                                const OSTProperty& property) {
    auto shared = exportForSharing(reservation, property);
    if (!shared || !shared->jsonLdFile) {
        tellExportFailed(screen);
        return;
    }
    Clipboard::shared().setText(shared->text);
    ost_presentOKAlert(screen, ost_tr("Stay Shared"),
                       ost_tr("The stay is copied to the clipboard and saved as {path}.",
                              fmt::arg("path", shared->jsonLdFile->string())));
}

void OSTStayExportAction::noteBookings(const OSTReservation& reservation, const OSTProperty& property,
                                       const OSTStayBookings& bookings) {
    std::string uid = OSTStayExportDetails::uidForReservation(reservation);
    OSTStayCalendarEntry entry = OSTStayCalendarRecords::entryFor(uid);
    OSTStayBookings merged = entry.bookings;
    if (bookings.checkOutTime) {
        merged.checkOutTime = bookings.checkOutTime;
    }
    if (bookings.taxiPickupTime) {
        merged.taxiPickupTime = bookings.taxiPickupTime;
    }
    if (merged == entry.bookings) {
        return;
    }
    entry.bookings = merged;
    if (entry.added) {
        ++entry.sequence;
    }
    OSTStayCalendarRecords::save(uid, entry);
    if (!entry.added) {
        return;
    }
    // On the next turn, over whatever the booking led to (the flow's next page).
    runOnNextMainTurn([reservation, property] {
        ViewController* presenter = Window::shared().frontScreen();
        if (presenter == nullptr) {
            return;
        }
        auto self = presenter->weakRef();
        std::vector<AlertAction> actions;
        actions.push_back(
            AlertAction::actionWithTitle(ost_tr("Not Now"), AlertActionStyle::cancel, "alert.notNow"));
        actions.push_back(AlertAction::actionWithTitle(
            ost_tr("Update"), AlertActionStyle::defaultStyle, "alert.update", [self, reservation, property] {
                if (ViewController* front = self.get()) {
                    if (auto details = detailsFor(reservation, property)) {
                        saveAndOfferCalendarFile(*front, *details);
                    }
                }
            }));
        ost_presentAlert(*presenter, ost_tr("Update Calendar"),
                         ost_tr("Your stay in the calendar can show what you booked."), std::move(actions));
    });
}

}  // namespace ost
