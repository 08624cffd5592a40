#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/NavigationController.h"
#include "ui/Window.h"

namespace ost {
namespace {

using test::Journal;
using test::RecordingScreen;
using Entries = std::vector<std::string>;

class NavigationLifecycleTest : public ::testing::Test {
  protected:
    // Shows a stack with the given root and lets its first appearance finish, so that a test's
    // first take() holds only what the test itself caused. The raw pointer is taken before the
    // move, which leaves the local unique_ptr null.
    void showStack(std::unique_ptr<ViewController> root) {
        auto navigation = std::make_unique<NavigationController>(std::move(root));
        stack = navigation.get();
        window().setRootViewController(std::move(navigation));
        window().makeKeyAndVisible();
        // Must come before the take(): the root's didAppear is still queued here and would
        // otherwise turn up in the test's first expectation.
        context.drainQueues();
        journal.take();
    }
    Window& window() { return Window::shared(); }
    std::unique_ptr<RecordingScreen> screen(std::string name) {
        return std::make_unique<RecordingScreen>(std::move(name), journal);
    }

    Journal journal;  // outlives the context, whose screens write to it as they go
    test::TestContext context;
    // Borrowed: the window owns the controller. It stays null in tests that build their own stack
    // without showStack().
    NavigationController* stack = nullptr;
};

TEST_F(NavigationLifecycleTest, FirstAppearanceLoadsOnceAndDidCallsWaitForTheNextTurn) {
    auto navigation = std::make_unique<NavigationController>(screen("A"));
    window().setRootViewController(std::move(navigation));
    EXPECT_TRUE(journal.take().empty()) << "nothing appears before the window is visible";
    window().makeKeyAndVisible();
    EXPECT_EQ(journal.take(), (Entries{"A.viewDidLoad", "A.willAppear"}));
    context.drainQueues();
    EXPECT_EQ(journal.take(), (Entries{"A.didAppear"}));
}

TEST_F(NavigationLifecycleTest, PushThenBackButtonPopRunInPlatformOrderAndFreeThePoppedScreenAfterwards) {
    showStack(screen("A"));
    stack->pushViewController(screen("B"), true);
    // B loads before A is told that it is leaving. Only the arriving screen's willAppear carries
    // the animated mark; A's willDisappear has none, although the push was animated.
    EXPECT_EQ(journal.take(), (Entries{"B.viewDidLoad", "A.willDisappear", "B.willAppear(animated)"}));
    context.drainQueues();
    EXPECT_EQ(journal.take(), (Entries{"A.didDisappear", "B.didAppear"}));

    UiState state = window().snapshot();
    // Asserted, because the lines below dereference both.
    ASSERT_TRUE(state.screen && state.screen->navigationBar);
    EXPECT_EQ(state.screen->screen, "RecordingScreen");
    EXPECT_EQ(state.screen->navigationBar->title, "B");
    ASSERT_EQ(state.screen->navigationBar->leftItems.size(), 1u);
    EXPECT_EQ(state.screen->navigationBar->leftItems[0].id, "backButton");
    // The button is titled after the screen underneath, A, while the bar shows B's own title.
    EXPECT_EQ(state.screen->navigationBar->leftItems[0].title, "A");

    EXPECT_EQ(window().dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    EXPECT_EQ(journal.take(), (Entries{"B.willDisappear", "A.willAppear(animated)"}))
        << "A loads no second time, and B lives until the transition ends";
    context.drainQueues();
    // B is freed last, after both did calls, so it is still alive to receive didDisappear.
    EXPECT_EQ(journal.take(), (Entries{"B.didDisappear", "A.didAppear", "B.destroyed"}));
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(window().dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::unknownTarget)
        << "a stack of one has no back button";
}

TEST_F(NavigationLifecycleTest, PopToRootOnlyTheTopDisappearsAndEveryPoppedScreenIsFreed) {
    showStack(screen("A"));
    stack->pushViewController(screen("B"), false);
    stack->pushViewController(screen("C"), false);
    context.drainQueues();
    journal.take();
    stack->popToRootViewControllerAnimated(true);
    // B was already covered by C, so it has no appearance to end and gets no callbacks.
    EXPECT_EQ(journal.take(), (Entries{"C.willDisappear", "A.willAppear(animated)"}));
    context.drainQueues();
    auto entries = journal.take();
    // Two did calls and two destructions. The did calls are compared by position, while the
    // destructions are only looked up, which leaves the order of freeing B and C open.
    EXPECT_EQ(entries.size(), 4u);
    EXPECT_EQ((Entries{entries[0], entries[1]}), (Entries{"C.didDisappear", "A.didAppear"}));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "B.destroyed"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "C.destroyed"), entries.end());
    ASSERT_TRUE(window().snapshot().lastTransition);
    EXPECT_EQ(window().snapshot().lastTransition->kind, TransitionKind::pop);
    EXPECT_TRUE(window().snapshot().lastTransition->animated);
}

TEST_F(NavigationLifecycleTest, ScreensPushedOntoAStackOffScreenAppearOnlyWithIt) {
    auto navigation = std::make_unique<NavigationController>(screen("A"));
    // The push asks for animation, but nobody can see the stack yet. When the window shows it, B's
    // willAppear comes without the animated mark, and A, hidden below, isn't even loaded.
    navigation->pushViewController(screen("B"), true);
    EXPECT_TRUE(journal.take().empty());
    window().setRootViewController(std::move(navigation));
    window().makeKeyAndVisible();
    EXPECT_EQ(journal.take(), (Entries{"B.viewDidLoad", "B.willAppear"})) << "only the top loads";
}

class BackTextScreen : public RecordingScreen {
  public:
    using RecordingScreen::RecordingScreen;
    void viewDidLoad() override { ost_hideBackBarButtonText(); }
};

TEST_F(NavigationLifecycleTest, HiddenBackTextOnARootScreenLeavesTheBarAsItWas) {
    auto root = std::make_unique<BackTextScreen>("Root", journal);
    // Taken before root is moved away; valid for as long as the stack holds the screen.
    auto* rootScreen = root.get();
    showStack(std::move(root));
    EXPECT_FALSE(rootScreen->navigationItem().hidesBackButton);
    EXPECT_TRUE(rootScreen->navigationItem().leftBarButtonItems.empty());
    EXPECT_TRUE(window().snapshot().screen->navigationBar->leftItems.empty());
}

TEST_F(NavigationLifecycleTest, HiddenBackTextOnAPushedScreenPutsAnArrowThatPopsAnimated) {
    showStack(screen("A"));
    // Pushed without animation, so the animated flag checked at the end can only come from the pop
    // that the arrow starts.
    stack->pushViewController(std::make_unique<BackTextScreen>("B", journal), false);
    context.drainQueues();
    UiState state = window().snapshot();
    // Refers into the local snapshot, so it stays readable after the dispatch below changes the
    // window.
    const auto& left = state.screen->navigationBar->leftItems;
    ASSERT_EQ(left.size(), 1u);
    // The arrow keeps the id of the ordinary back button, so the same event reaches it; only the
    // title gives way to an image.
    EXPECT_EQ(left[0].id, "backButton");
    EXPECT_EQ(left[0].imageName, "LargeArrow-Left");
    EXPECT_TRUE(left[0].title.empty());
    EXPECT_EQ(window().dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    context.drainQueues();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(window().snapshot().lastTransition->kind, TransitionKind::pop);
    EXPECT_TRUE(window().snapshot().lastTransition->animated);
}

// Stores its wishes in the constructor and applies them to the bar each time it is about to
// appear. Doing so in viewDidLoad would not be enough: a screen uncovered by a pop doesn't load a
// second time, so the bar would keep the style of the screen just popped.
class StyledScreen : public ViewController {
  public:
    StyledScreen(bool clear, bool menu) {
        setOst_usesClearNavBar(clear);
        setOst_displaysMenuButton(menu);
    }
    void viewWillAppear(bool) override { ost_configureNavBarAppearance(); }
};

TEST_F(NavigationLifecycleTest, EachScreenSetsTheSharedBarWhenItAppears) {
    showStack(std::make_unique<StyledScreen>(false, false));
    EXPECT_EQ(stack->navigationBar().style, NavigationBarStyle::standard);
    EXPECT_TRUE(stack->navigationBar().titleTextStyled);
    stack->pushViewController(std::make_unique<StyledScreen>(true, true), false);
    EXPECT_EQ(stack->navigationBar().style, NavigationBarStyle::clear);
    EXPECT_EQ(stack->navigationBar().scrolledUnderStyle, NavigationBarStyle::standard)
        << "a clear bar turns solid once content scrolls under it";
    auto right = stack->topViewController()->navigationItem().rightBarButtonItems;
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].id, "menuButton");
    EXPECT_EQ(right[0].imageName, "Hamburger");
    stack->popViewControllerAnimated(false);
    EXPECT_EQ(stack->navigationBar().style, NavigationBarStyle::standard)
        << "the plain screen restores the bar";
}

}  // namespace
}  // namespace ost
