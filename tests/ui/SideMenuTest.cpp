/*
 * Tests the side menu of the sliding container: how it opens and closes, which screen then gets
 * the taps, and what happens when the top screen is replaced. The fixture installs an app delegate
 * whose container holds a menu screen and a top screen, both writing to one journal. Events go
 * through the window's dispatch, and the delegate and the snapshot tell whether the menu is open.
 * Will calls are again expected at once and did calls after a drain. The last test does without
 * the fixture and compares a push with a replacement of the container's top screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "ui/NavigationController.h"
#include "ui/SlidingViewController.h"
#include "ui/Window.h"

namespace ost {
namespace {

using test::Journal;
using test::RecordingScreen;
using Entries = std::vector<std::string>;

// Has a button with the same id as the one in TopScreen, so a single event, a tap on logoutButton,
// shows by its journal entry which of the two screens received it.
class MenuScreen : public RecordingScreen {
  public:
    using RecordingScreen::RecordingScreen;
    UiElement body() override { return vstack({UiElement("logoutButton", Button{.title = "Logout"})}); }
    void tap(const EventTarget& target) override { journal_.add("menu tap " + target.id); }
};

class TopScreen : public RecordingScreen {
  public:
    TopScreen(std::string name, Journal& journal) : RecordingScreen(std::move(name), journal) {
        // Puts the menuButton into the bar, through which the first test opens the menu.
        setOst_displaysMenuButton(true);
    }
    UiElement body() override { return vstack({UiElement("logoutButton", Button{.title = "Not here"})}); }
    void tap(const EventTarget& target) override { journal_.add(name_ + " tap " + target.id); }
};

class SideMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        delegate = std::make_shared<test::TestAppDelegate>();
        context.context().install<AppDelegateInterface>(delegate);
        delegate->slidingViewController().setUnderRightViewController(
            std::make_unique<MenuScreen>("Menu", journal));
        Window::shared().makeKeyAndVisible();
        // Replaces the container's top screen while the window is already visible, so this is the
        // cross-dissolve that the first test finds as the last transition.
        delegate->setTopViewController(std::make_unique<TopScreen>("Stay", journal));
        context.drainQueues();
        journal.take();
    }
    UiEventResult send(const UiEvent& event) { return Window::shared().dispatch(event); }

    Journal journal;  // outlives the context, whose screens write to it as they go
    test::TestContext context;
    std::shared_ptr<test::TestAppDelegate> delegate;
};

TEST_F(SideMenuTest, TheMenuButtonOpensTheMenuWhichThenTakesTheEventsUntilItCloses) {
    UiState state = Window::shared().snapshot();
    ASSERT_TRUE(state.sideMenu);
    EXPECT_FALSE(state.sideMenu->open);
    ASSERT_EQ(state.screen->navigationBar->rightItems.size(), 1u);
    EXPECT_EQ(state.screen->navigationBar->rightItems[0].id, "menuButton");
    ASSERT_TRUE(state.lastTransition);
    EXPECT_EQ(state.lastTransition->kind, TransitionKind::crossDissolve);
    EXPECT_DOUBLE_EQ(state.lastTransition->duration, 0.3);

    EXPECT_EQ(send(UiEvent::tapBarButton("menuButton")), UiEventResult::handled);
    // The menu screen loads only now, at its first opening. The top screen gets no callbacks: it
    // loses the events to the menu but does not disappear.
    EXPECT_EQ(journal.take(), (Entries{"Menu.viewDidLoad", "Menu.willAppear(animated)"}));
    context.drainQueues();
    EXPECT_EQ(journal.take(), (Entries{"Menu.didAppear"}));
    EXPECT_FALSE(delegate->isMenuClosed());
    state = Window::shared().snapshot();
    EXPECT_TRUE(state.sideMenu->open);
    ASSERT_TRUE(state.sideMenu->menu);
    EXPECT_EQ(state.sideMenu->menu->screen, "MenuScreen");
    EXPECT_EQ(send(UiEvent::openMenu()), UiEventResult::refused) << "already open";
    EXPECT_EQ(send(UiEvent::tap("logoutButton")), UiEventResult::handled);
    EXPECT_EQ(journal.take(), (Entries{"menu tap logoutButton"}));

    EXPECT_EQ(send(UiEvent::closeMenu()), UiEventResult::handled);
    context.drainQueues();
    EXPECT_EQ(journal.take(), (Entries{"Menu.willDisappear", "Menu.didDisappear"}));
    EXPECT_TRUE(delegate->isMenuClosed());
    // The same event that reached the menu while it was open now reaches the top screen.
    EXPECT_EQ(send(UiEvent::tap("logoutButton")), UiEventResult::handled);
    EXPECT_EQ(journal.take(), (Entries{"Stay tap logoutButton"}));
}

TEST_F(SideMenuTest, ReplacingTheTopScreenWithTheMenuOpenClosesTheMenuFirst) {
    EXPECT_EQ(send(UiEvent::openMenu()), UiEventResult::handled);
    context.drainQueues();
    journal.take();
    delegate->setTopViewController(std::make_unique<TopScreen>("Settings", journal));
    // Only the menu's closing has begun when the call returns; the replacement follows during the
    // drain. Code that calls setTopViewController with the menu open can't count on the new screen
    // being in place straight afterwards.
    EXPECT_EQ(journal.take(), (Entries{"Menu.willDisappear"})) << "nothing replaced yet";
    EXPECT_EQ(Window::shared().snapshot().screen->navigationBar->title, "Stay");
    context.drainQueues();
    auto entries = journal.take();
    // Asserted, because the entries are read by index below. Four are compared by position, and
    // the fifth allows for the destruction of Stay, whose place among the remaining entries is
    // left open.
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(
        (Entries{entries[0], entries[1], entries[2], entries[3]}),
        (Entries{"Menu.didDisappear", "Stay.willDisappear", "Settings.viewDidLoad", "Settings.willAppear"}));
    EXPECT_NE(std::find(entries.begin(), entries.end(), "Stay.destroyed"), entries.end());
    UiState state = Window::shared().snapshot();
    EXPECT_EQ(state.screen->navigationBar->title, "Settings");
    EXPECT_EQ(state.screen->stack.size(), 1u) << "a new stack with the screen as its root";
    EXPECT_FALSE(state.sideMenu->open);
}

TEST_F(SideMenuTest, AModalOverTheContainerKeepsTheMenuShut) {
    // Presented from the window's root, so the modal covers the whole container and not just its
    // top screen.
    Window::shared().rootViewController()->present(std::make_unique<RecordingScreen>("Loading", journal),
                                                   false);
    EXPECT_EQ(send(UiEvent::openMenu()), UiEventResult::refused);
    EXPECT_TRUE(delegate->isMenuClosed());
}

// Every container moves screens the same way: the arriving screen loads before the leaving one
// begins to disappear. Pushing did so; replacing the container's top screen loaded it only later.
TEST(ContainerTransitionTest, PushAndReplacingTheTopScreenLoadTheArrivingScreenFirst) {
    // A case builds its own container and knows how to bring screen B into it, so the loop can
    // hold both to the same expectations. The journal is passed in because each round makes a new
    // one.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ViewController>(Journal&)> makeRoot;
        std::function<void(ViewController&, Journal&)> bringB;
    };
    const std::vector<Case> cases = {
        {"push",
         [](Journal& journal) {
             return std::make_unique<NavigationController>(std::make_unique<RecordingScreen>("A", journal));
         },
         [](ViewController& root, Journal& journal) {
             // The cast is unchecked: it relies on makeRoot of the same case having built this
             // type of container.
             static_cast<NavigationController&>(root).pushViewController(
                 std::make_unique<RecordingScreen>("B", journal), false);
         }},
        {"replace top",
         [](Journal& journal) {
             return std::make_unique<SlidingViewController>(std::make_unique<RecordingScreen>("A", journal));
         },
         [](ViewController& root, Journal& journal) {
             static_cast<SlidingViewController&>(root).setTopViewController(
                 std::make_unique<RecordingScreen>("B", journal));
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Each round gets a new journal and context, so nothing of the previous container carries
        // over. The journal comes first because screens still write to it while the context is
        // torn down.
        Journal journal;
        test::TestContext context;
        Window::shared().setRootViewController(each.makeRoot(journal));
        Window::shared().makeKeyAndVisible();
        context.drainQueues();
        journal.take();
        each.bringB(*Window::shared().rootViewController(), journal);
        // In both containers A has not begun to leave while B's viewDidLoad runs.
        EXPECT_EQ(journal.take(), (Entries{"B.viewDidLoad", "A.willDisappear", "B.willAppear"}));
        context.drainQueues();
        auto entries = journal.take();
        // More entries may follow the two did calls: a replaced A can be freed, whereas an A that
        // was pushed over stays on the stack.
        ASSERT_GE(entries.size(), 2u);
        EXPECT_EQ((Entries{entries[0], entries[1]}), (Entries{"A.didDisappear", "B.didAppear"}));
    }
}

}  // namespace
}  // namespace ost
