#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/NetworkUnavailableAlert.h"
#include "ui/Window.h"

namespace ost {
namespace {

using test::Journal;
using test::RecordingScreen;
using Entries = std::vector<std::string>;

// The root screen stands in a navigation stack, as a real start screen would, and each test
// presents on top of it.
class ModalPresentationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto root = std::make_unique<RecordingScreen>("Root", journal);
        rootScreen = root.get();
        Window::shared().setRootViewController(std::make_unique<NavigationController>(std::move(root)));
        Window::shared().makeKeyAndVisible();
        // Drains first and empties the journal second, so that the root's own appearance calls
        // don't show up in a test's entries.
        context.drainQueues();
        journal.take();
    }
    std::unique_ptr<RecordingScreen> screen(std::string name) {
        return std::make_unique<RecordingScreen>(std::move(name), journal);
    }
    std::unique_ptr<NavigationController> stackOf(std::unique_ptr<ViewController> root) {
        return std::make_unique<NavigationController>(std::move(root));
    }

    Journal journal;  // outlives the context, whose screens write to it as they go
    test::TestContext context;
    RecordingScreen* rootScreen = nullptr;
};

TEST_F(ModalPresentationTest, PresentRunsWillCallsNowAndDidCallsThenTheCompletionOnTheNextTurn) {
    // The modal is loaded before the root hears that it will disappear. The did-calls are missing
    // here because they are only queued.
    rootScreen->present(screen("Modal"), true, [&] { journal.add("completion"); });
    EXPECT_EQ(journal.take(),
              (Entries{"Modal.viewDidLoad", "Root.willDisappear", "Modal.willAppear(animated)"}));
    context.drainQueues();
    EXPECT_EQ(journal.take(), (Entries{"Root.didDisappear", "Modal.didAppear", "completion"}));
    EXPECT_EQ(rootScreen->presentedViewController()->title(), "Modal");
    ASSERT_EQ(Window::shared().snapshot().presented.size(), 1u);
    // The flag passed to present is kept in the state, where a front end can read it.
    EXPECT_TRUE(Window::shared().snapshot().presented[0].animated);

    // Called on the presenter, which closes the modal above it. With false, the entries lack the
    // "(animated)" mark.
    rootScreen->dismiss(false, [&] { journal.add("dismissed"); });
    EXPECT_EQ(journal.take(), (Entries{"Modal.willDisappear", "Root.willAppear"}));
    context.drainQueues();
    // The modal is destroyed last, so it is still alive while the completion runs.
    EXPECT_EQ(journal.take(),
              (Entries{"Modal.didDisappear", "Root.didAppear", "dismissed", "Modal.destroyed"}));
    EXPECT_EQ(rootScreen->presentedViewController(), nullptr);
}

// The button belongs to the pushed screen, but it must close the presented stack and not just pop
// back to "First".
TEST_F(ModalPresentationTest, CloseButtonInsideAPresentedStackDismissesTheWholeStack) {
    class Closable : public RecordingScreen {
      public:
        using RecordingScreen::RecordingScreen;
        // Runs for each screen in the stack, so the pushed "Second" has a close button of its own.
        void viewDidLoad() override { ost_displayCloseButtonWithImageNamed("CloseButton"); }
    };
    auto stack = stackOf(std::make_unique<Closable>("First", journal));
    auto* navigation = stack.get();
    rootScreen->present(std::move(stack), true);
    navigation->pushViewController(std::make_unique<Closable>("Second", journal), false);
    context.drainQueues();
    journal.take();
    EXPECT_EQ(Window::shared().dispatch(UiEvent::tapBarButton("closeButton")), UiEventResult::handled);
    context.drainQueues();
    auto entries = journal.take();
    // Only the first four entries have a fixed order. "Second" is the visible screen of the stack,
    // so the calls go to it and the root, not to the covered "First".
    EXPECT_EQ((Entries{entries[0], entries[1], entries[2], entries[3]}),
              (Entries{"Second.willDisappear", "Root.willAppear(animated)", "Second.didDisappear",
                       "Root.didAppear"}));
    // Searched for instead of compared by position, so the test doesn't depend on which screen is
    // destroyed first.
    EXPECT_NE(std::find(entries.begin(), entries.end(), "First.destroyed"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Second.destroyed"), entries.end());
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
}

TEST_F(ModalPresentationTest, AlertsCoverWithoutLifecycleAndChoosingAnActionClosesItBeforeTheHandler) {
    auto alert =
        AlertController::alertControllerWithTitle("Check in", "Are you sure?", AlertControllerStyle::alert);
    // Set inside the handler, since a check after dispatch couldn't tell whether the alert closed
    // before or after the handler ran.
    bool alertGoneInHandler = false;
    alert->addAction(AlertAction::actionWithTitle("No", AlertActionStyle::cancel));
    alert->addAction(AlertAction::actionWithTitle("Yes", AlertActionStyle::defaultStyle, [&] {
        alertGoneInHandler = Window::shared().presentedViewControllers().empty();
        journal.add("yes");
    }));
    rootScreen->present(std::move(alert), true);
    context.drainQueues();
    EXPECT_TRUE(journal.take().empty()) << "the screen under an alert stays on screen";
    UiState state = Window::shared().snapshot();
    const AlertState* shown = state.alertOnTop();
    ASSERT_NE(shown, nullptr);
    // Guards the indexing below; the actions keep the order in which they were added.
    ASSERT_EQ(shown->actions.size(), 2u);
    EXPECT_EQ(shown->actions[0].title, "No");
    EXPECT_EQ(shown->actions[0].style, AlertActionStyle::cancel);

    // A title that matches no action leaves the alert up, so the next event still finds it.
    EXPECT_EQ(Window::shared().dispatch(UiEvent::chooseAlertAction("Maybe")), UiEventResult::unknownTarget);
    // Position 1 is "Yes", counted from 0. The handler has run by the time dispatch returns, with
    // no draining needed.
    EXPECT_EQ(Window::shared().dispatch(UiEvent::chooseAlertActionAt(1)), UiEventResult::handled);
    EXPECT_TRUE(alertGoneInHandler);
    EXPECT_EQ(journal.take(), (Entries{"yes"}));
    EXPECT_TRUE(Window::shared().snapshot().presented.empty());
}

// Return answers the only action, or the one plain action beside cancels; never a destructive one,
// and none where two plain choices are offered.
TEST_F(ModalPresentationTest, ReturnAnswersTheOnePlainActionOfAnAlert) {
    using Style = AlertActionStyle;
    struct Case {
        const char* name;
        std::vector<Style> styles;
        int returnAction;
    };
    const std::vector<Case> cases{
        {"one button", {Style::defaultStyle}, 0},
        {"a lone cancel", {Style::cancel}, 0},
        {"cancel and a choice", {Style::cancel, Style::defaultStyle}, 1},
        {"a choice and cancel", {Style::defaultStyle, Style::cancel}, 0},
        {"two choices", {Style::defaultStyle, Style::defaultStyle}, -1},
        {"cancel and a destructive one", {Style::cancel, Style::destructive}, -1},
        {"a lone destructive one", {Style::destructive}, -1},
        {"a choice beside a destructive one", {Style::defaultStyle, Style::destructive, Style::cancel}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto alert = AlertController::alertControllerWithTitle("Update", "", AlertControllerStyle::alert);
        for (Style style : c.styles) {
            alert->addAction(AlertAction::actionWithTitle("Action", style));
        }
        rootScreen->present(std::move(alert), false);
        context.drainQueues();
        UiState state = Window::shared().snapshot();
        ASSERT_NE(state.alertOnTop(), nullptr);
        EXPECT_EQ(state.alertOnTop()->returnAction, c.returnAction);
        Window::shared().dispatch(UiEvent::chooseAlertActionAt(0));
        context.drainQueues();
    }
}

// An action is chosen by its id whatever its title reads in the guest's language, and by its title
// too; an id or title no action has chooses nothing.
TEST_F(ModalPresentationTest, AnAlertActionIsChosenByItsIdOrItsTitle) {
    struct Case {
        const char* target;
        const char* chosen;  // none: nothing chosen
    };
    for (const Case& c :
         {Case{"alert.changeTime", "change"}, Case{"alert.confirm", "confirm"}, Case{"Bestätigen", "confirm"},
          Case{"alert.Confirm", nullptr}, Case{"alert.request", nullptr}}) {
        SCOPED_TRACE(c.target);
        auto alert = AlertController::alertControllerWithTitle("Sie reisen um 11:30 ab", "",
                                                               AlertControllerStyle::alert);
        alert->addAction(AlertAction::actionWithTitle("Zeit ändern", AlertActionStyle::cancel,
                                                      "alert.changeTime", [&] { journal.add("change"); }));
        alert->addAction(AlertAction::actionWithTitle("Bestätigen", AlertActionStyle::defaultStyle,
                                                      "alert.confirm", [&] { journal.add("confirm"); }));
        rootScreen->present(std::move(alert), true);
        context.drainQueues();
        journal.take();
        UiState state = Window::shared().snapshot();
        ASSERT_NE(state.alertOnTop(), nullptr);
        ASSERT_EQ(state.alertOnTop()->actions.size(), 2u);
        EXPECT_EQ(state.alertOnTop()->actions[0].id, "alert.changeTime");
        EXPECT_EQ(state.alertOnTop()->actions[1].id, "alert.confirm");

        UiEventResult result = Window::shared().dispatch(UiEvent::chooseAlertAction(c.target));
        if (c.chosen == nullptr) {
            EXPECT_EQ(result, UiEventResult::unknownTarget);
            EXPECT_TRUE(journal.take().empty());
            ASSERT_EQ(Window::shared().dispatch(UiEvent::chooseAlertActionAt(0)), UiEventResult::handled);
        } else {
            EXPECT_EQ(result, UiEventResult::handled);
            EXPECT_EQ(journal.take(), (Entries{c.chosen}));
        }
        context.drainQueues();
        journal.take();
        EXPECT_TRUE(Window::shared().snapshot().presented.empty());
    }
}

TEST_F(ModalPresentationTest, DismissingAModalKeepsWhatOtherScreensPresentedAfterIt) {
    // The loading screen is up when the network goes: the alert belongs to the root, not to the
    // loading screen, and must survive the loading screen's own dismissal.
    auto loading = screen("Loading");
    // Needed to dismiss the screen itself later, after its ownership has moved.
    auto* loadingScreen = loading.get();
    rootScreen->present(std::move(loading), false);
    context.drainQueues();
    // Presented after the loading screen, so it lies on top of the screen that is dismissed next.
    ost_presentNetworkUnavailableAlert();
    context.drainQueues();
    journal.take();
    // Called on the presented screen, not on its presenter: it closes itself from under the alert.
    loadingScreen->dismiss(false);
    context.drainQueues();
    auto entries = journal.take();
    // Only the two will-calls are compared; the entries that follow are left open.
    EXPECT_EQ((Entries{entries[0], entries[1]}), (Entries{"Loading.willDisappear", "Root.willAppear"}));
    UiState state = Window::shared().snapshot();
    // Of the two presented, one must remain, and the next check makes sure that it is the alert.
    ASSERT_EQ(state.presented.size(), 1u);
    ASSERT_NE(state.alertOnTop(), nullptr);
    EXPECT_EQ(state.alertOnTop()->title, "Error");
}

// Two calls give two alerts stacked up, not one shared, so the guest has to confirm each.
TEST_F(ModalPresentationTest, EachLossOfTheNetworkShowsItsOwnAlert) {
    ost_presentNetworkUnavailableAlert();
    ost_presentNetworkUnavailableAlert();
    UiState state = Window::shared().snapshot();
    ASSERT_EQ(state.presented.size(), 2u);
    const AlertState* alert = state.alertOnTop();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Error");
    EXPECT_EQ(alert->message, "Network Unavailable.");
    ASSERT_EQ(alert->actions.size(), 1u);
    EXPECT_EQ(alert->actions[0].title, "OK");
    EXPECT_TRUE(state.presented[1].animated);
    // Each "OK" closes only the top alert, so the second event reaches the first alert.
    EXPECT_EQ(Window::shared().dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    EXPECT_EQ(Window::shared().dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    EXPECT_TRUE(Window::shared().presentedViewControllers().empty());
}

// Callers may put their next step in the completion without asking first whether anything was
// presented. It is queued even then and doesn't run inside dismiss.
TEST_F(ModalPresentationTest, DismissWithNothingPresentedStillCompletesOnTheNextTurn) {
    bool completed = false;
    rootScreen->dismiss(true, [&] { completed = true; });
    EXPECT_FALSE(completed);
    context.drainQueues();
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace ost
