#include <gtest/gtest.h>

#include "app/stay/StayTestSupport.h"
#include "export/OSTStayCalendarKeeper.h"
#include "export/OSTStayCalendarRecords.h"
#include "export/OSTStayExportAction.h"
#include "platform/Clipboard.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordingClipboard.h"
#include "reservations/OSTReservationDetailsViewController.h"
#include "service/OSTWebService.h"
#include "stay/OSTMyStayViewController.h"

namespace ost::test {
namespace {

constexpr const char* kCalendarFileName = "Ostrel-stay-44188520.ics";

// Adding to the calendar and sharing, as the guest does it from My Stay and the reservation details,
// and the calendar kept current afterwards.
class StayExportTest : public StayScreenTest {
  protected:
    StayExportTest() : clipboard_(std::make_shared<RecordingClipboard>()) {
        context().install<Clipboard>(clipboard_);
        stay_ = storedStay(Stay::dueIn);
        hotel_ = storedHotel(stay_);
        show(std::make_unique<OSTMyStayViewController>(stay_, hotel_, false));
    }

    std::filesystem::path downloads() { return context().downloadsDirectory(); }
    std::string uid() { return OSTStayExportDetails::uidForReservation(stay_); }

    void tapAndSettle(const std::string& id) {
        ASSERT_EQ(dispatch(UiEvent::tap(id)), UiEventResult::handled);
        drainQueues();
    }
    void chooseAndSettle(const std::string& action) {
        ASSERT_EQ(dispatch(UiEvent::chooseAlertAction(action)), UiEventResult::handled);
        drainQueues();
    }

    std::shared_ptr<RecordingClipboard> clipboard_;
    OSTReservation stay_;
    OSTProperty hotel_;
};

TEST_F(StayExportTest, AddToCalendarHandsTheSavedFileToTheDesktopAndRemembersIt) {
    tapAndSettle("addToCalendarButton");
    std::filesystem::path file = downloads() / kCalendarFileName;
    ASSERT_EQ(opener().asked, std::vector<std::string>{"file://" + file.string()});
    std::string ics = unfoldedContentsOf(file);
    EXPECT_NE(ics.find("SUMMARY:Ostrel Quayside\r\n"), std::string::npos) << ics;
    EXPECT_NE(ics.find("UID:" + uid() + "\r\n"), std::string::npos);
    EXPECT_FALSE(alertOnTop().has_value());
    EXPECT_TRUE(OSTStayCalendarRecords::entryFor(uid()).added);
}

TEST_F(StayExportTest, WhereNothingOpensTheFileTheGuestIsToldWhereItIs) {
    struct Case {
        const char* name;
        bool canOpen;
        bool opens;
        size_t asked;
    } cases[] = {{"no calendar for the type", false, false, 0}, {"the calendar refuses it", true, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener().asked.clear();
        opener().canOpen = c.canOpen;
        opener().opens = c.opens;
        tapAndSettle("addToCalendarButton");
        EXPECT_EQ(opener().asked.size(), c.asked);
        auto alert = alertOnTop();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Calendar File Saved");
        EXPECT_EQ(alert->message, "No calendar on this device opens it. The file is saved as " +
                                      (downloads() / kCalendarFileName).string() + ".");
        EXPECT_TRUE(std::filesystem::exists(downloads() / kCalendarFileName));
        chooseAndSettle("OK");
    }
}

TEST_F(StayExportTest, ShareFromTheDetailsPutsTheTextOnTheClipboardAndSavesTheJsonLd) {
    tapAndSettle("reservationDetailsButton");
    finishServiceCalls();
    tapAndSettle("shareStayButton");
    EXPECT_EQ(clipboard_->text().substr(0, 16), "Ostrel Quayside\n");
    EXPECT_NE(clipboard_->text().find("Confirmation number: 44188520\n"), std::string::npos);
    auto alert = alertOnTop();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Stay Shared");
    std::string jsonLd = unfoldedContentsOf(downloads() / "Ostrel-stay-44188520.jsonld");
    EXPECT_EQ(nlohmann::json::parse(jsonLd)["reservationNumber"], "44188520");
    // Sharing is not adding: nothing is kept current for a stay only shared.
    EXPECT_FALSE(OSTStayCalendarRecords::entryFor(uid()).added);
}

TEST_F(StayExportTest, ABookingAfterAddingOffersTheUpdateWithTheSameUidAndAHigherSequence) {
    tapAndSettle("addToCalendarButton");
    Date checkOut = Date::fromSeconds(1425833100);  // 2015-03-08 12:45 in New York (summer time from 2:00)
    OSTStayExportAction::noteBookings(stay_, hotel_, OSTStayBookings{checkOut, std::nullopt});
    drainQueues();
    auto alert = alertOnTop();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Update Calendar");
    chooseAndSettle("Update");
    ASSERT_EQ(opener().asked.size(), 2u);
    std::string ics = unfoldedContentsOf(downloads() / kCalendarFileName);
    EXPECT_NE(ics.find("UID:" + uid() + "\r\n"), std::string::npos);
    EXPECT_NE(ics.find("SEQUENCE:1\r\n"), std::string::npos) << ics;
    EXPECT_NE(ics.find("DTEND:20150308T124500\r\n"), std::string::npos) << ics;

    // The same booking again changes nothing and asks nothing.
    OSTStayExportAction::noteBookings(stay_, hotel_, OSTStayBookings{checkOut, std::nullopt});
    drainQueues();
    EXPECT_FALSE(alertOnTop().has_value());
    EXPECT_EQ(OSTStayCalendarRecords::entryFor(uid()).sequence, 1);
}

TEST_F(StayExportTest, ABookingBeforeAddingIsKeptForTheFirstExportWithoutAnOffer) {
    Date taxi = Date::fromSeconds(1425827700);  // 2015-03-08 11:15 in New York (summer time)
    OSTStayExportAction::noteBookings(stay_, hotel_, OSTStayBookings{std::nullopt, taxi});
    drainQueues();
    EXPECT_FALSE(alertOnTop().has_value());
    tapAndSettle("addToCalendarButton");
    std::string ics = unfoldedContentsOf(downloads() / kCalendarFileName);
    EXPECT_NE(ics.find("SEQUENCE:0\r\n"), std::string::npos);
    EXPECT_NE(ics.find("Taxi pick-up: Sun\\, Mar 08\\, 2015\\, 11:15"), std::string::npos) << ics;
}

TEST_F(StayExportTest, AnAddedStayThatEndedIsCancelledOnceAndForgotten) {
    OSTStayCalendarKeeper::shared().startListeningForNotifications();
    struct Case {
        const char* name;
        bool listed;
        const char* status;
    } cases[] = {{"checked out", true, "CHECKED_OUT"},
                 {"cancelled", true, "CANCELLED"},
                 {"no longer listed", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Added afresh, so the cancellation can only be found in the file if it replaced this one.
        tapAndSettle("addToCalendarButton");
        ASSERT_EQ(unfoldedContentsOf(downloads() / kCalendarFileName).find("METHOD:CANCEL"),
                  std::string::npos);
        OSTReservation ended = stay_;
        ended.status = c.status;
        OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
            c.listed ? std::vector<OSTReservation>{ended} : std::vector<OSTReservation>{});
        NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr);
        drainQueues();
        auto alert = alertOnTop();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title, "Remove from Calendar");
        EXPECT_EQ(alert->message, "Your stay at Ostrel Quayside is over. Remove it from your calendar?");
        chooseAndSettle("Remove");
        std::string ics = unfoldedContentsOf(downloads() / kCalendarFileName);
        EXPECT_NE(ics.find("METHOD:CANCEL\r\n"), std::string::npos) << ics;
        EXPECT_NE(ics.find("STATUS:CANCELLED\r\n"), std::string::npos);
        EXPECT_NE(ics.find("SEQUENCE:1\r\n"), std::string::npos);
        EXPECT_NE(ics.find("UID:" + uid() + "\r\n"), std::string::npos);
        EXPECT_FALSE(OSTStayCalendarRecords::entryFor(uid()).added);

        NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr);
        drainQueues();
        EXPECT_FALSE(alertOnTop().has_value()) << "offered twice";
    }
}

TEST_F(StayExportTest, NeitherFileCarriesTheSessionOrItsHeader) {
    storeSession("5e55e55e-0000-4ab1-8c2d-7f3a9e1c0b42");
    tapAndSettle("addToCalendarButton");
    auto shared = OSTStayExportAction::exportForSharing(stay_, hotel_);
    ASSERT_TRUE(shared && shared->calendarFile && shared->jsonLdFile);
    for (const auto& file : {*shared->calendarFile, *shared->jsonLdFile}) {
        std::string text = unfoldedContentsOf(file);
        EXPECT_EQ(text.find("5e55e55e"), std::string::npos) << file;
        EXPECT_EQ(text.find("Authorization"), std::string::npos) << file;
    }
}

TEST_F(StayExportTest, AStayStillRunningIsNotCancelled) {
    tapAndSettle("addToCalendarButton");
    OSTStayCalendarKeeper::shared().startListeningForNotifications();
    NotificationCenter::shared().post(OST_RESERVATIONS_AND_PROPERTIES_PERSISTED_NOTIFICATION, nullptr);
    drainQueues();
    EXPECT_FALSE(alertOnTop().has_value());
    EXPECT_TRUE(OSTStayCalendarRecords::entryFor(uid()).added);
}

}  // namespace
}  // namespace ost::test
