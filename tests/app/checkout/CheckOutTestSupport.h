#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "core/OSTAppStateManager.h"
#include "model/OSTDateAdditions.h"
#include "service/OSTWebService.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {

// The member's stays at the sample service: due out today at Skyvale Residences (room 1702, check-out
// at 12:00 PM, a time every 30 minutes from 06:00, luggage help in 12 minutes); in house at Copperline
// Lodge (room 418, a folio of three days).
inline constexpr const char* kSkyvaleDueOutConfirmation = "22908370";
inline constexpr const char* kCopperlineInHouseConfirmation = "77204630";

// The app signed in to the sample service as the demo member, with its stays stored, its clock (and
// the service's) at 08:10 local time, and My Stay of one stay as the top screen.
class CheckOutScreenTest : public AppTest {
  protected:
    void SetUp() override {
        clock().set(local("2015-03-05T08:10:00"));
        useSampleService();
        ASSERT_TRUE(signInMember());
        // Stored before the application object exists, so that its app flow does not choose a screen.
        fetchReservations();
        AppDelegate::shared();
        Window::shared().makeKeyAndVisible();
    }

    static Date local(const std::string& text) { return *ost_fromStringToDateTimeTransformer(text + "Z"); }

    // My Stay of that stored stay as the top screen, as the reservation list opens it.
    void showMyStay(const std::string& confirmationNumber) {
        auto stay = storedStay(confirmationNumber);
        ASSERT_TRUE(stay.has_value()) << "no stored stay " << confirmationNumber;
        auto hotels =
            OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes(
                {stay->tesselCode.value_or("")});
        ASSERT_EQ(hotels.size(), 1U);
        ost_appDelegate()->setTopViewController(
            std::make_unique<OSTMyStayViewController>(*stay, hotels.begin()->second, false));
        drain();
    }

    void drain() { drainQueues(); }
    void waitForService() {
        drain();
        runUntil([] { return !OSTProgressHUD::isDisplayed(); });
        drain();
    }

    // The screen in front (none while an alert is up), as the given class.
    template <class Screen>
    Screen* front() {
        drain();
        return dynamic_cast<Screen*>(Window::shared().frontScreen());
    }

    std::optional<AlertState> alertOnTop() {
        UiState state = snapshot();
        if (const AlertState* alert = state.alertOnTop()) {
            return *alert;
        }
        return std::nullopt;
    }

    std::string screenText() {
        drain();
        return renderUiStateText(snapshot());
    }

    // Taps a control and lets what it starts finish.
    void act(const UiEvent& event) {
        ASSERT_EQ(dispatch(event), UiEventResult::handled) << event.target;
        drain();
    }
};

}  // namespace ost::test
