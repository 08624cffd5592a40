#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/NavigationController.h"
#include "ui/SlidingViewController.h"
#include "ui/Window.h"

namespace ost {
namespace {

using test::Journal;
using test::RecordingScreen;
using Entries = std::vector<std::string>;

class MenuScreen : public RecordingScreen {
  public:
    using RecordingScreen::RecordingScreen;
    UiElement body() override { return vstack({UiElement("logoutButton", Button{.title = "Logout"})}); }
    void tap(const EventTarget& target) override { journal_.add("menu tap " + target.id); }
};

class TopScreen : public RecordingScreen {
  public:
    TopScreen(std::string name, Journal& journal) : RecordingScreen(std::move(name), journal) {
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
        delegate->setTopViewController(std::make_unique<TopScreen>("Stay", journal));
        drain();
        journal.take();
    }
    void drain() { context.context().mainQueue().drain(); }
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
    EXPECT_EQ(journal.take(), (Entries{"Menu.viewDidLoad", "Menu.willAppear(animated)"}));
    drain();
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
    drain();
    EXPECT_EQ(journal.take(), (Entries{"Menu.willDisappear", "Menu.didDisappear"}));
    EXPECT_TRUE(delegate->isMenuClosed());
    EXPECT_EQ(send(UiEvent::tap("logoutButton")), UiEventResult::handled);
    EXPECT_EQ(journal.take(), (Entries{"Stay tap logoutButton"}));
}

TEST_F(SideMenuTest, ReplacingTheTopScreenWithTheMenuOpenClosesTheMenuFirst) {
    EXPECT_EQ(send(UiEvent::openMenu()), UiEventResult::handled);
    drain();
    journal.take();
    delegate->setTopViewController(std::make_unique<TopScreen>("Settings", journal));
    EXPECT_EQ(journal.take(), (Entries{"Menu.willDisappear"})) << "nothing replaced yet";
    EXPECT_EQ(Window::shared().snapshot().screen->navigationBar->title, "Stay");
    drain();
    auto entries = journal.take();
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
    Window::shared().rootViewController()->present(std::make_unique<RecordingScreen>("Loading", journal),
                                                   false);
    EXPECT_EQ(send(UiEvent::openMenu()), UiEventResult::refused);
    EXPECT_TRUE(delegate->isMenuClosed());
}

}  // namespace
}  // namespace ost
