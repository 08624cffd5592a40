// The window by keyboard alone, as a guest at a desktop uses it: Tab and Shift+Tab through the
// controls of the layer in front, Return to sign in from the fields (a field whose Return is "Done",
// the valet ticket's, only puts the keyboard away) and to answer an alert's plain action, Escape to
// answer an alert, close a modal screen or the side menu. The real window and delegates, drawn
// offscreen; the sign-in goes over HTTP to a scripted server on loopback.

#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "core/OSTAppStateManager.h"
#include "guestservices/OSTValetServiceTableViewController.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "reservations/OSTFindReservationTableViewController.h"
#include "reservations/OSTLoginTableViewController.h"
#include "service/OSTServiceSettings.h"
#include "support/TestHttpServer.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/SlidingViewController.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

// Gives the title and message of the topmost alert as "title / message". An empty string means
// that no alert is up, which the tests use to check that one was dismissed.
std::string alertText(const UiState& state) {
    const AlertState* alert = state.alertOnTop();
    return alert != nullptr ? alert->title + " / " + alert->message : "";
}

// The element id of the control that has the keyboard: a text field's input is named
// "textfield:<id>", every other delegate after its element.
std::string focusedId(const WindowHarness& harness) {
    // Focus can rest on an inner item without a name, so the search climbs through the parents and
    // the nearest named one wins.
    for (QQuickItem* item = harness.focusedItem(); item != nullptr; item = item->parentItem()) {
        QString name = item->objectName();
        // The prefix is 10 characters long, so "textfield:noteTextField" becomes "noteTextField",
        // the same form as the ids of other controls.
        if (name.startsWith(QStringLiteral("textfield:"))) {
            return name.mid(10).toStdString();
        }
        if (!name.isEmpty()) {
            return name.toStdString();
        }
    }
    // Reached when nothing has the keyboard, or when neither the focused item nor its ancestors
    // have a name.
    return "";
}

// A field and a plain button that puts up an alert with the actions a test gives it.
class AlertingScreen : public ViewController {
  public:
    // Titles of the pressed actions, oldest first. The list is not cleared between alerts, so a
    // test that answers two alerts sees both answers.
    std::vector<std::string> chosen;
    // Templates for the alert's buttons: ask() reads only the title and style, so a test sets them
    // beforehand and needs no handlers.
    std::vector<AlertAction> actions;

    UiElement body() override {
        Button show{"Ask"};
        return vstack({UiElement("noteTextField", TextField{}), UiElement("askButton", show)});
    }
    void tap(const EventTarget& target) override {
        if (target == "askButton") {
            ask();
        }
    }
    // Called either through a tap on the button or directly by a test. After a direct call the
    // tests run harness.refresh(), since no input event has told the window that the screen
    // changed.
    void ask() {
        auto alert = AlertController::alertControllerWithTitle("Remove Request", "Remove this request?",
                                                               AlertControllerStyle::alert);
        for (const AlertAction& action : actions) {
            // Each action is made anew with a handler that records its title. The title is
            // captured by value because the handler runs long after the loop has ended; `this` is
            // captured too, so the screen must outlive its alert.
            alert->addAction(AlertAction::actionWithTitle(
                action.title, action.style, [this, title = action.title] { chosen.push_back(title); }));
        }
        present(std::move(alert), false);
    }
};

// A screen of the menu, and the screen the menu lies under.
class MenuScreen : public ViewController {
  public:
    UiElement body() override { return vstack({UiElement("settingsButton", Button{"Settings"})}); }
};

class ShelfScreen : public ViewController {
  public:
    UiElement body() override { return vstack({UiElement("shelfButton", Button{"Shelf"})}); }
};

// A modal sheet with a close bar button, as the stay features present theirs.
class SheetScreen : public ViewController {
  public:
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        setTitle("Sheet");
        // This is the control the Escape test meets first in the Tab order, under the name
        // "barButton:closeButton".
        ost_displayCloseButtonWithImageNamed("CloseButton");
    }
    UiElement body() override { return vstack({UiElement("sheetButton", Button{"Inside"})}); }
};

// Goes through the whole sign-in by keyboard: the fields are reached by Tab, Return sends the
// request, and the refusal comes back as an alert. The credentials are checked on the request the
// server recorded, so they are known to have left the app as typed.
TEST(WindowKeyboard, SignsInByTabTypingAndReturn) {
    WindowHarness harness(
        std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>()));
    test::TestHttpServer server;
    // A 401 keeps the guest on the sign-in screen and leads to the alert that the end of the test
    // dismisses.
    server.on("POST", "/v1/session", test::TestHttpServer::Response{401, R"({"error":"unauthorized"})"});
    // The service must point at the loopback server before Return is pressed below, as that is
    // what sends the request.
    OSTServiceSettings::shared().serviceRoot = server.root();

    harness.key(Qt::Key_Tab);
    ASSERT_EQ(focusedId(harness), "usernameTextField") << "the first control of the sign-in screen";
    harness.type(QStringLiteral("200145877"));
    harness.key(Qt::Key_Tab);
    ASSERT_EQ(focusedId(harness), "passwordTextField");
    harness.type(QStringLiteral("harbour"));
    harness.key(Qt::Key_Return);

    // The request leaves asynchronously, so the test waits for it; the assertion also guards the
    // front() call below, which needs at least one recorded request.
    ASSERT_TRUE(harness.waitFor([&] { return !server.requestsTo("POST", "/v1/session").empty(); }))
        << "Return in the password field signs in";
    auto credentials = server.requestsTo("POST", "/v1/session").front().json()["credentials"];
    EXPECT_EQ(credentials["veyra_number"], "200145877");
    EXPECT_EQ(credentials["password"], "harbour");
    // A second wait is needed because the server records the request before its answer has
    // travelled back and been turned into an alert.
    ASSERT_TRUE(harness.waitFor([&] { return harness.state().alertOnTop() != nullptr; }));
    EXPECT_EQ(alertText(harness.state()), "Unable to Login / Could not validate your VY account or username");

    harness.key(Qt::Key_Escape);
    EXPECT_EQ(alertText(harness.state()), "") << "Escape answers the alert's only action";
}

// Each form is left incomplete on purpose. Its own complaint about the missing input proves that
// Return pressed the main button, and no server is needed.
TEST(WindowKeyboard, ReturnInAnyFieldPressesTheFormsMainButton) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ViewController>()> screen;
        // Counted from a fresh window where nothing has been tabbed to yet: 1 reaches the first
        // field, and 3 the confirmation number, the last field of the reservation form.
        int tabs;  // to the field that gets Return
        const char* field;
        const char* alert;
    };
    const std::vector<Case> cases{
        {"sign-in, from the first field", [] { return std::make_unique<OSTLoginTableViewController>(); }, 1,
         "usernameTextField", "Unable To Login / Please insert password."},
        {"find a reservation, from the first field",
         [] { return std::make_unique<OSTFindReservationTableViewController>(); }, 1, "firstNameTextField",
         "Unable To Login / You need enter name/reservation confirmation number."},
        {"find a reservation, from the last field",
         [] { return std::make_unique<OSTFindReservationTableViewController>(); }, 3,
         "reservationConfirmationTextField",
         "Unable To Login / You need enter name/reservation confirmation number."},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        // A new window for each case, so focus, typed text and alerts don't carry over into the
        // next one.
        WindowHarness harness(std::make_unique<NavigationController>(check.screen()));
        for (int i = 0; i < check.tabs; ++i) {
            harness.key(Qt::Key_Tab);
        }
        ASSERT_EQ(focusedId(harness), check.field);
        // Fills just the field under test. On the sign-in form "Kim" becomes the username and the
        // password stays empty, hence "Please insert password."
        harness.type(QStringLiteral("Kim"));
        harness.key(Qt::Key_Return);
        // Read without waiting, as the alert is expected to be up by the time key() has settled
        // the window.
        EXPECT_EQ(alertText(harness.state()), check.alert);
    }
}

// The valet screen of a guest in house: Return in its ticket field (a "Done" key) puts the keyboard
// away and saves nothing; Save is what keeps the number.
TEST(WindowKeyboard, ReturnInTheValetTicketFieldSavesNothing) {
    auto owned = std::make_unique<ShelfScreen>();
    ShelfScreen& shelf = *owned;
    WindowHarness harness(std::move(owned));
    OSTReservation stay;
    stay.reservationNameId = "R-5501";
    stay.status = "IN_HOUSE";
    OSTProperty hotel;
    hotel.valetResponseTimeMinutes = 15;
    OSTAppStateManager::shared().setCurrentReservation(stay);
    OSTAppStateManager::shared().setCurrentProperty(hotel);
    auto valet = std::make_unique<OSTValetServiceTableViewController>();
    OSTValetServiceTableViewController& screen = *valet;
    shelf.present(std::make_unique<NavigationController>(std::move(valet)), false);
    harness.refresh();

    for (int tabs = 0; tabs < 4 && focusedId(harness) != "ticketNumberTextField"; ++tabs) {
        harness.key(Qt::Key_Tab);
    }
    ASSERT_EQ(focusedId(harness), "ticketNumberTextField");
    harness.type(QStringLiteral("A-0917"));
    harness.key(Qt::Key_Return);
    EXPECT_EQ(screen.ticketNumber(), std::nullopt);
    EXPECT_EQ(screen.retrieveStoredValetServiceTicketNumber(), std::nullopt);
    EXPECT_NE(focusedId(harness), "ticketNumberTextField") << "the keyboard is put away";
    EXPECT_EQ(alertText(harness.state()), "");
}

// Follows one window through three stages: Tab order on the plain screen, an alert opened and
// answered by keyboard, and an alert that appears while a field has the keyboard. The stages build
// on each other, so `chosen` grows from one to the next.
TEST(WindowKeyboard, TabStaysInTheLayerInFrontInReadingOrder) {
    auto owned = std::make_unique<AlertingScreen>();
    AlertingScreen& screen = *owned;
    screen.actions = {AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel),
                      AlertAction::actionWithTitle("Remove", AlertActionStyle::destructive)};
    WindowHarness harness(std::move(owned));

    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "noteTextField");
    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "askButton");
    // The screen has just two controls, so the third Tab must come back to the field.
    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "noteTextField") << "Tab goes round";
    harness.key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedId(harness), "askButton") << "Shift+Tab goes back";

    harness.key(Qt::Key_Space);
    ASSERT_EQ(alertText(harness.state()), "Remove Request / Remove this request?")
        << "Space presses a button";
    harness.key(Qt::Key_Escape);
    ASSERT_EQ(screen.chosen, std::vector<std::string>{"Cancel"});

    // An alert that comes up while the guest is typing takes the keyboard from the field.
    harness.key(Qt::Key_Tab);
    ASSERT_EQ(focusedId(harness), "noteTextField");
    // Raised from code rather than by a key, so the keyboard is still in the text field at the
    // moment the alert appears.
    screen.ask();
    harness.refresh();
    harness.type(QStringLiteral("ab"));
    // Looks up the field's inner input by its prefixed name, since that is the item that holds the
    // focus and the text.
    QQuickItem* note = harness.item(QStringLiteral("textfield:noteTextField"));
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->hasActiveFocus()) << "nothing under the alert keeps the keyboard";
    EXPECT_TRUE(note->property("text").toString().isEmpty()) << "nor gets what is typed";
    for (int i = 0; i < 3; ++i) {
        harness.key(Qt::Key_Tab);
    }
    EXPECT_EQ(focusedId(harness), "alertAction:Cancel")
        << "Cancel, Remove, round to Cancel: the alert's actions alone";
    // From Cancel one more Tab moves to Remove, and Return presses it. The expected list starts
    // with the "Cancel" that Escape chose in the first alert.
    harness.key(Qt::Key_Tab);
    harness.key(Qt::Key_Return);
    EXPECT_EQ(screen.chosen, (std::vector<std::string>{"Cancel", "Remove"}));
}

TEST(WindowKeyboard, AnswersAnAlertByEscapeOrByTabAndReturn) {
    struct Case {
        const char* name;
        std::vector<AlertAction> actions;
        std::vector<Qt::Key> keys;
        std::vector<std::string> chosen;  // empty: the alert stays
    };
    const auto cancel = AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel);
    const auto remove = AlertAction::actionWithTitle("Remove", AlertActionStyle::destructive);
    const auto ok = AlertAction::actionWithTitle("OK", AlertActionStyle::defaultStyle);
    const auto later = AlertAction::actionWithTitle("Later", AlertActionStyle::defaultStyle);
    const std::vector<Case> cases{
        {"Escape chooses the cancel action wherever it stands",
         {remove, cancel},
         {Qt::Key_Escape},
         {"Cancel"}},
        {"Escape chooses the only action", {ok}, {Qt::Key_Escape}, {"OK"}},
        {"Return chooses the only action", {ok}, {Qt::Key_Return}, {"OK"}},
        {"Enter chooses the only action", {ok}, {Qt::Key_Enter}, {"OK"}},
        {"Return chooses the plain action beside a cancel", {cancel, ok}, {Qt::Key_Return}, {"OK"}},
        {"Return never chooses a destructive action", {cancel, remove}, {Qt::Key_Return}, {}},
        {"Return chooses nothing of two plain actions", {ok, later}, {Qt::Key_Return}, {}},
        {"Escape leaves an alert without a cancel action open", {ok, later}, {Qt::Key_Escape}, {}},
        {"Tab to the first action, Return", {cancel, remove}, {Qt::Key_Tab, Qt::Key_Return}, {"Cancel"}},
        {"Tab twice to the second action, Return",
         {cancel, remove},
         {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return},
         {"Remove"}},
        {"Backtab to the last action, Return",
         {ok, later, cancel},
         {Qt::Key_Backtab, Qt::Key_Return},
         {"Cancel"}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        auto owned = std::make_unique<AlertingScreen>();
        AlertingScreen& screen = *owned;
        screen.actions = check.actions;
        WindowHarness harness(std::move(owned));
        screen.ask();
        harness.refresh();
        ASSERT_NE(harness.state().alertOnTop(), nullptr);
        for (Qt::Key key : check.keys) {
            harness.key(key);
        }
        EXPECT_EQ(screen.chosen, check.chosen);
        EXPECT_EQ(harness.state().alertOnTop() == nullptr, !check.chosen.empty());
    }
}

// Presents a sheet over another screen, checks that Tab reaches only the sheet, closes it with
// Escape and checks that the keyboard works on the screen below again.
TEST(WindowKeyboard, EscapeClosesTheModalScreen) {
    auto owned = std::make_unique<ShelfScreen>();
    ShelfScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    // The navigation controller supplies the bar that carries the sheet's close button. The sheet
    // is presented from code, so the window needs the refresh that follows.
    screen.present(std::make_unique<NavigationController>(std::make_unique<SheetScreen>()), false);
    harness.refresh();
    ASSERT_EQ(harness.state().presented.size(), 1U);

    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "barButton:closeButton") << "the sheet's bar comes first";
    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "sheetButton")
        << "then the sheet's own controls, never the screen under it";

    harness.key(Qt::Key_Escape);
    EXPECT_TRUE(harness.state().presented.empty()) << "Escape works as the close button";
    // With the sheet gone, the first Tab must land on the only control of the screen that was
    // under it.
    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "shelfButton");
}

// The same check for the side menu: while it is open Tab goes to the menu, and after Escape to the
// main screen.
TEST(WindowKeyboard, EscapeClosesTheSideMenu) {
    auto owned = std::make_unique<SlidingViewController>(
        std::make_unique<NavigationController>(std::make_unique<ShelfScreen>()));
    // Keeps a way to reach the container after its ownership moves to the harness, which is needed
    // to open the menu from code.
    SlidingViewController& container = *owned;
    container.setUnderRightViewController(std::make_unique<MenuScreen>());
    WindowHarness harness(std::move(owned));
    // Moving the top screen to the left uncovers the menu set under its right side.
    container.anchorTopViewToLeftAnimated(false);
    harness.refresh();
    ASSERT_TRUE(harness.state().sideMenu && harness.state().sideMenu->open);

    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "settingsButton") << "the open menu is the layer in front";
    harness.key(Qt::Key_Escape);
    // The menu stays part of the state after closing and only its `open` flag changes. The
    // assertion comes first because the next line dereferences it.
    ASSERT_TRUE(harness.state().sideMenu);
    EXPECT_FALSE(harness.state().sideMenu->open);
    harness.key(Qt::Key_Tab);
    EXPECT_EQ(focusedId(harness), "shelfButton");
}

}  // namespace
}  // namespace ost
