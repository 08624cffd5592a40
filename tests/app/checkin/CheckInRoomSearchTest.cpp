/*
 * Walks through choosing another room: from the check-in screen to the search, its results, one
 * room, its description and the confirmed check-in. The fixture opens the search and keeps a
 * pointer to that screen, through which its helpers read the chosen criteria and the lit
 * indicators. The criteria keep the order of choosing while the indicators follow the table rows,
 * so the tests compare both. A search with no match shows an alert and stays on the search screen
 * with the selection intact.
 */
#include <gtest/gtest.h>

#include "app/checkin/CheckInTestSupport.h"
#include "checkin/OSTCheckInConfirmationViewController.h"
#include "checkin/OSTCheckInRoomResultsViewController.h"
#include "checkin/OSTCheckInRoomSearchTableViewController.h"
#include "checkin/OSTCheckInRoomSearchViewController.h"
#include "checkin/OSTRoomDescriptionViewController.h"
#include "checkin/OSTRoomSelectionViewController.h"

namespace ost::test {
namespace {

// The Harbourline attributes that some available room has, in display order.
enum AttributeRow { harbourView, highFloor, kingBed, twoQueens, quietSide, accessible, nearElevator };

class CheckInRoomSearchTest : public CheckInScreenTest {
  protected:
    // GoogleTest's fatal assertions need a function returning void, so the screen is handed over
    // through the member. A fatal failure here ends this helper, not the calling test.
    void openSearch() {
        openCheckIn(kHarbourlineConfirmation);
        ASSERT_EQ(dispatch(UiEvent::tap("viewOtherRoomsButton")), UiEventResult::handled);
        search_ = top<OSTCheckInRoomSearchViewController>();
        ASSERT_NE(search_, nullptr);
    }
    // Works as a switch: selecting a row that is already chosen takes it out again. The enumerator
    // is the row index, so kingBed taps row 2.
    void select(AttributeRow row) {
        ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, row})), UiEventResult::handled);
    }
    // Lists the names in the order of choosing, not in table order. Each chosen attribute must
    // have a name.
    std::vector<std::string> criteriaNames() {
        std::vector<std::string> names;
        for (const auto& attribute : search_->searchTable()->selectedSearchCriteria()) {
            names.push_back(*attribute.name);
        }
        return names;
    }
    // Gives one flag per table row from top to bottom. std::get throws if a row holds another kind
    // of cell.
    std::vector<bool> litIndicators() {
        std::vector<bool> lit;
        for (const auto& row : search_->searchTable()->tableView().sections().at(0).rows) {
            lit.push_back(
                std::get<OSTSelectableLabelAndSeparatorTableViewCell>(row.cell).indicatorHighlighted);
        }
        return lit;
    }
    // The alert is read only after the queues have run. The last check compares addresses, so it
    // also shows that no results screen was pushed and that the search was not rebuilt.
    void expectNoRoomsAlertThenClose() {
        drainQueues();
        auto alert = alertOnTop();
        ASSERT_TRUE(alert.has_value());
        EXPECT_EQ(alert->title, "We're sorry, there are no rooms which fit your selected criteria.");
        EXPECT_EQ(alert->message, "Please change your selections and try again.");
        ASSERT_EQ(alert->actions.size(), 1U);
        EXPECT_EQ(alert->actions[0].title, "OK");
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
        drainQueues();
        EXPECT_FALSE(alertOnTop().has_value());
        EXPECT_EQ(top<OSTCheckInRoomSearchViewController>(), search_);
    }

    // Not owned: the navigation stack holds the screen, so the pointer is valid only while the
    // search is on that stack. Null until openSearch() has run.
    OSTCheckInRoomSearchViewController* search_ = nullptr;
};

TEST_F(CheckInRoomSearchTest, SearchedRoomIsConfirmedAndCheckedIn) {
    openSearch();
    select(kingBed);
    select(harbourView);
    expectMatchesGolden("room_search.txt");

    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    auto* results = top<OSTCheckInRoomResultsViewController>();
    ASSERT_NE(results, nullptr);
    expectMatchesGolden("room_results.txt");

    // Row 1 is the second result, and the room number checked below shows that the tap led to that
    // room and not to the first one.
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::handled);
    auto* selection = top<OSTRoomSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->room().roomNumber, "1501");
    expectMatchesGolden("room_selection.txt");

    ASSERT_EQ(dispatch(UiEvent::tap("confirmRoomButton")), UiEventResult::handled);
    drainQueues();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "You have selected a Harbour Suite room. Room #1501");
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Yes")), UiEventResult::handled);
    // The room key is pushed only after the service has answered, so the top screen must not be
    // read earlier.
    waitForService();

    ASSERT_NE(top<OSTCheckInConfirmationViewController>(), nullptr);
    expectMatchesGolden("room_key.txt");
}

TEST_F(CheckInRoomSearchTest, CriteriaKeepTheOrderTheyWereChosenIn) {
    openSearch();
    select(quietSide);
    select(highFloor);
    EXPECT_EQ(criteriaNames(), (std::vector<std::string>{"Quiet Side", "High Floor"}));
    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    auto* results = top<OSTCheckInRoomResultsViewController>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->searchCriteriaText(), "Quiet Side, High Floor");
    ASSERT_EQ(results->rooms().size(), 1U);
    // Both criteria have to fit, which leaves a single room.
    EXPECT_EQ(results->rooms()[0].roomNumber, "1210");

    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    // Going back returns to the same search screen, so the two earlier choices are still set when
    // the rows are tapped again.
    ASSERT_EQ(top<OSTCheckInRoomSearchViewController>(), search_);
    select(quietSide);  // chosen again: taken out
    select(quietSide);  // and back in, now last
    EXPECT_EQ(criteriaNames(), (std::vector<std::string>{"High Floor", "Quiet Side"}));
    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    EXPECT_EQ(top<OSTCheckInRoomResultsViewController>()->searchCriteriaText(), "High Floor, Quiet Side");
}

// An empty selection does not mean every room: it ends in the same alert as criteria that no room
// meets.
TEST_F(CheckInRoomSearchTest, SearchWithoutCriteriaFindsNothing) {
    openSearch();
    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    expectNoRoomsAlertThenClose();
}

TEST_F(CheckInRoomSearchTest, UnmatchedCriteriaKeepTheSelection) {
    openSearch();
    select(twoQueens);
    select(harbourView);
    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    expectNoRoomsAlertThenClose();
    EXPECT_EQ(criteriaNames(), (std::vector<std::string>{"Two Queen Beds", "Harbour View"}));
    // twoQueens is row 3 and harbourView row 0, so flags 0 and 3 are lit, although the names above
    // list the beds first.
    EXPECT_EQ(litIndicators(), (std::vector<bool>{true, false, false, true, false, false, false}));
}

TEST_F(CheckInRoomSearchTest, ResetClearsEveryIndicator) {
    openSearch();
    select(accessible);
    select(nearElevator);
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("resetButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_TRUE(criteriaNames().empty());
    // Seven flags, one for each enumerator of AttributeRow; an added attribute changes this number
    // and the list in the test before.
    EXPECT_EQ(litIndicators(), std::vector<bool>(7, false));
    // Searching again shows that the criteria themselves are gone and not only their indicators.
    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    expectNoRoomsAlertThenClose();
}

TEST_F(CheckInRoomSearchTest, SelectionReadsMoreOfItsOwnRoomAndGoesBackToResults) {
    openSearch();
    select(accessible);
    ASSERT_EQ(dispatch(UiEvent::tap("searchButton")), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::handled);
    auto* selection = top<OSTRoomSelectionViewController>();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->room().roomNumber, "312");

    ASSERT_EQ(dispatch(UiEvent::tap("readMoreButton", IndexPath{0, 0})), UiEventResult::handled);
    auto* description = top<OSTRoomDescriptionViewController>();
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->room().roomNumber, "312");
    // The five are check-in, search, results, selection and description. A second screen answering
    // the tap would have made six.
    EXPECT_EQ(checkInStack()->viewControllers().size(), 5U);  // only the visible screen answered

    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    // Going back must uncover the same selection screen, so that its button still leads to the
    // results below it.
    ASSERT_EQ(top<OSTRoomSelectionViewController>(), selection);
    ASSERT_EQ(dispatch(UiEvent::tap("backToResultsButton")), UiEventResult::handled);
    EXPECT_NE(top<OSTCheckInRoomResultsViewController>(), nullptr);
}

}  // namespace
}  // namespace ost::test
