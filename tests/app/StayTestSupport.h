#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/OSTAppStateManager.h"
#include "model/RecordMapping.h"
#include "platform/UrlOpener.h"
#include "service/OSTServiceSettings.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "support/TestContext.h"
#include "ui/OSTProgressHUD.h"
#include "ui/UiStateText.h"
#include "ui/UiTestSupport.h"
#include "ui/Window.h"

namespace ost::test {

// The stays and hotels of tests/fixtures/app/stay, in the service's JSON:
//   stays.json        [0] due in at Ostrel Quayside, not checked in, no room yet;
//                     [1] in house at Ostrel Quayside, checked in to room 1412.
//   hotel_all_on.json Ostrel Quayside: every service on, telephone, text and e-mail channels.
//   hotel_all_off.json Ostrel Fernbrook Inn: every service off, no text or e-mail channel.
inline std::filesystem::path stayFixture(const std::string& name) {
    return std::filesystem::path(OSTREL_TEST_FIXTURES_DIR) / "app" / "stay" / name;
}

inline nlohmann::json readStayFixture(const std::string& name) {
    std::ifstream in(stayFixture(name));
    return nlohmann::json::parse(in);
}

enum class Stay { dueIn = 0, inHouse = 1 };

// The operating system as the stay screens see it: either it can open every address or none, and
// every address the app asks it to open is kept, opened or not, so a missing "can open" check shows.
class StayUrlOpener final : public UrlOpener {
  public:
    bool canOpenURL(const std::string& /*url*/) const override { return canOpen; }
    bool openURL(const std::string& url) override {
        asked.push_back(url);
        return canOpen;
    }

    bool canOpen = true;
    std::vector<std::string> asked;
};

// A fresh app context with a visible window, an application object that shows top screens in the
// side-menu container, and a recording URL opener. Stays and hotels go through the service's JSON
// mapping into the store and are read back from it, as the screens get them in the app.
class StayScreenTest : public ::testing::Test {
  protected:
    StayScreenTest() : opener_(std::make_shared<StayUrlOpener>()) {
        context().install<UrlOpener>(opener_);
        context().install<AppDelegateInterface>(std::make_shared<TestAppDelegate>());
        // The stay screens call no service; the screens they open may. Nothing listens on the discard
        // port, so such calls fail at once instead of reaching a service another test started.
        OSTServiceSettings::shared().serviceRoot = "http://127.0.0.1:9";
        Window::shared().makeKeyAndVisible();
    }

    AppContext& context() { return testContext_.context(); }
    StayUrlOpener& opener() { return *opener_; }
    Window& window() { return Window::shared(); }
    AppDelegateInterface& app() { return *ost_appDelegate(); }

    UiEventResult dispatch(const UiEvent& event) { return window().dispatch(event); }
    UiState snapshot() { return window().snapshot(); }
    std::string screenText() { return renderUiStateText(window().snapshot()); }

    // Finishes transitions: "did" lifecycle calls and completions run on the next main-queue turn.
    void settle() { context().mainQueue().drain(); }

    // Lets the service calls of a screen that was opened fail and take their progress HUD down.
    void settleServiceCalls() {
        settle();
        ASSERT_TRUE(context().mainQueue().runUntil([] { return !OSTProgressHUD::isDisplayed(); },
                                                   std::chrono::seconds(10)))
            << "a service call did not finish";
        settle();
    }

    void show(std::unique_ptr<ViewController> screen) {
        app().setTopViewController(std::move(screen));
        settle();
    }

    // Stores the fixture's stays and hotels and reads back the stay and its hotel.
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
        return stored.at(static_cast<std::size_t>(stay));
    }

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

  private:
    TestContext testContext_;
    std::shared_ptr<StayUrlOpener> opener_;
};

// Compares a rendering with a golden file in tests/fixtures/app/stay; on a mismatch writes the
// rendering beside it as *.actual and fails with the diff.
inline void expectMatchesStayGolden(const std::string& actual, const std::string& name) {
    namespace fs = std::filesystem;
    fs::path golden = stayFixture(name);
    std::ifstream in(golden);
    std::stringstream expected;
    expected << in.rdbuf();
    fs::path actualPath = golden;
    actualPath += ".actual";
    if (in && expected.str() == actual) {
        fs::remove(actualPath);
        return;
    }
    std::ofstream(actualPath) << actual;
    std::string diff;
    std::string command = "diff -u '" + golden.string() + "' '" + actualPath.string() + "' 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            diff += buffer;
        }
        ::pclose(pipe);
    }
    ADD_FAILURE() << "rendering differs from " << golden << "; actual written to " << actualPath << "\n"
                  << diff;
}

}  // namespace ost::test
