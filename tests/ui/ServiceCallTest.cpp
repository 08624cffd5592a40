/*
 * Tests the service calls a screen makes, from request to answer, and the progress HUD that blocks
 * input meanwhile. A CallingScreen wraps its handlers with OSTServiceCall and returns them as a
 * PendingRequest; the test answers or fails that through the main queue, then drains the queues so
 * that the handler runs. The effects are read from the journal, the log and the alert in the
 * window's snapshot. The tests expect that no handler runs for a destroyed screen, that the HUD
 * stays while a call or another hold is left, and that a failure is logged under the calling
 * function's name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "UiTestSupport.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/OSTServiceCall.h"
#include "ui/Window.h"

namespace {

// The shape of the service client's failures: a code, and whether the network was gone.
struct CallError {
    int code = 0;
};

}  // namespace

// The unnamed namespace is closed before this because a template can only be specialized from a
// namespace that encloses it. Inheriting the string_view formatter's parsing lets the usual width
// and alignment options work. A code of -1004 comes out as "Error Code=-1004", the text the log
// tests look for.
template <>
struct fmt::formatter<CallError> : fmt::formatter<std::string_view> {
    auto format(const CallError& error, format_context& context) const {
        return fmt::formatter<std::string_view>::format(fmt::format("Error Code={}", error.code), context);
    }
};

namespace ost {
namespace {

using test::Journal;
using Entries = std::vector<std::string>;

// A request in flight, answered when the test says so, on the main queue like the service client's.
struct PendingRequest {
    // The two callbacks carry the call's hold on the HUD. Running either is expected to release it
    // even while this object keeps both, and so is dropping both unanswered.
    std::function<void(std::string)> success;
    std::function<void(const CallError&, bool offline, int statusCode)> failure;

    // Queues a copy of the callback, so this request may be reassigned or destroyed before the
    // queue is drained. The handler has not run yet when this returns.
    void answer(std::string text) {
        AppContext::current().mainQueue().async([success = success, text] { success(text); });
    }
    void fail(int code) {
        // The failure is always reported as online with status 500; only the code varies between
        // tests.
        AppContext::current().mainQueue().async([failure = failure, code] { failure({code}, false, 500); });
    }
};

// A screen that asks for its text through a service call and journals what it is handed.
class CallingScreen : public test::RecordingScreen {
  public:
    using RecordingScreen::RecordingScreen;

    // The call object is gone when this returns, yet the HUD is expected to stay up, so the
    // returned callbacks must carry everything the call still needs.
    PendingRequest fetchText() {
        OSTServiceCall call(*this);
        // The handler is given the screen instead of capturing this, so it holds nothing that
        // could dangle when the screen is popped before the answer.
        return {call.onSuccess([](CallingScreen& screen, const std::string& text) {
                    screen.journal_.add(screen.name_ + ".shows " + text);
                }),
                call.failureAlert("Unable to load the text", "Please try again later.")};
    }

    // The call is made from inside a callback: its lines still name this function.
    std::function<void()> fetchLater(PendingRequest& request) {
        // Keeps this and a reference to request, so both the screen and the caller's request must
        // still exist when the returned function is run.
        return [this, &request] {
            OSTServiceCall call(*this);
            request = {call.onSuccess([](CallingScreen&, const std::string&) {}),
                       call.onFailure([call](CallingScreen&, const CallError& error, bool, int) {
                           // Uses the handler's own copy of call, since the local one has ended
                           // long before a failure arrives.
                           call.log(fmt::format("Failed: {}", error));
                       })};
        };
    }

    // Two requests in a row under one HUD: the second starts from the first one's answer.
    PendingRequest signInThenFetch(PendingRequest& second) {
        OSTServiceCall call(*this);
        // second is captured by reference and filled in only when the sign-in is answered, so the
        // caller's object must live until then. If the sign-in fails, it stays empty.
        return {call.onSuccess([call, &second](CallingScreen&, const std::string&) {
                    // The following call is taken from inside the first one's handler, so its hold
                    // can begin before the first one's ends.
                    OSTServiceCall fetch = call.next();
                    second = {fetch.onSuccess([](CallingScreen& screen, const std::string& text) {
                                  screen.journal_.add(screen.name_ + ".shows " + text);
                              }),
                              fetch.failureAlert("Unable to fetch", "Please try again later.")};
                }),
                call.failureAlert("Unable to sign in", "Please try again later.")};
    }
};

class ServiceCallTest : public ::testing::Test {
  protected:
    // The plain root gives the calling screens something to be pushed onto and popped back to.
    void SetUp() override {
        auto stack =
            std::make_unique<NavigationController>(std::make_unique<test::RecordingScreen>("root", journal));
        navigation = stack.get();
        Window::shared().setRootViewController(std::move(stack));
        Window::shared().makeKeyAndVisible();
        context.drainQueues();
    }

    // Pushes a new screen, finishes its appearance and discards those entries. The stack owns the
    // screen, so the reference is valid only until it is popped.
    CallingScreen& pushCallingScreen() {
        auto screen = std::make_unique<CallingScreen>("calling", journal);
        CallingScreen& pushed = *screen;
        navigation->pushViewController(std::move(screen), false);
        context.drainQueues();
        journal.take();
        return pushed;
    }
    // An event nothing answers: refused under the HUD, else passed on and found unknown.
    bool inputAccepted() {
        return Window::shared().dispatch(UiEvent::tap("noSuchButton")) != UiEventResult::refused;
    }
    // The result points into the state member, which is why the snapshot isn't a local. Each call
    // replaces that snapshot, so a pointer from an earlier call must not be used afterwards. Null
    // means that no alert is up.
    const AlertState* alert() {
        state = Window::shared().snapshot();
        return state.alertOnTop();
    }

    Journal journal;  // outlives the context, whose screens write to it as they go
    test::TestContext context;
    NavigationController* navigation = nullptr;
    UiState state;
};

TEST_F(ServiceCallTest, AnAnswerAfterTheScreenIsGoneOnlyLetsGoOfTheHud) {
    // Success and failure go through the same steps, since neither may reach a screen that is
    // gone.
    const std::function<void(PendingRequest&)> answers[] = {
        [](PendingRequest& request) { request.answer("late text"); },
        [](PendingRequest& request) { request.fail(-1001); },
    };
    for (const auto& deliver : answers) {
        PendingRequest request = pushCallingScreen().fetchText();
        EXPECT_TRUE(OSTProgressHUD::isDisplayed());
        EXPECT_FALSE(inputAccepted()) << "the guest waits for the answer";

        navigation->popViewControllerAnimated(false);  // as the app does when the session ends
        context.drainQueues();
        Entries popped = journal.take();
        // Asserted, because the checks below would prove nothing if the callbacks, still held by
        // request, had kept the screen alive.
        ASSERT_NE(std::find(popped.begin(), popped.end(), "calling.destroyed"), popped.end());

        deliver(request);
        context.drainQueues();
        EXPECT_TRUE(journal.take().empty()) << "no handler ran for the screen that is gone";
        EXPECT_EQ(alert(), nullptr);
        EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    }
}

TEST_F(ServiceCallTest, TheHudStaysUpWhileAnyCallHoldsIt) {
    struct Case {
        const char* name;
        bool firstAnswersFirst;
    };
    // In the second case the later request is answered first. The text belongs to the answer and
    // not to the request, so both cases expect "one" before "two".
    for (const Case& c : {Case{"in order", true}, Case{"out of order", false}}) {
        CallingScreen& calling = pushCallingScreen();
        PendingRequest first = calling.fetchText();
        PendingRequest second = calling.fetchText();
        (c.firstAnswersFirst ? first : second).answer("one");
        context.drainQueues();
        EXPECT_TRUE(OSTProgressHUD::isDisplayed()) << c.name << ": the other call still runs";
        EXPECT_FALSE(inputAccepted()) << c.name;

        (c.firstAnswersFirst ? second : first).answer("two");
        context.drainQueues();
        EXPECT_FALSE(OSTProgressHUD::isDisplayed()) << c.name;
        EXPECT_EQ(journal.take(), (Entries{"calling.shows one", "calling.shows two"})) << c.name;
        EXPECT_TRUE(inputAccepted()) << c.name;
    }
}

TEST_F(ServiceCallTest, AHoldOfItsOwnOutlastsACallThatEnds) {
    // The loading screen on return to the foreground holds the HUD too; a call ending meanwhile
    // must not let the guest in.
    CallingScreen& calling = pushCallingScreen();
    // From here two holds overlap, this one and the request's. The answer releases the request's,
    // and the HUD stays until loading is dismissed.
    auto loading = OSTProgressHUD::shown();
    PendingRequest request = calling.fetchText();
    request.answer("text");
    context.drainQueues();
    EXPECT_TRUE(OSTProgressHUD::isDisplayed());
    loading->dismiss();
    loading->dismiss();  // a second dismissal is no second release
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());

    PendingRequest unanswered = calling.fetchText();
    // Assigning an empty request destroys both callbacks and, with them, the last hold.
    unanswered = {};  // the service dropped its callbacks without answering
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
}

TEST_F(ServiceCallTest, AFollowingCallKeepsTheHudUpWithoutAGap) {
    // Empty until the sign-in is answered. Declared before signIn, whose callback refers to it, so
    // that it is destroyed after it.
    PendingRequest fetch;
    PendingRequest signIn = pushCallingScreen().signInThenFetch(fetch);
    signIn.answer("session");
    context.drainQueues();
    EXPECT_TRUE(OSTProgressHUD::isDisplayed()) << "the second request is under way";
    // Asserted, because answering with an empty std::function would throw once the queue ran it.
    ASSERT_TRUE(fetch.success);

    fetch.answer("reservations");
    context.drainQueues();
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_EQ(journal.take(), (Entries{"calling.shows reservations"}));
}

TEST_F(ServiceCallTest, AFailureIsLoggedUnderTheCallersNameAndToldWithAnOKAlert) {
    PendingRequest request = pushCallingScreen().fetchText();
    request.fail(-1004);
    context.drainQueues();

    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    const AlertState* shown = alert();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title, "Unable to load the text");
    EXPECT_EQ(shown->message, "Please try again later.");
    ASSERT_EQ(shown->actions.size(), 1u);
    EXPECT_EQ(shown->actions[0].title, "OK");
    EXPECT_EQ(shown->actions[0].style, AlertActionStyle::defaultStyle);
    auto lines = context.context().log().lines();
    // Compares the function name before the line number and the text after it, but not the number,
    // so that edits further up the file don't break the test.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("fetchText [Line ") &&
               line.ends_with("Error: Unable to load the text. Details: Error Code=-1004");
    })) << (lines.empty() ? std::string("nothing logged") : lines.back());

    EXPECT_EQ(Window::shared().dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(ServiceCallTest, ACallMadeInsideACallbackLogsUnderTheEnclosingFunction) {
    PendingRequest request;
    // The trailing parentheses run the returned function, which is what fills in request. Without
    // them the failure below would have no callback to call.
    pushCallingScreen().fetchLater(request)();
    request.fail(-1009);
    context.drainQueues();
    EXPECT_TRUE(context.context().log().contains("fetchLater [Line ")) << "not the lambda's operator()";
    EXPECT_TRUE(context.context().log().contains("Failed: Error Code=-1009"));
}

}  // namespace
}  // namespace ost
