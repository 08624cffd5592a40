/*
 * Collects a name and a confirmation number and signs the guest in with them. Typing is written
 * into member strings and followed by a table reload, so the cells are rebuilt from those strings
 * and hold no state of their own. The button validates the strings, then hands the web-service
 * request and a failure alert to the sign-in sequence. The table has one row per section, which is
 * why the layout methods look at the section and ignore the row.
 */
#include "OSTFindReservationTableViewController.h"

#include <memory>

#include "OSTSignInSequence.h"
#include "OSTSignInWaitAdvice.h"
#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "service/OSTWebService.h"
#include "ui/OSTAlertAdditions.h"

namespace ost {

namespace {

constexpr std::string_view kHeaderCell = "OSTFindReservationHeaderCell";
constexpr std::string_view kFieldCell = "OSTFindReservationFieldCell";
constexpr std::string_view kButtonCell = "OSTFindReservationButtonCell";
constexpr std::string_view kSectionHeader = "OSTFindReservationSectionHeaderView";

constexpr int kHTTPUnauthorized = 401;

}  // namespace

OSTFindReservationTableViewController::OSTFindReservationTableViewController()
    : OSTTableViewController(TableStyle::plain, {std::string(kSectionHeader)},
                             {std::string(kHeaderCell), std::string(kFieldCell), std::string(kButtonCell)}) {
    setTitle(ost_tr("Find Reservation"));
}

void OSTFindReservationTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    ost_hideBackBarButtonText();
}

void OSTFindReservationTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

TableRow OSTFindReservationTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // Builds the three text rows, which differ only in id, text and placeholder. The id is also
    // the key that tap and textChanged compare against, so renaming one here means renaming it
    // there.
    auto field = [this](std::string id, const std::string& text, std::string placeholder) -> TableRow {
        TextField textField{text, std::move(placeholder)};
        textField.insetText = true;
        // The comparison has to come before the return below, which moves id into the element and
        // leaves it unusable.
        textField.focused = focusedField_ == id;
        return CustomTableViewCell{std::string(kFieldCell),
                                   {UiElement(std::move(id), textField, ost_framedWhiteDecoration())}};
    };
    switch (path.section) {
        case 0: {
            Label heading{ost_tr("Retrieve your reservation with the name it was booked under.")};
            heading.color = ost_systemTextColor();
            heading.numberOfLines = 0;
            return CustomTableViewCell{std::string(kHeaderCell), {UiElement("headerLabel", heading)}};
        }
        case 1:
            return field("firstNameTextField", firstName_, ost_tr("First Name / Given Name"));
        case 2:
            return field("lastNameTextField", lastName_, ost_tr("Last Name / Surname"));
        case 3:
            return field("reservationConfirmationTextField", confirmationNumber_,
                         ost_tr("Reservation Confirmation #"));
        // Section 4, the last of the five. Using default also means that every path returns a row.
        default: {
            Button retrieve{ost_tr("Retrieve Reservation")};
            retrieve.style = ButtonStyle::whiteFontAndBlueBackground;
            // Starts from the same frame as the text fields and replaces only the background
            // colour.
            Decoration look = ost_framedWhiteDecoration();
            look.backgroundColor = ost_systemBlueColor();
            return CustomTableViewCell{std::string(kButtonCell),
                                       {UiElement("retrieveReservationButton", retrieve, look)}};
        }
    }
}

std::optional<TableHeaderView> OSTFindReservationTableViewController::viewForHeaderInSection(
    int /*section*/) {
    return CustomHeaderView{std::string(kSectionHeader), {UiElement(Panel{ost_systemBackgroundColor()})}};
}

double OSTFindReservationTableViewController::heightForHeaderInSection(int section) {
    // Section 4 holds the button, which gets a wider gap above it than the other rows.
    return section == 4 ? 25 : 15;
}

std::optional<double> OSTFindReservationTableViewController::heightForRowAtIndexPath(IndexPath path) {
    return path.section == 0 ? 44 : 50;
}

void OSTFindReservationTableViewController::tap(const EventTarget& target) {
    if (target == "retrieveReservationButton") {
        retrieveReservationButtonTapped();
    } else if (target == "firstNameTextField" || target == "lastNameTextField" ||
               target == "reservationConfirmationTextField") {
        // Focus is remembered in a member because the reload rebuilds the cells; the field whose
        // id matches is then drawn focused again.
        focusedField_ = target.id;
        tableView().reloadData();
    }
}

void OSTFindReservationTableViewController::textChanged(const EventTarget& target, const std::string& text) {
    if (target == "firstNameTextField") {
        firstName_ = text;
    } else if (target == "lastNameTextField") {
        lastName_ = text;
    } else if (target == "reservationConfirmationTextField") {
        confirmationNumber_ = text;
    } else {
        // An unknown id leaves before the focus is changed or the table reloaded.
        return;
    }
    // Typing in a field also makes it the focused one, so the reload that follows keeps the focus
    // where the guest is writing.
    focusedField_ = target.id;
    tableView().reloadData();
}

void OSTFindReservationTableViewController::retrieveReservationButtonTapped() {
    // All three strings have to pass; otherwise the guest gets one common alert and no request is
    // started.
    if (!ost_validateAllNotEmpty({firstName_, lastName_, confirmationNumber_})) {
        ost_presentOKAlert(*this, ost_tr("Unable To Login"),
                           ost_tr("You need enter name/reservation confirmation number."));
        return;
    }
    retrieveReservationWithWebService(OSTWebService::shared());
}

// The sequence receives two callbacks. The first starts the request and forwards the success and
// failure handlers the sequence gives it. The second reports a failure on the screen it is handed,
// and captures nothing itself. The service is captured by reference, so it has to outlive the
// request callback.
void OSTFindReservationTableViewController::retrieveReservationWithWebService(OSTWebService& webService) {
    OSTSignInSequence::run(
        OSTServiceCall<ViewController>(*this), webService, "name and confirmation number",
        [this, &webService](OSTWebService::SessionSuccess onSuccess, OSTWebService::LongFailure onFailure) {
            // The strings are read when the sequence invokes this callback, not when the callback
            // is created.
            webService.authenticateWithFirstName(firstName_, lastName_, confirmationNumber_,
                                                 std::move(onSuccess), std::move(onFailure));
        },
        [](ViewController& screen, const OSTServiceError& error, bool offline, int statusCode) {
            if (offline) {
                return;  // the service client announces the lost network itself
            }
            // Status 401 selects the text about an invalid combination; another status, such as
            // 500, selects the request to try again later. The error itself is passed along to the
            // message builder in both cases.
            ost_presentOKAlert(
                screen, ost_tr("Unable to retrieve reservation"),
                ost_signInFailureMessage(statusCode == kHTTPUnauthorized
                                             ? ost_tr("Invalid name/confirmation number combination")
                                             : ost_tr("Unable to authenticate. Please try again later."),
                                         error));
        });
}

}  // namespace ost
