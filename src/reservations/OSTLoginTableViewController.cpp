#include "OSTLoginTableViewController.h"

#include <memory>
#include <utility>

#include "OSTFindReservationTableViewController.h"
#include "OSTReservationsTableViewController.h"
#include "OSTSignInSequence.h"
#include "OSTSignInWaitAdvice.h"
#include "core/OSTAppConfiguration.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTLocalization.h"
#include "model/OSTStringAdditions.h"
#include "platform/UrlOpener.h"
#include "service/OSTWebService.h"
#include "ui/AppDelegateInterface.h"
#include "ui/NavigationController.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTImageAdditions.h"

namespace ost {

namespace {

constexpr std::string_view kHeaderCell = "OSTLoginHeaderCell";
constexpr std::string_view kUsernameCell = "OSTLoginUsernameCell";
constexpr std::string_view kPasswordCell = "OSTLoginPasswordCell";
constexpr std::string_view kSignInCell = "OSTLoginSignInCell";
constexpr std::string_view kTextCell = "OSTLoginTextCell";
constexpr std::string_view kLinkCell = "OSTLoginLinkCell";
constexpr std::string_view kSeparatorCell = "OSTLoginSeparatorCell";
constexpr std::string_view kSectionHeader = "OSTLoginSectionHeaderView";

constexpr int kHTTPUnauthorized = 401;

// Without a font argument the label's font stays unset; the two headings pass the navigation bar's
// title font.
UiElement textLabel(std::string id, std::string text, std::optional<Font> font = std::nullopt) {
    Label label{std::move(text)};
    label.color = ost_systemTextColor();
    label.font = std::move(font);
    label.numberOfLines = 0;
    return UiElement(std::move(id), label);
}

TableRow customRow(std::string_view name, std::vector<UiElement> content) {
    return CustomTableViewCell{std::string(name), std::move(content)};
}

}  // namespace

// Each cell name that cellForRowAtIndexPath uses is listed here, so a new kind of cell belongs in
// both places.
OSTLoginTableViewController::OSTLoginTableViewController()
    : OSTTableViewController(TableStyle::plain, {std::string(kSectionHeader)},
                             {std::string(kHeaderCell), std::string(kUsernameCell),
                              std::string(kPasswordCell), std::string(kSignInCell), std::string(kTextCell),
                              std::string(kLinkCell), std::string(kSeparatorCell)}) {
    setTitle(ost_tr("My Stay"));
}

// The session is cleared on loading and not in viewWillAppear, which only restyles the navigation
// bar.
void OSTLoginTableViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    // Showing the sign-in screen is how the app signs the guest out.
    OSTAppStateManager::shared().clearSessionData();
}

void OSTLoginTableViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

int OSTLoginTableViewController::numberOfRowsInSection(int section) {
    // The seven rows of section 4 are two lines of text, the two links and separators for the
    // rest.
    return section == 4 ? 7 : 1;
}

TableRow OSTLoginTableViewController::cellForRowAtIndexPath(IndexPath path) {
    // The first four sections return from inside this switch. Section 4 takes the default and goes
    // on to the switch over its rows.
    switch (path.section) {
        case 0:
            return customRow(kHeaderCell, {textLabel("ostrelVeyraHeaderLabel", ost_tr("Ostrel Veyra Members"),
                                                     ost_navigationBarTitleFont())});
        case 1: {
            TextField field{username_, ost_tr("Ostrel Veyra # or Username")};
            field.insetText = true;
            field.focused = focusedField_ == "usernameTextField";
            return customRow(kUsernameCell,
                             {UiElement("usernameTextField", field, ost_framedWhiteDecoration())});
        }
        case 2: {
            TextField field{password_, ost_tr("Password")};
            field.secure = passwordSecure_;
            field.insetText = true;
            field.focused = focusedField_ == "passwordTextField";
            // The button names what a tap will do, not the current state: while the password is
            // hidden it reads "Show".
            Button showHide{passwordSecure_ ? ost_tr("Show") : ost_tr("Hide")};
            UiElement container =
                hstack({UiElement("passwordTextField", field), UiElement("showHideButton", showHide)},
                       "passwordContainerTextField");
            // The frame goes on the container rather than on the text field, so it surrounds both
            // the field and the button. In the username row the field carries the frame itself.
            container.decoration = ost_framedWhiteDecoration();
            return customRow(kPasswordCell, {std::move(container)});
        }
        case 3: {
            Button signIn{ost_tr("Sign In")};
            signIn.style = ButtonStyle::whiteFontAndBlueBackground;
            Decoration look = ost_framedWhiteDecoration();
            look.backgroundColor = ost_systemBlueColor();
            return customRow(kSignInCell, {UiElement("signInButton", signIn, look)});
        }
        default:
            break;
    }
    // From here on the path is in section 4, and only the row matters.
    switch (path.row) {
        case 0:
            return customRow(kTextCell, {textLabel("notMemberHeaderLabel", ost_tr("Not a Veyra member?"),
                                                   ost_navigationBarTitleFont())});
        case 1:
            return customRow(kTextCell, {textLabel("selectFromTheOptionsLabel",
                                                   ost_tr("Select from the options below."))});
        case kJoinRow: {
            TableRow row =
                customRow(kLinkCell, {textLabel("createAccountLabel", ost_tr("Join Ostrel Veyra"))});
            row.accessoryImageName = std::string(kSmallArrowRightImage);
            return row;
        }
        case kFindReservationRow: {
            TableRow row =
                customRow(kLinkCell, {textLabel("findReservationLabel", ost_tr("Find a Reservation"))});
            row.accessoryImageName = std::string(kSmallArrowRightImage);
            return row;
        }
        // Rows that are neither text nor link become separators. heightForRowAtIndexPath sorts the
        // rows by the same cases, so both switches have to change together.
        default:
            return customRow(kSeparatorCell, {separatorView()});
    }
}

std::optional<TableHeaderView> OSTLoginTableViewController::viewForHeaderInSection(int /*section*/) {
    return CustomHeaderView{std::string(kSectionHeader), {UiElement(Panel{ost_systemBackgroundColor()})}};
}

double OSTLoginTableViewController::heightForHeaderInSection(int section) {
    // The larger gap sets the options for non-members apart from the sign-in form above.
    return section == 4 ? 30 : 15;
}

std::optional<double> OSTLoginTableViewController::heightForRowAtIndexPath(IndexPath path) {
    if (path.section == 0) {
        return 30;
    }
    // Sections 1 to 3, the two inputs and the button, share one height; section 0 has already
    // returned.
    if (path.section < 4) {
        return 50;
    }
    switch (path.row) {
        case 0:
        case 1:
            return 30;
        case kJoinRow:
        case kFindReservationRow:
            return kDefaultRowHeight;
        // Separator rows are one unit high. A row added to section 4 without its own case would be
        // squeezed to that height.
        default:
            return 1;
    }
}

void OSTLoginTableViewController::didSelectRowAtIndexPath(IndexPath path) {
    // The form's sections do nothing on selection; their controls report through tap and
    // textChanged instead.
    if (path.section != 4) {
        return;
    }
    if (path.row == kJoinRow) {
        openCreateAccountWebsite();
    } else if (path.row == kFindReservationRow) {
        navigateToFindReservationScreen();
    }
}

// Handles the controls inside the cells. The join and find links are whole rows and arrive through
// didSelectRowAtIndexPath.
void OSTLoginTableViewController::tap(const EventTarget& target) {
    if (target == "showHideButton") {
        showHideButtonTapped();
    } else if (target == "signInButton") {
        signInButtonTapped();
    } else if (target == "usernameTextField" || target == "passwordTextField") {
        setFocusedField(target.id);
    }
}

// Stores the text before setFocusedField reloads the table; in the opposite order the cells would
// be rebuilt from the previous text.
void OSTLoginTableViewController::textChanged(const EventTarget& target, const std::string& text) {
    if (target == "usernameTextField") {
        username_ = text;
    } else if (target == "passwordTextField") {
        password_ = text;
    } else {
        return;
    }
    setFocusedField(target.id);
}

// The common end of focus, typing and show/hide changes. The reload is what makes a changed member
// visible, so callers set their own state first.
void OSTLoginTableViewController::setFocusedField(std::string id) {
    focusedField_ = std::move(id);
    tableView().reloadData();
}

void OSTLoginTableViewController::showHideButtonTapped() {
    // Flipping the flag changes both the field's masking and the button's title at the next
    // reload. From hidden, one tap makes the password readable and the title "Hide"; the typed
    // text is untouched.
    passwordSecure_ = !passwordSecure_;
    setFocusedField("passwordTextField");
}

void OSTLoginTableViewController::signInButtonTapped() {
    validateUsernameAndPassword();
}

// Checks the username first and stops at the first failure, so a guest who left both fields empty
// sees only the alert about the VY number. The service is contacted only when both checks pass.
void OSTLoginTableViewController::validateUsernameAndPassword() {
    if (!ost_validateNotEmpty(username_)) {
        ost_presentOKAlert(*this, ost_tr("Unable To Login"), ost_tr("Please insert VY number."));
        return;
    }
    if (!ost_validateNotEmpty(password_)) {
        ost_presentOKAlert(*this, ost_tr("Unable To Login"), ost_tr("Please insert password."));
        return;
    }
    signInWithWebService(OSTWebService::shared());
}

// Supplies the sign-in sequence with the request to make and the way to report its failure. The
// request callback captures the service by reference, so the service has to stay alive until the
// callback has run.
void OSTLoginTableViewController::signInWithWebService(OSTWebService& webService) {
    OSTSignInSequence::run(
        OSTServiceCall<ViewController>(*this), webService, "vy credentials",
        [this, &webService](OSTWebService::SessionSuccess onSuccess, OSTWebService::LongFailure onFailure) {
            // Username and password are taken from the members when the sequence invokes this
            // callback, and the sequence's handlers are moved on to the service.
            webService.authenticateWithVeyraNumber(username_, password_, std::move(onSuccess),
                                                   std::move(onFailure));
        },
        [](ViewController& screen, const OSTServiceError& error, bool /*offline*/, int statusCode) {
            // With status 401 the alert speaks of the account or username; with another status,
            // such as 503, it asks the guest to try later.
            ost_presentOKAlert(
                screen, ost_tr("Unable to Login"),
                ost_signInFailureMessage(statusCode == kHTTPUnauthorized
                                             ? ost_tr("Could not validate your VY account or username")
                                             : ost_tr("Unable to authenticate. Please try again later."),
                                         error));
        });
}

// Replaces the top screen with a new sign-in screen and explains there why the reservations are
// missing. Since loading that screen clears the session, the guest has to sign in again. Without
// an app delegate nothing is created or shown.
void OSTLoginTableViewController::showAfterFailedReservationsFetch(const OSTServiceError& error) {
    auto* app = ost_appDelegate();
    if (app == nullptr) {
        return;
    }
    auto signIn = std::make_unique<OSTLoginTableViewController>();
    // The weak reference has to be taken before the move below, which empties signIn. It also
    // gives null if the screen no longer exists after the hand-over, and then no alert is
    // presented.
    auto shown = signIn->weakRef();
    app->setTopViewController(std::move(signIn));
    if (auto* screen = shown.get()) {
        // A storage failure reuses the reservations screen's own wording; other errors get the
        // general text about reservations that were not loaded.
        if (error.code == OSTServiceError::storageFailed) {
            ost_presentOKAlert(*screen, ost_tr(OSTReservationsTableViewController::storageProblemTitle),
                               ost_tr(OSTReservationsTableViewController::storageProblemMessage));
        } else {
            ost_presentOKAlert(*screen, ost_tr(reservationsNotLoadedTitle),
                               ost_tr(reservationsNotLoadedMessage));
        }
    }
}

std::unique_ptr<OSTLoginTableViewController> OSTLoginTableViewController::afterSessionEnded() {
    auto signIn = std::make_unique<OSTLoginTableViewController>();
    signIn->announcesEndedSession_ = true;
    return signIn;
}

void OSTLoginTableViewController::viewDidAppear(bool /*animated*/) {
    // Told once the screen is in the window: behind a closing menu it appears only later.
    if (std::exchange(announcesEndedSession_, false)) {
        ost_presentOKAlert(*this, ost_tr(sessionEndedTitle), ost_tr(sessionEndedMessage));
    }
}

void OSTLoginTableViewController::navigateToFindReservationScreen() {
    // Outside a navigation stack there is nothing to push onto, and selecting the row has no
    // effect.
    if (auto* stack = navigationController()) {
        stack->pushViewController(std::make_unique<OSTFindReservationTableViewController>(), true);
    }
}

void OSTLoginTableViewController::openCreateAccountWebsite() {
    auto& opener = UrlOpener::shared();
    opener.openURL(std::string(OSTAppConfiguration::veyraJoinPageAddress));
}

}  // namespace ost
