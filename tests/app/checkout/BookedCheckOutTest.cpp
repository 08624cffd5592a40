// A check-out booked for later: the service takes one check-out per stay, so once it has one the app
// says when (My Stay's band, the check-out screen) and offers only what may still follow.

#include <gtest/gtest.h>

#include "app/checkout/CheckOutTestSupport.h"
#include "checkout/OSTCheckOutConfirmationViewController.h"
#include "checkout/OSTCheckOutTableViewController.h"
#include "guestservices/OSTLuggageAssistanceTableViewController.h"
#include "guestservices/OSTTaxiPickupTimeViewController.h"
#include "reservations/OSTReservationsTableViewController.h"

namespace ost::test {
namespace {

using Row = OSTCheckOutTableViewController::Row;

class BookedCheckOutTest : public CheckOutScreenTest {
  protected:
    // Checks the due-out stay out at 8:30 am with a taxi at 8:45 am, and ends the flow with Done.
    void bookCheckOutAndTaxi() {
        showMyStay(kSkyvaleDueOutConfirmation);
        act(UiEvent::tapBarButton("checkOutButton"));
        act(UiEvent::tap("cellSelectedButton", IndexPath{0, Row::kTransportationOptionsRow}));
        act(UiEvent::tap("button", IndexPath{0, Row::kSelectTimeRow}));
        act(UiEvent::tap("timeButton0"));
        act(UiEvent::chooseAlertAction("Confirm"));
        waitForService();
        ASSERT_NE(front<OSTTaxiPickupTimeViewController>(), nullptr);
        act(UiEvent::pickRow("timePicker", 1));
        act(UiEvent::tap("selectTimeButton"));
        act(UiEvent::chooseAlertAction("Request"));
        waitForService();
        ASSERT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr);
        act(UiEvent::tap("doneButton"));
        ASSERT_EQ(rootScreenName(), "OSTReservationsTableViewController");
    }

    // On My Stay of the booked stay: its band names both times, and its check-out screen offers
    // luggage help, Continue and Cancel, with no time to choose and no second taxi.
    void expectTheBookingIsShownAndNoSecondCheckOutOffered() {
        std::string stay = screenText();
        EXPECT_NE(stay.find("Your checkout is booked for 8:30 am."), std::string::npos) << stay;
        EXPECT_NE(stay.find("Your taxi will pick you up at 8:45 am."), std::string::npos) << stay;

        act(UiEvent::tapBarButton("checkOutButton"));
        auto* checkOut = front<OSTCheckOutTableViewController>();
        ASSERT_NE(checkOut, nullptr);
        EXPECT_EQ(checkOut->rows(),
                  (std::vector<Row>{Row::kLuggageAssistanceRow, Row::kContinueRow, Row::kCancelRow}));
        std::string text = screenText();
        EXPECT_NE(text.find("Your checkout is booked for 8:30 am. Your taxi will pick you up at 8:45 am."),
                  std::string::npos)
            << text;
        EXPECT_EQ(text.find("Select Checkout Time"), std::string::npos) << text;
        EXPECT_EQ(text.find("Transportation Options"), std::string::npos) << text;

        // Continue sends nothing (a second check-out would be refused) and confirms what was booked.
        act(UiEvent::tap("button", IndexPath{0, 1}));
        EXPECT_FALSE(alertOnTop().has_value());
        std::string confirmation = screenText();
        EXPECT_NE(front<OSTCheckOutConfirmationViewController>(), nullptr) << confirmation;
        EXPECT_NE(confirmation.find("Your preferred checkout time is 8:30 am."), std::string::npos)
            << confirmation;
        EXPECT_NE(confirmation.find("Your taxi will pick you up at 8:45 am."), std::string::npos)
            << confirmation;
        EXPECT_FALSE(log().contains("Unable to checkout"));
    }
};

TEST_F(BookedCheckOutTest, TheSameSessionKeepsWhatWasBookedWithTheStoredStay) {
    bookCheckOutAndTaxi();
    auto stored = storedStay(kSkyvaleDueOutConfirmation);
    ASSERT_TRUE(stored.has_value()) << "a check-out for later leaves the stay listed";
    EXPECT_EQ(stored->bookedCheckOutTime, local("2015-03-05T08:30:00"));
    EXPECT_EQ(stored->bookedTaxiPickupTime, local("2015-03-05T08:45:00"));
    showMyStay(kSkyvaleDueOutConfirmation);
    expectTheBookingIsShownAndNoSecondCheckOutOffered();
}

TEST_F(BookedCheckOutTest, AnotherSignInLearnsTheBookingFromTheService) {
    bookCheckOutAndTaxi();
    // Another phone, or this one after a sign-out: nothing of the booking is kept locally.
    ASSERT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({}));
    ASSERT_TRUE(signInMember());
    fetchReservations();
    auto stored = storedStay(kSkyvaleDueOutConfirmation);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bookedCheckOutTime, local("2015-03-05T08:30:00"));
    EXPECT_EQ(stored->bookedTaxiPickupTime, local("2015-03-05T08:45:00"));
    showMyStay(kSkyvaleDueOutConfirmation);
    expectTheBookingIsShownAndNoSecondCheckOutOffered();
}

TEST_F(BookedCheckOutTest, WithoutATaxiTheBookedCheckOutStillOffersOneAndTheLuggageStep) {
    showMyStay(kSkyvaleDueOutConfirmation);
    act(UiEvent::tapBarButton("checkOutButton"));
    act(UiEvent::tap("button", IndexPath{0, Row::kSelectTimeRow}));
    act(UiEvent::tap("timeButton1"));  // 9:00 am
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    act(UiEvent::tap("doneButton"));

    showMyStay(kSkyvaleDueOutConfirmation);
    std::string stay = screenText();
    EXPECT_NE(stay.find("Your checkout is booked for 9:00 am."), std::string::npos) << stay;
    EXPECT_EQ(stay.find("Your taxi will"), std::string::npos) << stay;
    act(UiEvent::tapBarButton("checkOutButton"));
    auto* checkOut = front<OSTCheckOutTableViewController>();
    ASSERT_NE(checkOut, nullptr);
    EXPECT_EQ(checkOut->rows(), (std::vector<Row>{Row::kLuggageAssistanceRow, Row::kTransportationOptionsRow,
                                                  Row::kContinueRow, Row::kCancelRow}));
    act(UiEvent::tap("cellSelectedButton", IndexPath{0, 0}));
    act(UiEvent::tap("cellSelectedButton", IndexPath{0, 1}));
    act(UiEvent::tap("button", IndexPath{0, 2}));
    // The luggage step first, for the booked time; then the taxi from that time on.
    auto* luggage = front<OSTLuggageAssistanceTableViewController>();
    ASSERT_NE(luggage, nullptr);
    act(UiEvent::tap("button", IndexPath{0, OSTLuggageAssistanceTableViewController::kRequestNowRow}));
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    auto* taxi = front<OSTTaxiPickupTimeViewController>();
    ASSERT_NE(taxi, nullptr);
    ASSERT_FALSE(taxi->availableTimes().empty());
    EXPECT_EQ(ost_shortTimeDescription(taxi->availableTimes().front()), "9:00 am");
}

}  // namespace
}  // namespace ost::test
