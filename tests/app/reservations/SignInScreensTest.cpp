/*
 * Drives the sign-in and find-reservation screens through UI events, from field checks to
 * refusals, service failures, lost network and success. A test chooses who answers (the sample
 * service, a scripted server or nobody), fills the fields, taps the button and waits, then
 * compares the alert, the login state and the stored reservations. Both screens open a session
 * with the same request and fetch reservations after it, so one script can serve members and
 * guests. Showing the sign-in screen ends the running session, which lets loops start each round
 * signed out.
 */
#include <gtest/gtest.h>

#include "app/reservations/ReservationsTestSupport.h"
#include "core/OSTAppStateManager.h"
#include "platform/NotificationCenter.h"
#include "reservations/OSTFindReservationTableViewController.h"
#include "reservations/OSTLoginTableViewController.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTWebService.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

class SignInScreensTest : public ReservationsScreenTest {
  protected:
    // Builds a new screen on each call, so typed text does not carry over and an open session is
    // cleared.
    void showSignIn() { show(std::make_unique<OSTLoginTableViewController>()); }

    // Reaches the screen as a user would, by selecting the link row on the sign-in screen, so that
    // the sign-in screen lies under it in the stack.
    void showFindReservation() {
        showSignIn();
        ASSERT_EQ(
            dispatch(UiEvent::selectRow("tableView", {4, OSTLoginTableViewController::kFindReservationRow})),
            UiEventResult::handled);
        drainQueues();
        ASSERT_NE(topScreen<OSTFindReservationTableViewController>(), nullptr);
    }

    // Sets the field's whole text instead of appending to it; passing "" empties the field.
    void type(const std::string& field, const std::string& text) {
        ASSERT_EQ(dispatch(UiEvent::typeText(field, text)), UiEventResult::handled) << field;
    }

    // Checking for an empty alert afterwards also catches a second alert that was waiting behind
    // the closed one.
    void closeAlertWithOK() {
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
        EXPECT_EQ(alertOnTop(), "");
    }

    // Answers the sign-in with a session and the reservations fetch with a server error.
    void scriptSignInThenFailingFetch() {
        TestHttpServer& server = useScriptedServer();
        server.on("POST", "/v1/session", TestHttpServer::Response{200, R"({"session_id":"s-1"})"});
        server.on("GET", "/v1/reservations", TestHttpServer::Response{500, R"({"error":"down"})"});
    }
};

TEST_F(SignInScreensTest, SignInScreenRendersItsControls) {
    showSignIn();
    type("usernameTextField", "200145877");
    type("passwordTextField", "secret");
    expectMatchesReservationsGolden(screenText(), "sign_in.txt");
}

TEST_F(SignInScreensTest, SignInFieldChecksComeBeforeAnyRequest) {
    struct Case {
        std::string username;
        std::string password;
        std::string alert;
    };
    // The user name is checked first: with both fields empty only the VY number is asked for. The
    // password message needs a user name to be present.
    const std::vector<Case> cases{
        {"", "", "Unable To Login / Please insert VY number."},
        {"", "harbour-lights", "Unable To Login / Please insert VY number."},
        {"200145877", "", "Unable To Login / Please insert password."},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.alert + " for '" + check.username + "'/'" + check.password + "'");
        showSignIn();
        if (!check.username.empty()) {
            type("usernameTextField", check.username);
        }
        if (!check.password.empty()) {
            type("passwordTextField", check.password);
        }
        ASSERT_EQ(dispatch(UiEvent::tap("signInButton")), UiEventResult::handled);
        // Looked at straight after the tap, with no wait for the service. A progress indicator at
        // this point would mean that a request had been started despite the missing field.
        EXPECT_FALSE(OSTProgressHUD::isDisplayed());
        EXPECT_EQ(alertOnTop(), check.alert);
        closeAlertWithOK();
        EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
        // The fields keep what was typed.
        const UiElement body = visibleScreen().body();
        // A failed check must not cost the user the half already entered: in the third case the
        // user name is still 200145877 beside an empty password.
        EXPECT_EQ(findElement(body, "usernameTextField")->as<TextField>()->text, check.username);
        EXPECT_EQ(findElement(body, "passwordTextField")->as<TextField>()->text, check.password);
    }
}

TEST_F(SignInScreensTest, RefusedCredentialsShowTheValidationMessage) {
    // A wrong password, and a user name of spaces, which passes the field check and goes to the service.
    for (const auto& [username, password] : std::vector<std::pair<std::string, std::string>>{
             {kMemberLogin, "wrong-password"}, {"   ", "harbour-lights"}}) {
        SCOPED_TRACE(username);
        // Starts from a new sign-in screen in each round, so the second pair is not mixed with the
        // first one's text.
        signInAsMember(username, password);
        EXPECT_EQ(alertOnTop(), "Unable to Login / Could not validate your VY account or username");
        EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
        EXPECT_TRUE(context().log().contains("Error: Could not authenticate using vy credentials. Details:"));
        closeAlertWithOK();
    }
}

TEST_F(SignInScreensTest, OtherSignInFailuresShowTheGeneralMessageEvenOffline) {
    // A refusal other than 401.
    useScriptedServer().on("POST", "/v1/session", TestHttpServer::Response{500, R"({"error":"down"})"});
    // The scripted answer is installed before this call because the helper taps the button and
    // waits for the outcome itself.
    signInAsMember();
    EXPECT_EQ(alertOnTop(), "Unable to Login / Unable to authenticate. Please try again later.");
    closeAlertWithOK();

    // Nothing listens: no answer, status 0.
    useUnreachableService();
    signInAsMember();
    EXPECT_EQ(alertOnTop(), "Unable to Login / Unable to authenticate. Please try again later.");
    closeAlertWithOK();

    // Offline: the request fails as not connected at once, so no progress indicator stays up
    // while the network is away.
    OSTHTTPSessionManager::sharedManager();
    reachability().setStatus(ReachabilityStatus::notReachable);
    // Taps the screen left by the previous attempt instead of opening a new one. Its fields still
    // hold the credentials, so the field checks pass and the request is really tried.
    ASSERT_EQ(dispatch(UiEvent::tap("signInButton")), UiEventResult::handled);
    waitForService();
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    // This screen reports a failure even without a network. The find-reservation screen keeps
    // quiet in the same situation.
    EXPECT_EQ(alertOnTop(), "Unable to Login / Unable to authenticate. Please try again later.");
}

TEST_F(SignInScreensTest, MemberSignInStoresTheStaysAndLeavesTheNextScreenToTheAppFlow) {
    // The observer is registered before the sign-in, since the notification is posted while
    // signInAsMember waits. A notification without a requestType would be recorded as -1 and fail
    // the comparison below.
    std::vector<int> announced;
    NotificationCenter::shared().addObserver(
        OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION,
        [&](const Notification& note) { announced.push_back(note.userInfo.value("requestType", -1)); });
    signInAsMember();
    EXPECT_EQ(alertOnTop(), "");
    EXPECT_TRUE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_TRUE(OSTAppStateManager::shared().isVeyraMember());
    // Comparing the whole list checks the count too: one announcement for the sign-in, carrying
    // request type 1.
    EXPECT_EQ(announced, std::vector<int>{1});
    EXPECT_EQ(OSTReservationDatabaseController::shared().fetchReservations().size(), 6U);
    // The sign-in screen does not navigate by itself.
    EXPECT_NE(topScreen<OSTLoginTableViewController>(), nullptr);
    // The debug line names the session record without giving its identifier away.
    auto sessionId = OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    ASSERT_TRUE(sessionId.has_value());
    EXPECT_TRUE(context().log().contains(
        "Successfully authenticated using vy credentials. Details: OSTSession { sessionId = <redacted> }"));
    EXPECT_FALSE(context().log().contains(*sessionId));
}

TEST_F(SignInScreensTest, ShowingTheSignInScreenAgainSignsTheGuestOut) {
    signInAsMember();
    ASSERT_TRUE(OSTAppStateManager::shared().isLoggedIn());
    // Nothing is tapped here: loading the screen is what ends the session, and the stored
    // reservations go with it.
    showSignIn();
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
}

TEST_F(SignInScreensTest, ShowHideRevealsThePasswordAndKeepsItsFocus) {
    showSignIn();
    type("passwordTextField", "harbour-lights");
    // Renders the screen again on each call and returns a copy of the field, so every check sees
    // the present state and holds no pointer into a discarded body.
    auto password = [&] {
        return *findElement(visibleScreen().body(), "passwordTextField")->as<TextField>();
    };
    auto showHideTitle = [&] {
        return findElement(visibleScreen().body(), "showHideButton")->as<Button>()->title;
    };
    EXPECT_TRUE(password().secure);
    EXPECT_EQ(showHideTitle(), "Show");

    // Typing in the other field comes first so that the focus expected after the tap is not merely
    // left over from entering the password.
    type("usernameTextField", "200145877");
    ASSERT_EQ(dispatch(UiEvent::tap("showHideButton")), UiEventResult::handled);
    EXPECT_FALSE(password().secure);
    EXPECT_TRUE(password().focused);
    EXPECT_EQ(showHideTitle(), "Hide");
    // The rendered screen text must carry the password in the clear now, not only the secure flag
    // be off.
    EXPECT_NE(screenText().find("textfield [passwordTextField] \"harbour-lights\""), std::string::npos);

    ASSERT_EQ(dispatch(UiEvent::tap("showHideButton")), UiEventResult::handled);
    EXPECT_TRUE(password().secure);
    EXPECT_TRUE(password().focused);
    EXPECT_EQ(showHideTitle(), "Show");
    // Two toggles bring back the hidden state without losing the text, which some text fields
    // clear when their secure mode changes.
    EXPECT_EQ(password().text, "harbour-lights");
}

TEST_F(SignInScreensTest, LinkRowsOpenTheJoinPageAndTheFindReservationScreen) {
    showSignIn();
    // Rows other than the two links do nothing.
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {4, 0})), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {1, 0})), UiEventResult::handled);
    EXPECT_TRUE(opener().openedURLs().empty());
    EXPECT_NE(topScreen<OSTLoginTableViewController>(), nullptr);

    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {4, OSTLoginTableViewController::kJoinRow})),
              UiEventResult::handled);
    // The join page opens outside the app, which leaves the sign-in screen in place for the next
    // selection.
    EXPECT_EQ(opener().openedURLs(), std::vector<std::string>{"https://veyra.ostrel.example/join"});

    ASSERT_EQ(
        dispatch(UiEvent::selectRow("tableView", {4, OSTLoginTableViewController::kFindReservationRow})),
        UiEventResult::handled);
    auto* find = topScreen<OSTFindReservationTableViewController>();
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->title(), "Find Reservation");
    // Pushed over the sign-in screen, with the text-less back button.
    UiState state = window().snapshot();
    // The screen and its navigation bar are both asserted before the stack and the bar items are
    // read through them.
    ASSERT_TRUE(state.screen && state.screen->navigationBar);
    EXPECT_EQ(state.screen->stack, (std::vector<std::string>{"OSTLoginTableViewController",
                                                             "OSTFindReservationTableViewController"}));
    ASSERT_FALSE(state.screen->navigationBar->leftItems.empty());
    EXPECT_EQ(state.screen->navigationBar->leftItems.front().id, "backButton");
}

TEST_F(SignInScreensTest, FindReservationNeedsEveryField) {
    // Opened once for all cases, unlike the sign-in checks, so the loop has to empty the fields
    // itself.
    showFindReservation();
    // One case has nothing filled in and the other three leave out one field each: the
    // confirmation number, the last name, then the first name.
    const std::vector<std::vector<std::pair<std::string, std::string>>> cases{
        {},
        {{"firstNameTextField", "Jonah"}, {"lastNameTextField", "Whitfield"}},
        {{"firstNameTextField", "Jonah"}, {"reservationConfirmationTextField", "44188520"}},
        {{"lastNameTextField", "Whitfield"}, {"reservationConfirmationTextField", "44188520"}},
    };
    for (const auto& fields : cases) {
        SCOPED_TRACE(fields.size());
        // Clears what the previous case typed. Otherwise the third case would inherit "Whitfield"
        // from the second and be complete.
        for (const char* id :
             {"firstNameTextField", "lastNameTextField", "reservationConfirmationTextField"}) {
            type(id, "");
        }
        for (const auto& [id, text] : fields) {
            type(id, text);
        }
        ASSERT_EQ(dispatch(UiEvent::tap("retrieveReservationButton")), UiEventResult::handled);
        // As on the sign-in screen, no indicator right after the tap means the check stopped the
        // request.
        EXPECT_FALSE(OSTProgressHUD::isDisplayed());
        EXPECT_EQ(alertOnTop(), "Unable To Login / You need enter name/reservation confirmation number.");
        closeAlertWithOK();
    }
}

TEST_F(SignInScreensTest, FindReservationSignsInTheGuestOrExplainsTheRefusal) {
    // The name is one that the sample service knows, but the number does not belong to it, so the
    // pair is refused as a whole.
    signInAsGuest("Jonah", "Whitfield", "12345678");
    EXPECT_EQ(alertOnTop(), "Unable to retrieve reservation / Invalid name/confirmation number combination");
    EXPECT_TRUE(context().log().contains(
        "Error: Could not authenticate using name and confirmation number. Details:"));
    closeAlertWithOK();

    // The same guest with different letter case is accepted, so matching the name does not depend
    // on capitals.
    signInAsGuest("jonah", "WHITFIELD", "44188520");
    EXPECT_EQ(alertOnTop(), "");
    EXPECT_TRUE(OSTAppStateManager::shared().isLoggedIn());
    // A guest counts as logged in without being a member; the two flags have to be checked
    // separately.
    EXPECT_FALSE(OSTAppStateManager::shared().isVeyraMember());
    auto stored = OSTReservationDatabaseController::shared().fetchReservations();
    // Only the reservation asked for is stored, compared with six for the member. The size is
    // asserted before the first element is read.
    ASSERT_EQ(stored.size(), 1U);
    EXPECT_EQ(stored[0].confirmationNumber, "44188520");
    EXPECT_TRUE(context().log().contains("Successfully authenticated using name and confirmation number."));
}

TEST_F(SignInScreensTest, FindReservationStaysSilentOffline) {
    showFindReservation();
    type("firstNameTextField", "Jonah");
    type("lastNameTextField", "Whitfield");
    type("reservationConfirmationTextField", "44188520");
    // The fields are filled before the network goes away, so what follows tests the request and
    // not the field check.
    OSTHTTPSessionManager::sharedManager();
    reachability().setStatus(ReachabilityStatus::notReachable);
    ASSERT_EQ(dispatch(UiEvent::tap("retrieveReservationButton")), UiEventResult::handled);
    // Lets the request fail while the status is still not reachable. Restoring WiFi before this
    // step could make the failure look like one that happened online.
    drainQueues();
    reachability().setStatus(ReachabilityStatus::reachableViaWiFi);
    waitForService();
    EXPECT_EQ(alertOnTop(), "");
    EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
    // The user stays on this screen with the fields still filled in, which is why the later taps
    // need no new typing.
    EXPECT_NE(topScreen<OSTFindReservationTableViewController>(), nullptr);

    // Online, failures other than a refusal are explained: no answer at all, or a status other than 401.
    useUnreachableService();
    ASSERT_EQ(dispatch(UiEvent::tap("retrieveReservationButton")), UiEventResult::handled);
    waitForService();
    EXPECT_EQ(alertOnTop(),
              "Unable to retrieve reservation / Unable to authenticate. Please try again later.");
    closeAlertWithOK();
    // The answer is a 503, so the general message is expected, not the one about an invalid name
    // and number combination.
    useScriptedServer().on("POST", "/v1/session", TestHttpServer::Response{503, R"({"error":"busy"})"});
    ASSERT_EQ(dispatch(UiEvent::tap("retrieveReservationButton")), UiEventResult::handled);
    waitForService();
    EXPECT_EQ(alertOnTop(),
              "Unable to retrieve reservation / Unable to authenticate. Please try again later.");
}

TEST_F(SignInScreensTest, AFailedFetchAfterSignInShowsAFreshSignInScreen) {
    for (bool member : {true, false}) {
        SCOPED_TRACE(member ? "member" : "guest");
        // Set up in each round so that the member and the guest attempts both get a session
        // followed by a failing fetch.
        scriptSignInThenFailingFetch();
        if (member) {
            signInAsMember();
        } else {
            signInAsGuest("Jonah", "Whitfield", "44188520");
        }
        EXPECT_FALSE(OSTProgressHUD::isDisplayed());
        EXPECT_EQ(
            alertOnTop(),
            "Unable to Load Reservations / Your reservations could not be loaded. Please sign in again.");
        closeAlertWithOK();
        // Any screen of this type would pass the null check. The empty user name shows that it is
        // a new one in the member round, where a login had been typed.
        auto* fresh = topScreen<OSTLoginTableViewController>();
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(findElement(fresh->body(), "usernameTextField")->as<TextField>()->text, "");
        // The new screen's loading cleared the session that the sign-in had opened.
        EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
        // A stack of one matters most in the guest round: the find-reservation screen, pushed over
        // the old sign-in screen, must be gone as well.
        EXPECT_EQ(window().snapshot().screen->stack, std::vector<std::string>{"OSTLoginTableViewController"});
    }
}

}  // namespace
}  // namespace ost::test
