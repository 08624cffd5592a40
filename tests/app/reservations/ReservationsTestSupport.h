#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "reservations/OSTFindReservationTableViewController.h"
#include "reservations/OSTLoginTableViewController.h"
#include "support/GoldenText.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {

// The shared app fixture with a visible window and the application object, whose side-menu container
// shows the top screens, talking to the sample service unless a test points it elsewhere. The app is
// not activated, so no app flow reacts to a sign-in: the tests choose the screens they look at.
class ReservationsScreenTest : public AppTest {
  protected:
    static constexpr const char* kMemberLogin = SampleServiceProcess::memberLogin;
    static constexpr const char* kMemberPassword = SampleServiceProcess::memberPassword;

    ReservationsScreenTest() {
        AppDelegate::shared();
        Window::shared().makeKeyAndVisible();
    }

    void SetUp() override { useSampleService(); }

    RecordingUrlOpener& opener() { return urlOpener(); }
    Window& window() { return Window::shared(); }
    std::string screenText() { return renderUiStateText(snapshot()); }

    // The visible screen of the side-menu container, under any modal or alert.
    ViewController& visibleScreen() {
        ViewController* root = window().rootViewController();
        EXPECT_NE(root, nullptr);
        return *root->visibleViewController();
    }
    // The same, once settled, if it is of that kind.
    template <class Screen>
    Screen* topScreen() {
        drainQueues();
        return dynamic_cast<Screen*>(&visibleScreen());
    }

    void show(std::unique_ptr<ViewController> screen) {
        ost_appDelegate()->setTopViewController(std::move(screen));
        drainQueues();
    }

    // Signs in through the sign-in screen; the reservations and properties are stored afterwards.
    void signInAsMember(const std::string& login = kMemberLogin,
                        const std::string& password = kMemberPassword) {
        show(std::make_unique<OSTLoginTableViewController>());
        ASSERT_EQ(dispatch(UiEvent::typeText("usernameTextField", login)), UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::typeText("passwordTextField", password)), UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::tap("signInButton")), UiEventResult::handled);
        waitForService();
    }

    // Signs in through the find-reservation screen, pushed from the sign-in screen.
    void signInAsGuest(const std::string& firstName, const std::string& lastName,
                       const std::string& confirmation) {
        show(std::make_unique<OSTLoginTableViewController>());
        ASSERT_EQ(
            dispatch(UiEvent::selectRow("tableView", {4, OSTLoginTableViewController::kFindReservationRow})),
            UiEventResult::handled);
        drainQueues();
        ASSERT_EQ(dispatch(UiEvent::typeText("firstNameTextField", firstName)), UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::typeText("lastNameTextField", lastName)), UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::typeText("reservationConfirmationTextField", confirmation)),
                  UiEventResult::handled);
        ASSERT_EQ(dispatch(UiEvent::tap("retrieveReservationButton")), UiEventResult::handled);
        waitForService();
    }

    // The alert on top as "title / message", or "" when none is shown.
    std::string alertOnTop() {
        UiState state = snapshot();
        const AlertState* alert = state.alertOnTop();
        return alert == nullptr ? std::string() : alert->title + " / " + alert->message;
    }

    void expectMatchesReservationsGolden(const std::string& actual, const std::string& name) {
        expectMatchesGoldenText(actual, "app/reservations/" + name);
    }
};

}  // namespace ost::test
