#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/support/AppTest.h"
#include "core/OSTAppStateManager.h"
#include "model/RecordMapping.h"
#include "platform/UrlOpener.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/GoldenText.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost::test {

// The stays and hotels of tests/fixtures/app/stay, in the service's JSON:
//   stays.json         [0] due in at the hotel, not checked in, no room yet;
//                      [1] in house at the hotel, checked in to room 1412.
//   hotel_all_on.json  Ostrel Quayside: every service on, telephone, text and e-mail channels.
//   hotel_all_off.json Ostrel Fernbrook Inn: every service off, no text or e-mail channel.
inline nlohmann::json readStayFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(OSTREL_TEST_FIXTURES_DIR) / "app" / "stay" / name);
    return nlohmann::json::parse(in);
}

// A saved export's text; a calendar file's folded lines are joined again, so that a search does not
// depend on where they were folded.
inline std::string unfoldedContentsOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string unfolded;
    for (char c; in.get(c);) {
        unfolded += c;
        if (unfolded.size() >= 3 && unfolded.compare(unfolded.size() - 3, 3, "\r\n ") == 0) {
            unfolded.resize(unfolded.size() - 3);
        }
    }
    return unfolded;
}

enum class Stay { dueIn = 0, inHouse = 1 };

// The operating system as the stay screens see it: either it can open every address or none, and
// every address the app asks it to open is kept, opened or not, so a missing "can open" check shows.
class StayUrlOpener final : public UrlOpener {
  public:
    bool canOpenURL(const std::string& /*url*/) const override { return canOpen; }
    bool openURL(const std::string& url) override {
        asked.push_back(url);
        return canOpen && opens;
    }

    bool canOpen = true;
    bool opens = true;  // false: it says it can, then finds nothing that opens the address
    std::vector<std::string> asked;
};

// The shared app fixture with a visible window and the application object, whose side-menu
// container shows the top screens. Stays and hotels go through the service's JSON mapping into the
// store and are read back from it, as the screens get them in the app. Service calls of the screens
// that the stay screens open fail at once (nothing listens where they go).
class StayScreenTest : public AppTest {
  protected:
    StayScreenTest() : opener_(std::make_shared<StayUrlOpener>()) {
        context().install<UrlOpener>(opener_);
        AppDelegate::shared();
        Window::shared().makeKeyAndVisible();
    }

    StayUrlOpener& opener() { return *opener_; }
    Window& window() { return Window::shared(); }
    std::string screenText() { return renderUiStateText(snapshot()); }

    void show(std::unique_ptr<ViewController> screen) {
        ost_appDelegate()->setTopViewController(std::move(screen));
        drainQueues();
    }

    // Lets the service calls of a screen that was opened answer and take their progress HUD down.
    void finishServiceCalls() {
        runUntil([] { return !OSTProgressHUD::isDisplayed(); });
        drainQueues();
    }

    // Stores the fixture's stays and hotel and reads back the stay.
    OSTReservation storedStay(Stay stay, const std::string& hotelFixture = "hotel_all_on.json") {
        auto reservations = recordsFromJson<OSTReservation>(readStayFixture("stays.json"));
        auto hotel = recordFromJson<OSTProperty>(readStayFixture(hotelFixture));
        EXPECT_TRUE(reservations && hotel) << "fixtures do not map";
        if (!reservations || !hotel) {
            return {};
        }
        for (auto& reservation : *reservations) {
            reservation.tesselCode = hotel->tesselCode;
        }
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(*reservations);
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties({*hotel});
        auto stored = OSTReservationDatabaseController::shared().fetchReservations();
        EXPECT_EQ(stored.size(), reservations->size());
        return stored.size() == reservations->size() ? stored[static_cast<std::size_t>(stay)]
                                                     : OSTReservation{};
    }

    // The stored hotel of a stay.
    OSTProperty storedHotel(const OSTReservation& reservation) {
        auto code = reservation.tesselCode.value_or("");
        auto hotels =
            OSTPropertyDatabaseController::shared().fetchMappedTesselCodesToPropertiesForTesselCodes({code});
        EXPECT_TRUE(hotels.contains(code)) << "no stored hotel " << code;
        return hotels[code];
    }

    // The alert or action sheet on top, if any.
    std::optional<AlertState> alertOnTop() {
        UiState state = snapshot();
        const AlertState* alert = state.alertOnTop();
        return alert != nullptr ? std::optional<AlertState>(*alert) : std::nullopt;
    }

    void expectMatchesStayGolden(const std::string& name) {
        expectMatchesGoldenText(screenText(), "app/stay/" + name);
    }

  private:
    std::shared_ptr<StayUrlOpener> opener_;
};

}  // namespace ost::test
