#include "OSTMyAccountViewController.h"

#include <fmt/format.h>

#include <memory>

#include "OSTLoginTableViewController.h"
#include "core/OSTAppStateManager.h"
#include "core/OSTTopScreens.h"
#include "model/OSTDateAdditions.h"
#include "model/OSTLocalization.h"
#include "model/OSTNumberAdditions.h"
#include "model/PlausibleCount.h"
#include "service/OSTWebService.h"
#include "ui/AppDelegateInterface.h"
#include "ui/OSTAlertAdditions.h"
#include "ui/OSTServiceCall.h"

namespace ost {

namespace {

constexpr int kHTTPUnauthorized = 401;

// Past these a number is taken for a fault and shown as absent.
constexpr int64_t kMostPoints = 999'999'999'999;
// Limits the stays as well as the nights; 366 is the length of a leap year.
constexpr int64_t kMostNightsInAYear = 366;

std::string number(const std::optional<int64_t>& value, int64_t largest) {
    auto plausible = ost_plausibleCount(value, largest);
    return plausible ? ost_displayCount(*plausible) : std::string();
}

}  // namespace

// The order of the pairs is the order of the rows. Each key needs its branch in valueForKey, which
// answers an unknown key with empty text. The titles are kept untranslated here and go through
// ost_tr when a cell is built.
OSTMyAccountViewController::OSTMyAccountViewController()
    : OSTTableViewController(
          TableStyle::grouped, {std::string(OSTImageLabelAndSeparatorHeaderCell::kName)},
          {std::string(OSTTwoLabelAndSeparatorTableViewCell::kName), kViewCurrentStayCellId}),
      myAccountFieldsConfig_{{ost_catalogued("Name"), "name"},
                             {ost_catalogued("Ostrel Veyra #"), "vyNumber"},
                             {ost_catalogued("Tier"), "tier"},
                             {ost_catalogued("Current Points"), "totalPoints"},
                             {ost_catalogued("Qualified Stays YTD"), "staysYTDCount"},
                             {ost_catalogued("Qualified Nights YTD"), "nightsYTDCount"},
                             {ost_catalogued("Last Updated"), "lastUpdated"}} {
    setTitle(ost_tr("My Account"));
    setOst_displaysMenuButton(true);
}

// The base class and the table setup come before the fetch, so the table is ready whenever the
// reply asks it to reload.
void OSTMyAccountViewController::viewDidLoad() {
    OSTTableViewController::viewDidLoad();
    configureTableView();
    fetchAndRenderVYAccount();
}

void OSTMyAccountViewController::viewWillAppear(bool /*animated*/) {
    ost_configureNavBarAppearance();
}

void OSTMyAccountViewController::configureTableView() {
    setTitle(ost_tr("My Account"));
    // The stay is opened by the button's own tap, not by selecting its row.
    tableView().setAllowsSelection(false);
}

// The outcome arrives through one of two callbacks, each handed the screen by the OSTServiceCall
// instead of capturing it. Success replaces the stored account, even with an empty one, and
// redraws; failure leaves vyAccount_ and the rows as they were.
void OSTMyAccountViewController::fetchAndRenderVYAccount() {
    OSTServiceCall call(*this);
    OSTWebService::shared().fetchVYAccountAndOnSuccess(
        call.onSuccess([](OSTMyAccountViewController& screen, std::optional<OSTVYAccount> account) {
            screen.vyAccount_ = std::move(account);
            screen.tableView().reloadData();
        }),
        call.onFailure(
            [call](OSTMyAccountViewController& screen, const OSTServiceError& error, bool offline) {
                // Logged ahead of the branches, so a refused session and a lost network leave a
                // trace too.
                call.log(fmt::format("{}", error));
                // Only a refused session signs the guest out; any other failure keeps it.
                if (error.statusCode == kHTTPUnauthorized) {
                    if (auto* appDelegate = ost_appDelegate()) {
                        appDelegate->setTopViewController(std::make_unique<OSTLoginTableViewController>());
                    }
                    // A 401 ends here, which keeps the general alert from following the move to
                    // the sign-in screen.
                    return;
                }
                if (!offline) {  // the service client announces the lost network itself
                    ost_presentOKAlert(screen, ost_tr("Oops!"),
                                       ost_tr("We're sorry, something is wrong. Please try again later."));
                }
            }));
}

// Seven fields make 7 rows, or 8 with the button while the app state's reservation is current. The
// state is read on each call and not kept, so a reload picks up a stay that has begun or ended.
int OSTMyAccountViewController::numberOfRowsInSection(int section) {
    if (section != 0) {
        return 0;
    }
    const auto& current = OSTAppStateManager::shared().currentReservation();
    int rows = static_cast<int>(myAccountFieldsConfig_.size());
    return current && current->isCurrent() ? rows + 1 : rows;
}

// A missing account, a missing field and an unknown key all end as empty text, so the caller needs
// no checks. Texts pass through unchanged, while the figures go through number() with their
// limits.
std::string OSTMyAccountViewController::valueForKey(const std::string& key) const {
    if (!vyAccount_) {
        return {};
    }
    const OSTVYAccount& account = *vyAccount_;
    if (key == "name") {
        return account.name.value_or("");
    }
    if (key == "vyNumber") {
        return account.vyNumber.value_or("");
    }
    if (key == "tier") {
        return account.tier.value_or("");
    }
    if (key == "totalPoints") {
        return number(account.totalPoints, kMostPoints);
    }
    if (key == "staysYTDCount") {
        return number(account.staysYTDCount, kMostNightsInAYear);
    }
    if (key == "nightsYTDCount") {
        return number(account.nightsYTDCount, kMostNightsInAYear);
    }
    if (key == "lastUpdated") {
        return account.lastUpdated ? ost_dayOfWeekMonthDayYearString(*account.lastUpdated) : std::string();
    }
    return {};
}

// Rows 0 to 6 pair a translated title with its value. Row 7 equals the size of the list, fails the
// test and falls through to the button.
TableRow OSTMyAccountViewController::cellForRowAtIndexPath(IndexPath path) {
    auto index = static_cast<std::size_t>(path.row);
    if (index < myAccountFieldsConfig_.size()) {
        const auto& [title, key] = myAccountFieldsConfig_[index];
        OSTTwoLabelAndSeparatorTableViewCell cell;
        cell.configureWithLeftText(ost_tr(title), valueForKey(key), false);
        return cell;
    }
    Button button{ost_tr("View Current Stay")};
    button.style = ButtonStyle::blueFontAndWhiteBackground;
    return CustomTableViewCell{kViewCurrentStayCellId,
                               {UiElement(kViewCurrentStayButtonId, button, ost_framedWhiteDecoration())}};
}

std::optional<TableHeaderView> OSTMyAccountViewController::viewForHeaderInSection(int /*section*/) {
    OSTImageLabelAndSeparatorHeaderCell header;
    header.configureWithText(ost_tr("Veyra Summary"), "VYSummaryIcon");
    return header;
}

double OSTMyAccountViewController::heightForHeaderInSection(int /*section*/) {
    return kHeaderHeight;
}

// Applies the same test as cellForRowAtIndexPath, so the fixed height goes to the button row
// alone: 15 above and 44 for the button leave 15 of the 74 points below it.
std::optional<double> OSTMyAccountViewController::heightForRowAtIndexPath(IndexPath path) {
    // The button sits 15 points below the row's top and is 44 high.
    return static_cast<std::size_t>(path.row) < myAccountFieldsConfig_.size() ? std::nullopt
                                                                              : std::optional<double>(74);
}

void OSTMyAccountViewController::tap(const EventTarget& target) {
    if (target == kViewCurrentStayButtonId) {
        viewCurrentStayTapped();
    }
}

// Either lookup can give null, and the tap then does nothing; the stay screen is built only once
// both are there.
void OSTMyAccountViewController::viewCurrentStayTapped() {
    auto* app = ost_appDelegate();
    auto* screens = ost_topScreens();
    if (app != nullptr && screens != nullptr) {
        app->setTopViewController(screens->myStayForCurrentReservationAndProperty());
    }
}

}  // namespace ost
