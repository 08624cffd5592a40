#include <gtest/gtest.h>

#include <filesystem>

#include "app/OSTAppSettingsTableViewController.h"
#include "app/reservations/ReservationsTestSupport.h"
#include "core/OSTAppStateManager.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

class ReservationsListTest : public ReservationsScreenTest {
  protected:
    // Drains the queues but does not wait for the service, since the list is built from
    // reservations already stored. The result is null if another kind of screen ended up on top.
    OSTReservationsTableViewController* showList() {
        show(std::make_unique<OSTReservationsTableViewController>());
        return topScreen<OSTReservationsTableViewController>();
    }

    std::string alertTitle() {
        // The snapshot is held in a local because the alert pointer refers into it.
        UiState state = window().snapshot();
        const AlertState* alert = state.alertOnTop();
        return alert == nullptr ? std::string() : alert->title;
    }

    // The line under a section's heading when it has no row ("" without a footer).
    static std::string footerText(const TableSection& section) {
        if (!section.footer) {
            return "";
        }
        const auto& footer = std::get<CustomHeaderView>(*section.footer);
        for (const auto& element : footer.content) {
            if (const auto* label = findElement(element, "emptySectionLabel")) {
                return label->as<Label>()->text;
            }
        }
        return "(a footer without its line)";
    }

    // Each section's rows as their hotel names.
    std::vector<std::vector<std::string>> hotelsBySection() {
        std::vector<std::vector<std::string>> hotels;
        const UiElement body = visibleScreen().body();
        for (const auto& section : body.as<Table>()->sections) {
            // The entry is added before the section's rows are visited, so a section without rows
            // still shows up as an empty list and section indexes stay aligned.
            auto& names = hotels.emplace_back();
            for (const auto& row : section.rows) {
                const auto& cell = std::get<CustomTableViewCell>(row.cell);
                for (const auto& element : cell.content) {
                    // A row's content is a list of elements, and those without the hotel label are
                    // passed over. A row lacking the label adds no name, so the comparison of
                    // whole lists would notice it.
                    if (const auto* name = findElement(element, "propertyNameLabel")) {
                        names.push_back(name->as<Label>()->text);
                    }
                }
            }
        }
        return hotels;
    }
};

TEST_F(ReservationsListTest, MemberStaysRenderUnderCurrentAndUpcoming) {
    signInAsMember();
    auto* list = showList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(alertTitle(), "");
    expectMatchesReservationsGolden(screenText(), "reservation_list.txt");
    // Stored order within each section; the two stays at Skyvale and at Harbourline both show their hotel.
    EXPECT_EQ(hotelsBySection(), (std::vector<std::vector<std::string>>{
                                     {"Ostrel Skyvale Residences", "Ostrel Copperline Lodge",
                                      "Ostrel Harbourline Grand", "Ostrel Meadowgate Inn"},
                                     {"Ostrel Skyvale Residences", "Ostrel Harbourline Grand"}}));
}

TEST_F(ReservationsListTest, EveryDemoBrandHasItsLogoInTheBundle) {
    signInAsMember();
    showList();
    const UiElement body = visibleScreen().body();
    // Counting guards against a vacuous pass: if rows lost their image view, no file check would
    // run. Four current and two upcoming rows make the six expected below.
    int logos = 0;
    for (const auto& section : body.as<Table>()->sections) {
        for (const auto& row : section.rows) {
            for (const auto& element : std::get<CustomTableViewCell>(row.cell).content) {
                if (const auto* logo = findElement(element, "brandImageView")) {
                    const std::string& name = logo->as<Image>()->name;
                    // The image name doubles as the file name, with ".svg" appended, so a brand
                    // name with a space in it must not reach this point unconverted.
                    ASSERT_EQ(name.find(' '), std::string::npos) << name;
                    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(OSTREL_SOURCE_RESOURCES_DIR) /
                                                        (name + ".svg")))
                        << name;
                    ++logos;
                }
            }
        }
    }
    EXPECT_EQ(logos, 6);
}

TEST_F(ReservationsListTest, ViewMyStayMakesThatStayTheTopScreen) {
    signInAsMember();
    showList();
    // The row itself takes no selection.
    EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::refused);
    EXPECT_NE(topScreen<OSTReservationsTableViewController>(), nullptr);

    // Section 0, row 1 is the second current stay, Copperline Lodge in the order checked above.
    // That is why confirmation 77204630 and hotel code OSTCPR are expected in the app state.
    ASSERT_EQ(dispatch(UiEvent::tap("viewMyStayButton", IndexPath{0, 1})), UiEventResult::handled);
    auto* stay = topScreen<OSTMyStayViewController>();
    ASSERT_NE(stay, nullptr);
    EXPECT_FALSE(stay->shouldPresentCheckIn());
    const auto& current = OSTAppStateManager::shared().currentReservation();
    // Both optionals are asserted before they are dereferenced, because an expectation alone would
    // let the test run on into an empty one.
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->confirmationNumber, "77204630");
    ASSERT_TRUE(OSTAppStateManager::shared().currentProperty().has_value());
    EXPECT_EQ(OSTAppStateManager::shared().currentProperty()->tesselCode, "OSTCPR");
    // It replaced the list rather than being pushed over it.
    EXPECT_EQ(window().snapshot().screen->stack, std::vector<std::string>{"OSTMyStayViewController"});
}

TEST_F(ReservationsListTest, MultipageReservationCannotBeOpened) {
    signInAsMember();
    showList();
    // Section 1, row 1 is the second upcoming stay. The tap itself is handled; the refusal comes
    // as an alert.
    ASSERT_EQ(dispatch(UiEvent::tap("viewMyStayButton", IndexPath{1, 1})), UiEventResult::handled);
    drainQueues();
    UiState state = window().snapshot();
    const AlertState* alert = state.alertOnTop();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Reservation Error");
    EXPECT_EQ(alert->message, "Multipage reservations are not available at this time.");
    ASSERT_EQ(alert->actions.size(), 1U);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    EXPECT_NE(topScreen<OSTReservationsTableViewController>(), nullptr);
    // The refused stay must not be left behind as the current one, or other screens would take it
    // up.
    EXPECT_FALSE(OSTAppStateManager::shared().currentReservation().has_value());
}

TEST_F(ReservationsListTest, NoReservationOffersTheReservationsLine) {
    // No sign-in precedes this, so the store is empty. The list then holds no categories at all,
    // as opposed to two empty ones.
    auto* list = showList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->categorizedReservations().has_value());
    expectMatchesReservationsGolden(screenText(), "no_reservations.txt");

    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Call now")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(opener().openedURLs(), std::vector<std::string>{"telprompt://+18005550142"});
    // Calling keeps the list on top, while declining, in the next test, leads to the settings
    // screen.
    EXPECT_NE(topScreen<OSTReservationsTableViewController>(), nullptr);
}

TEST_F(ReservationsListTest, NoReservationAlertWithoutTelephoneOrDeclined) {
    // Leaving out telprompt stands for a device that cannot call. "Call now" is still offered and
    // closes the alert, but opens nothing.
    opener().setOpenableSchemes({"https"});
    showList();
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Call now")), UiEventResult::handled);
    drainQueues();
    EXPECT_TRUE(opener().openedURLs().empty());
    EXPECT_EQ(alertTitle(), "");

    // Showing a new list raises the alert again, so the other answer can be tried in the same
    // test.
    showList();
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("No thanks")), UiEventResult::handled);
    EXPECT_NE(topScreen<OSTAppSettingsTableViewController>(), nullptr);
    EXPECT_TRUE(opener().openedURLs().empty());
}

TEST_F(ReservationsListTest, OnlyUpcomingStaysShowTheCurrentStayHeaderOverALineSayingItIsEmpty) {
    OSTReservation upcoming;
    upcoming.tesselCode = "OSTNONE";  // a hotel the store does not know
    upcoming.reservationNameId = "1";
    upcoming.confirmationNumber = "11110000";
    upcoming.checkInDateRaw = "2015-03-20";
    upcoming.checkOutDateRaw = "2015-03-22";
    upcoming.status = "RESERVED";
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({upcoming});
    showList();
    EXPECT_EQ(alertTitle(), "");
    const UiElement body = visibleScreen().body();
    const auto& sections = body.as<Table>()->sections;
    ASSERT_EQ(sections.size(), 2U);
    EXPECT_EQ(std::get<OSTLabelAndSeparatorHeaderCell>(*sections[0].header).text, "Current Stay");
    EXPECT_TRUE(sections[0].rows.empty());
    EXPECT_EQ(footerText(sections[0]), "You have no stay in progress.");
    EXPECT_EQ(std::get<OSTLabelAndSeparatorHeaderCell>(*sections[1].header).text, "Upcoming Stays");
    EXPECT_EQ(footerText(sections[1]), "");
    ASSERT_EQ(sections[1].rows.size(), 1U);
    const auto& content = std::get<CustomTableViewCell>(sections[1].rows[0].cell).content;
    auto text = [&](std::string_view id) {
        for (const auto& element : content) {
            if (const auto* found = findElement(element, id)) {
                return found->as<Label>()->text;
            }
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(text("checkInDayLabel"), "Friday");
    EXPECT_EQ(text("checkInDateLabel"), "MAR 20, 2015");
    EXPECT_EQ(text("checkOutDateLabel"), "MAR 22, 2015");
    EXPECT_EQ(text("propertyNameLabel"), "");
}

TEST_F(ReservationsListTest, AReloadOntoAnEmptyStoreClearsTheRowsBeforeTheAlert) {
    signInAsMember();
    auto* list = showList();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(hotelsBySection()[0].empty());
    ASSERT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({}));
    list->loadReservationsAndPropertiesFromDatabase();
    EXPECT_EQ(alertTitle(), "We are unable to find any upcoming reservations for this Veyra account.");
    EXPECT_FALSE(list->categorizedReservations().has_value());
    EXPECT_EQ(hotelsBySection(), (std::vector<std::vector<std::string>>{{}, {}}));
}

TEST_F(ReservationsListTest, StaysTheServiceReportsCheckedOutAreNeitherCurrentNorUpcoming) {
    auto stay = [](const char* nameId, const char* status, const char* arrival, bool checkedIn) {
        OSTReservation r;
        r.tesselCode = "OSTNONE";
        r.reservationNameId = nameId;
        r.confirmationNumber = nameId;
        r.checkInDateRaw = arrival;
        r.checkOutDateRaw = "2015-03-28";
        r.status = status;
        r.isCheckedIn = checkedIn;
        return r;
    };
    struct Case {
        const char* name;
        std::vector<OSTReservation> stored;
        std::vector<std::size_t> rowsBySection;
        bool noReservationAlert;
        std::vector<std::string> footersBySection;  // the line under an empty heading, "" for none
    };
    for (const Case& c : {
             Case{"checked out beside an upcoming one",
                  {stay("1", "CHECKED_OUT", "2015-03-20", false), stay("2", "RESERVED", "2015-03-20", false)},
                  {0, 1},
                  false,
                  {"You have no stay in progress.", ""}},
             Case{"checked out while the dates still span today",
                  {stay("1", "CHECKED_OUT", "2015-03-01", false), stay("2", "IN_HOUSE", "2015-03-01", true)},
                  {1, 0},
                  false,
                  {"", "You have no upcoming stays."}},
             Case{"nothing but checked-out stays",
                  {stay("1", "CHECKED_OUT", "2015-03-20", false)},
                  {0, 0},
                  true,
                  {"", ""}},
         }) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(c.stored));
        auto* list = showList();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(alertTitle() == "We are unable to find any upcoming reservations for this Veyra account.",
                  c.noReservationAlert);
        const UiElement body = visibleScreen().body();
        const auto& sections = body.as<Table>()->sections;
        ASSERT_EQ(sections.size(), 2U);
        EXPECT_EQ(sections[0].rows.size(), c.rowsBySection[0]);
        EXPECT_EQ(sections[1].rows.size(), c.rowsBySection[1]);
        for (std::size_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(s);
            EXPECT_EQ(footerText(sections[s]), c.footersBySection[s]);
        }
        if (c.noReservationAlert) {
            ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("No thanks")), UiEventResult::handled);
            drainQueues();
        }
    }
}

}  // namespace
}  // namespace ost::test
