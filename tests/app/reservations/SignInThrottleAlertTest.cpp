#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ReservationsTestSupport.h"
#include "core/OSTAppStateManager.h"
#include "reservations/OSTSignInWaitAdvice.h"

namespace ost::test {
namespace {

// After a handful of failed sign-ins the sample service makes the guest wait; the sign-in screens
// show their usual failure alert with a sentence asking the guest to wait.
class SignInThrottleAlertTest : public ReservationsScreenTest {
  protected:
    // Run between attempts, so that the next alertOnTop reads a new alert and not the one before.
    void closeAlert() {
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
    }
};

TEST_F(SignInThrottleAlertTest, TheSignInScreensAskTheGuestToWaitForTheMinutesTheServiceGives) {
    // Any wait from 1 to 60 seconds reads as 1 minute, so the text holds even if some seconds pass
    // before the last attempt.
    const std::string waitAMinute =
        " Too many sign-in attempts failed. Please wait 1 minute before trying again.";
    struct Case {
        std::string name;
        std::function<void(bool right)> signIn;
        std::string refused;
        std::string throttled;
    };
    // The lambdas capture the fixture, so the cases must stay local to the test.
    const std::vector<Case> cases{
        {"member",
         [this](bool right) {
             signInAsMember(SampleServiceProcess::memberLogin,
                            right ? SampleServiceProcess::memberPassword : "guess");
         },
         "Unable to Login / Could not validate your VY account or username",
         "Unable to Login / Unable to authenticate. Please try again later." + waitAMinute},
        {"confirmation number",
         [this](bool right) {
             signInAsGuest(SampleServiceProcess::guestFirstName, SampleServiceProcess::guestLastName,
                           right ? SampleServiceProcess::guestConfirmationNumber : "11111111");
         },
         "Unable to retrieve reservation / Invalid name/confirmation number combination",
         "Unable to retrieve reservation / Unable to authenticate. Please try again later." + waitAMinute},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.name);
        // Five wrong tries get the plain refusal and the sixth try is throttled. The second case
        // starts with five plain refusals again, so failures on one screen must not count against
        // the other.
        for (int attempt = 0; attempt < 5; ++attempt) {
            check.signIn(false);
            EXPECT_EQ(alertOnTop(), check.refused) << "attempt " << attempt;
            closeAlert();
        }
        // Now even the right credentials wait.
        check.signIn(true);
        EXPECT_EQ(alertOnTop(), check.throttled);
        // The alert alone would not prove that the right credentials were turned away.
        EXPECT_FALSE(OSTAppStateManager::shared().isLoggedIn());
        closeAlert();
    }
}

TEST_F(SignInThrottleAlertTest, EachRefusalGivesTheWaitTheServiceNamesThisTime) {
    TestHttpServer& server = useScriptedServer();
    // The service's wait grows with further failures, and shrinks as it runs out.
    for (const auto& [retryAfter, sentence] : std::vector<std::pair<std::string, std::string>>{
             {"60", "Please wait 1 minute before trying again."},
             {"240", "Please wait 4 minutes before trying again."},
             {"1900", "Please wait 32 minutes before trying again."},
             {"30", "Please wait 1 minute before trying again."},
         }) {
        SCOPED_TRACE(retryAfter);
        server.on("POST", "/v1/session",
                  TestHttpServer::Response{429,
                                           R"({"error":"too many"})",
                                           "application/json",
                                           {},
                                           false,
                                           {{"Retry-After", retryAfter}}});
        signInAsMember(SampleServiceProcess::memberLogin, "guess");
        EXPECT_EQ(alertOnTop(),
                  "Unable to Login / Unable to authenticate. Please try again later. Too many "
                  "sign-in attempts failed. " +
                      sentence);
        closeAlert();
    }
}

// Seconds are rounded up to whole minutes: 60 gives 1, 61 gives 2 and 3600 gives 60. With status
// 429 and no wait the sentence says "a few minutes", and any other status here leaves the message
// as it was, even with 60 seconds set.
TEST(SignInWaitAdviceTest, TheSentenceNamesWholeMinutesWhenTheServiceGivesThem) {
    struct Case {
        int status;
        int retryAfter;
        std::string expected;
    };
    const std::string message = "Unable to authenticate. Please try again later.";
    for (const auto& [status, retryAfter, expected] : std::vector<Case>{
             {401, 60, message},
             {500, 0, message},
             {429, 0,
              message + " Too many sign-in attempts failed. Please wait a few minutes before trying again."},
             {429, 1,
              message + " Too many sign-in attempts failed. Please wait 1 minute before trying again."},
             {429, 60,
              message + " Too many sign-in attempts failed. Please wait 1 minute before trying again."},
             {429, 61,
              message + " Too many sign-in attempts failed. Please wait 2 minutes before trying again."},
             {429, 3600,
              message + " Too many sign-in attempts failed. Please wait 60 minutes before trying again."},
         }) {
        auto error = OSTServiceError::make(OSTServiceError::badServerResponse, "refused", status);
        error.retryAfterSeconds = retryAfter;
        EXPECT_EQ(ost_signInFailureMessage(message, error), expected) << status << " " << retryAfter;
    }
}

}  // namespace
}  // namespace ost::test
