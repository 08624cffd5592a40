#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/checkout/CheckOutTestSupport.h"
#include "app/stay/StayTestSupport.h"
#include "checkout/OSTCheckOutTableViewController.h"
#include "export/OSTStayCalendarRecords.h"
#include "export/OSTStayExportDetails.h"

namespace ost::test {
namespace {

constexpr const char* kCalendarFileName = "Ostrel-stay-22908370.ics";

// The stay due out at the sample service, added to the calendar from My Stay and then checked out
// through the real check-out screens: each booking offers the updated event, and a stay checked out
// now offers its cancellation. The device keeps New York's clock, the hotel Los Angeles': the times
// picked on the device's clock (9:30 am, a taxi at 9:45 am) are written in the hotel's (6:30, 6:45).
class StayCalendarCheckOutTest : public CheckOutScreenTest {
  protected:
    void SetUp() override {
        CheckOutScreenTest::SetUp();
        context().install<UrlOpener>(opener_);
        showMyStay(kSkyvaleDueOutConfirmation);
        stay_ = *storedStay(kSkyvaleDueOutConfirmation);
    }

    std::filesystem::path calendarFile() { return context().downloadsDirectory() / kCalendarFileName; }
    std::string uid() { return OSTStayExportDetails::uidForReservation(stay_); }
    std::string ics() { return unfoldedContentsOf(calendarFile()); }
    bool icsHas(const std::string& line) { return ics().find(line + "\r\n") != std::string::npos; }

    void addToCalendar() {
        act(UiEvent::tap("addToCalendarButton"));
        ASSERT_EQ(opener_->asked.size(), 1U);
        ASSERT_TRUE(icsHas("SEQUENCE:0")) << ics();
    }

    void startCheckOut(bool withTransportation) {
        act(UiEvent::tapBarButton("checkOutButton"));
        if (withTransportation) {
            act(UiEvent::tap("cellSelectedButton",
                             IndexPath{0, OSTCheckOutTableViewController::kTransportationOptionsRow}));
        }
        act(UiEvent::tap("button", IndexPath{0, OSTCheckOutTableViewController::kSelectTimeRow}));
    }

    // The alert on top has this title; its `action` is chosen, and the calendar file handed out again.
    void answerCalendarAlert(const std::string& title, const std::string& action) {
        auto alert = alertOnTop();
        ASSERT_TRUE(alert.has_value()) << "no calendar alert";
        ASSERT_EQ(alert->title, title);
        size_t before = opener_->asked.size();
        act(UiEvent::chooseAlertAction(action));
        EXPECT_EQ(opener_->asked.size(), before + 1) << "the file is handed to the desktop again";
        EXPECT_TRUE(icsHas("UID:" + uid())) << ics();
    }

    std::shared_ptr<StayUrlOpener> opener_ = std::make_shared<StayUrlOpener>();
    OSTReservation stay_;
};

TEST_F(StayCalendarCheckOutTest, ALaterCheckOutAndATaxiEachUpdateTheAddedEvent) {
    addToCalendar();
    EXPECT_TRUE(icsHas("DTEND;TZID=America/Los_Angeles:20150305T120000")) << ics();

    startCheckOut(true);
    act(UiEvent::tap("timeButton2"));  // 9:30 am
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    answerCalendarAlert("Update Calendar", "Update");
    EXPECT_TRUE(icsHas("SEQUENCE:1")) << ics();
    EXPECT_TRUE(icsHas("DTEND;TZID=America/Los_Angeles:20150305T063000")) << ics();
    EXPECT_FALSE(icsHas("METHOD:CANCEL"));

    act(UiEvent::pickRow("timePicker", 1));  // 9:45 am
    act(UiEvent::tap("selectTimeButton"));
    act(UiEvent::chooseAlertAction("Request"));
    waitForService();
    answerCalendarAlert("Update Calendar", "Update");
    EXPECT_TRUE(icsHas("SEQUENCE:2")) << ics();
    EXPECT_TRUE(icsHas("DTEND;TZID=America/Los_Angeles:20150305T063000")) << "the taxi keeps the booked end";
    EXPECT_NE(ics().find("Taxi pick-up: Thu\\, Mar 05\\, 2015\\, 6:45"), std::string::npos) << ics();
    EXPECT_EQ(OSTStayCalendarRecords::entryFor(uid()).sequence, 2);
}

TEST_F(StayCalendarCheckOutTest, NotNowKeepsTheFileAsItWasButTheNextExportCountsOn) {
    addToCalendar();
    startCheckOut(false);
    act(UiEvent::tap("timeButton0"));  // 8:30 am
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Update Calendar");
    act(UiEvent::chooseAlertAction("Not Now"));
    EXPECT_EQ(opener_->asked.size(), 1U);
    EXPECT_TRUE(icsHas("SEQUENCE:0")) << "not written again";
    EXPECT_EQ(OSTStayCalendarRecords::entryFor(uid()).sequence, 1)
        << "a later export still supersedes the event the calendar holds";
}

TEST_F(StayCalendarCheckOutTest, CheckingOutNowOffersTheCancellationOnce) {
    addToCalendar();
    startCheckOut(false);
    act(UiEvent::tap("checkoutNowButton"));
    act(UiEvent::chooseAlertAction("Confirm"));
    waitForService();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert.has_value()) << screenText();
    EXPECT_EQ(alert->message,
              "Your stay at Ostrel Skyvale Residences is over. Remove it from your calendar?");
    answerCalendarAlert("Remove from Calendar", "Remove");
    EXPECT_TRUE(icsHas("METHOD:CANCEL")) << ics();
    EXPECT_TRUE(icsHas("STATUS:CANCELLED")) << ics();
    EXPECT_TRUE(icsHas("SEQUENCE:1")) << ics();
    EXPECT_FALSE(OSTStayCalendarRecords::entryFor(uid()).added);

    // The confirmation's Done leads on without asking again.
    act(UiEvent::tap("doneButton"));
    drain();
    EXPECT_FALSE(alertOnTop().has_value()) << screenText();
}

}  // namespace
}  // namespace ost::test
