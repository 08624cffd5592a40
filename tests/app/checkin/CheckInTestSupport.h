#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/support/AppTest.h"
#include "checkin/OSTCheckInViewController.h"
#include "core/OSTAppStateManager.h"
#include "service/OSTServiceSettings.h"
#include "service/OSTWebService.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/GoldenText.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {

// Stands in for the stay screen that opens the check-in stack, so tests can see the guest return to it.
class CheckInHostScreen : public ViewController {
  public:
    CheckInHostScreen() { setTitle("My Stay"); }
    UiElement body() override { return vstack({label("Stay overview", "stayOverviewLabel")}); }
};

// The member's stays at the sample service: Harbourline Grand is due in with five free rooms,
// Meadowgate Inn is due in with its room 214 kept (do not move).
inline constexpr const char* kHarbourlineConfirmation = "44172810";
inline constexpr const char* kMeadowgateConfirmation = "33091540";

// The app signed in to the sample service as the demo member, its stays and hotels stored, with a
// window whose root stack shows the host screen. Tests open the check-in stack over it.
class CheckInScreenTest : public AppTest {
  protected:
    void SetUp() override {
        useSampleService();
        Window::shared().makeKeyAndVisible();
        Window::shared().setRootViewController(
            std::make_unique<NavigationController>(std::make_unique<CheckInHostScreen>()));
        ASSERT_TRUE(signInMember());
        fetchReservations();
    }

    // Makes the stored stay with that confirmation number (after `adjust`) and its hotel the current ones.
    void makeCurrentStay(const std::string& confirmationNumber,
                         const std::function<void(OSTReservation&)>& adjust = {}) {
        std::optional<OSTReservation> stay = storedStay(confirmationNumber);
        ASSERT_TRUE(stay.has_value()) << "no stored stay " << confirmationNumber;
        ASSERT_TRUE(stay->isCheckInEligible());
        if (adjust) {
            adjust(*stay);
        }
        auto properties =
            OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
                {*stay->tesselCode});
        ASSERT_EQ(properties.size(), 1U);
        OSTAppStateManager::shared().setCurrentReservation(stay);
        OSTAppStateManager::shared().setCurrentProperty(properties.begin()->second);
    }

    // Opens the check-in stack for that stay over the host screen, as the stay screen does, and waits
    // for the room suggestion.
    void openCheckIn(const std::string& confirmationNumber,
                     const std::function<void(OSTReservation&)>& adjust = {}) {
        makeCurrentStay(confirmationNumber, adjust);
        if (HasFatalFailure()) {
            return;
        }
        host().present(std::make_unique<NavigationController>(std::make_unique<OSTCheckInViewController>()),
                       true);
        waitForService();
        ASSERT_NE(checkInStack(), nullptr);
    }

    ViewController& host() {
        return *static_cast<NavigationController*>(Window::shared().rootViewController())
                    ->topViewController();
    }
    NavigationController* checkInStack() {
        return dynamic_cast<NavigationController*>(host().presentedViewController());
    }
    template <class Screen>
    Screen* top() {
        drainQueues();
        NavigationController* stack = checkInStack();
        return stack != nullptr ? dynamic_cast<Screen*>(stack->topViewController()) : nullptr;
    }
    OSTCheckInViewController& checkInScreen() {
        return *dynamic_cast<OSTCheckInViewController*>(checkInStack()->viewControllers().front());
    }

    // The visible state as text, with the resources folder written as <resources> and the service's
    // address (its port changes from run to run) as <service>.
    std::string screenText() {
        drainQueues();
        std::string text = renderUiStateText(snapshot());
        const std::pair<std::string, std::string> replacements[] = {
            {context().resourcesDirectory().string(), "<resources>"},
            {OSTServiceSettings::shared().serviceRoot, "<service>"}};
        for (const auto& [from, to] : replacements) {
            if (from.empty()) {
                continue;
            }
            for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
                text.replace(at, from.size(), to);
            }
        }
        return text;
    }
    void expectMatchesGolden(const std::string& name) {
        expectMatchesGoldenText(screenText(), "app/checkin/" + name);
    }

    std::optional<AlertState> alertOnTop() {
        UiState state = snapshot();
        if (const AlertState* alert = state.alertOnTop()) {
            return *alert;
        }
        return std::nullopt;
    }
};

}  // namespace ost::test
