#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/support/AppTest.h"
#include "model/OSTReservation.h"
#include "platform/LocalNotifications.h"
#include "service/OSTDataFreshness.h"
#include "service/OSTNotificationManager.h"
#include "store/OSTReservationDatabaseController.h"

namespace ost::test {
namespace {

// The texts a guest reads outside the screens' own words: the notice that the stays shown may be out
// of date, and the reminders shown on the desktop, in each language (dates and times as the language
// writes them).
struct NoticesCase {
    const char* localeId;
    const char* outOfDate;  // last updated Thursday 5 March 2015, 11:00 in New York
    const char* neverUpdated;
    const char* checkInReminder;
    const char* checkOutReminder;
};

void PrintTo(const NoticesCase& c, std::ostream* os) {
    *os << c.localeId;
}

class NoticesInLanguagesTest : public AppTest, public ::testing::WithParamInterface<NoticesCase> {
  protected:
    void SetUp() override { context().deviceSettings().setLocaleId(GetParam().localeId); }
};

TEST_P(NoticesInLanguagesTest, TheOutOfDateNoticeReadsInTheGuestsLanguage) {
    OSTDataFreshness::shared().markOutOfDate();
    EXPECT_EQ(OSTDataFreshness::shared().notice(), GetParam().neverUpdated);
    context().preferences().setObject(OST_LAST_SUCCESSFUL_UPDATE, 1425571200.0);
    EXPECT_EQ(OSTDataFreshness::shared().notice(), GetParam().outOfDate);
}

TEST_P(NoticesInLanguagesTest, TheRemindersReadInTheGuestsLanguage) {
    OSTNotificationManager::shared().setNotificationTypesAfterLogin();
    OSTReservation stay;
    stay.reservationId = "1";
    stay.status = "RESERVED";
    stay.checkinEligible = clock().now() + 3600;
    stay.checkoutEligible = clock().now() + 7200;
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations({stay});
    OSTNotificationManager::shared().resetCheckInAndCheckOutLocalNotifications();
    std::vector<std::string> texts;
    for (const auto& reminder : localNotifications().scheduled()) {
        texts.push_back(reminder.alertBody);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{GetParam().checkInReminder, GetParam().checkOutReminder}));
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NoticesInLanguagesTest,
    ::testing::Values(
        NoticesCase{"en_US", "This may be out of date. Last updated Thu, Mar 05, 2015 at 11:00\u00A0am.",
                    "This may be out of date: it could not be updated.",
                    "You are eligible for check in. Would you like to check in now?",
                    "You are eligible for check out. Would you like to check out now?"},
        NoticesCase{
            "de_DE",
            "Diese Angaben sind möglicherweise nicht mehr aktuell. Zuletzt aktualisiert am Do., 5. März "
            "2015 um 11:00.",
            "Diese Angaben sind möglicherweise nicht mehr aktuell: Sie konnten nicht aktualisiert werden.",
            "Sie können jetzt einchecken. Möchten Sie gleich einchecken?",
            "Sie können jetzt abreisen. Möchten Sie gleich auschecken?"},
        NoticesCase{"ja_JP", "最新の情報ではない可能性があります。最終更新：2015年3月5日(木) 11:00",
                    "最新の情報ではない可能性があります。情報を更新できませんでした。",
                    "チェックインが可能になりました。今すぐチェックインしますか？",
                    "チェックアウトが可能になりました。今すぐチェックアウトしますか？"},
        NoticesCase{"ar_AE",
                    "قد لا تكون هذه المعلومات محدّثة. آخر تحديث: الخميس، 5 مارس 2015 الساعة 11:00\u00A0ص.",
                    "قد لا تكون هذه المعلومات محدّثة: تعذّر تحديثها.",
                    "يمكنك الآن تسجيل الوصول. هل تريد تسجيل الوصول الآن؟",
                    "يمكنك الآن تسجيل المغادرة. هل تريد تسجيل المغادرة الآن؟"}),
    [](const auto& test) { return std::string(test.param.localeId); });

}  // namespace
}  // namespace ost::test
