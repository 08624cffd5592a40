#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTProperty.h"
#include "model/OSTReservation.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTKeychainManager.h"
#include "service/OSTNotificationManager.h"
#include "service/OSTSessionManager.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/Window.h"

namespace ost::test {
namespace {

// Reads the shared session manager's own header value, not one taken from a sent request. A header
// that is not set gives nullopt, so tests can tell missing from present by the optional alone.
std::optional<std::string> header(const std::string& name) {
    return OSTHTTPSessionManager::sharedManager().valueForHTTPHeaderField(name);
}

class SessionTest : public AppTest {
  protected:
    OSTAppStateManager& state() { return OSTAppStateManager::shared(); }
    Preferences& preferences() { return context().preferences(); }
};

TEST_F(SessionTest, MemberSignInOpensTheSession) {
    useSampleService();
    ASSERT_TRUE(signInMember());

    auto session = OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->empty());
    EXPECT_EQ(header("Authorization"), session) << "the identifier exactly, nothing added";
    EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY), "veyra");
    EXPECT_TRUE(state().isLoggedIn());
    EXPECT_TRUE(state().isVeyraMember());
    // Signing in writes empty containers instead of leaving the keys out. That differs from the
    // state after clearSessionData, where the same keys hold nothing.
    EXPECT_EQ(preferences().objectForKey(OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT),
              nlohmann::json::array());
    EXPECT_EQ(preferences().objectForKey(OST_VALET_SERVICE_TICKET_NUMBER_HASHES), nlohmann::json::object());
    // The value itself is not fixed by the test; what matters is that the preference and the
    // header agree, since a later launch rebuilds the header from the preference.
    auto user = preferences().stringForKey(OST_NODE_MOCKS_USER);
    ASSERT_TRUE(user);
    EXPECT_EQ(header("User"), user);
    for (const char* name : {"welcome", "checkInCheckOut", "serviceRequests"}) {
        EXPECT_TRUE(OSTNotificationManager::shared().isNotificationsEnabledFor(name)) << name;
    }
}

// Both kinds of sign-in count as logged in; membership depends on the kind. Here the stored type
// is "confirmation", where a member's is "veyra".
TEST_F(SessionTest, ConfirmationSignInIsNoMembership) {
    useSampleService();
    ASSERT_TRUE(signInGuest());

    EXPECT_TRUE(state().isLoggedIn());
    EXPECT_FALSE(state().isVeyraMember());
    EXPECT_EQ(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY), "confirmation");
}

TEST_F(SessionTest, ClearSessionDataForgetsTheGuestAndTheirStayButNotTheDevice) {
    useSampleService();
    ASSERT_TRUE(signInMember());
    std::string vendorId = state().vendorId();
    OSTReservation current;
    current.reservationId = "R1";
    current.status = "IN_HOUSE";
    state().setCurrentReservation(current);
    OSTProperty hotel;
    hotel.tesselCode = "OSTHBR";
    state().setCurrentProperty(hotel);
    OSTReservation stored = current;
    stored.checkoutEligible = clock().now() + 3600;
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({stored});
    OSTNotificationManager::shared().resetCheckInAndCheckOutLocalNotifications();
    ASSERT_EQ(localNotifications().scheduled().size(), 1u);
    std::optional<std::string> user = header("User");

    state().clearSessionData();

    EXPECT_FALSE(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2));
    EXPECT_FALSE(OSTKeychainManager::valueForKey(OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY));
    EXPECT_FALSE(state().isLoggedIn());
    EXPECT_FALSE(state().isVeyraMember());
    EXPECT_EQ(state().vendorId(), vendorId);
    EXPECT_FALSE(header("Authorization"));
    EXPECT_EQ(header("User"), user) << "stays until the next sign-in";
    for (const char* key :
         {OST_RESERVATIONS_NO_LONGER_ELIGIBLE_FOR_CHECK_IN_PROMPT, OST_VALET_SERVICE_TICKET_NUMBER_HASHES,
          OST_NODE_MOCKS_USER, "welcome", "checkInCheckOut", "serviceRequests"}) {
        EXPECT_FALSE(preferences().objectForKey(key)) << key;
    }
    EXPECT_FALSE(OSTNotificationManager::shared().isNotificationsEnabledFor("checkInCheckOut"));
    EXPECT_TRUE(localNotifications().scheduled().empty());
    EXPECT_FALSE(state().currentReservation());
    EXPECT_FALSE(state().currentProperty());

    context().backgroundQueue().waitUntilIdle();
    EXPECT_TRUE(OSTReservationDatabaseController::shared().fetchReservations().empty());
}

// An absent session or type means the keychain item is never written, and an absent expected
// header means that none may be set.
struct HeaderRestoreCase {
    const char* name;
    std::optional<std::string> sessionId;
    std::optional<std::string> authorizationType;
    std::optional<std::string> expectedHeader;
};

void PrintTo(const HeaderRestoreCase& c, std::ostream* os) {
    *os << c.name;
}

class HeaderRestoreTest : public SessionTest, public ::testing::WithParamInterface<HeaderRestoreCase> {};

TEST_P(HeaderRestoreTest, LaunchRestoresTheHeaderOnlyWithBothItems) {
    const HeaderRestoreCase& c = GetParam();
    if (c.sessionId) {
        OSTKeychainManager::setValue(*c.sessionId, OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2);
    }
    if (c.authorizationType) {
        OSTKeychainManager::setValue(*c.authorizationType, OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY);
    }
    // Written in all cases, so a missing User header afterwards comes from the launch's decision
    // and not from a missing preference.
    preferences().setObject(OST_NODE_MOCKS_USER, "guest-77");

    // The keychain must be filled before this call, as it is the launch that reads the items.
    // Activation is left out, so no loading gets in the way.
    AppDelegate::shared().applicationDidFinishLaunching();

    EXPECT_EQ(header("Authorization"), c.expectedHeader);
    // The User header follows the same condition as Authorization: both are restored or neither
    // is.
    EXPECT_EQ(header("User"), c.expectedHeader ? std::optional<std::string>("guest-77") : std::nullopt);
}

// Only the pair gives a header. The space in "abc 123" shows that the identifier passes through
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    KeychainItems, HeaderRestoreTest,
    ::testing::Values(HeaderRestoreCase{"Both", "abc 123", "confirmation", "abc 123"},
                      HeaderRestoreCase{"SessionOnly", "abc", std::nullopt, std::nullopt},
                      HeaderRestoreCase{"TypeOnly", std::nullopt, "veyra", std::nullopt},
                      HeaderRestoreCase{"Neither", std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SessionTest, EmptyStoredSessionStillCountsAtActivation) {
    useScriptedServer().on("GET", "/v1/reservations", TestHttpServer::Response{401, "{}"});
    storeSession("");

    launch();

    // Checked without waiting after launch, while the loading screen is still up and before the
    // scripted 401 takes its effect.
    EXPECT_EQ(presentedScreenNames(), std::vector<std::string>{"OSTLoadingViewController"});
}

}  // namespace
}  // namespace ost::test
