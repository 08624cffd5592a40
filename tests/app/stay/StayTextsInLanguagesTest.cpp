#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/stay/StayTestSupport.h"
#include "checkout/OSTCheckOutConfirmationTableViewCell.h"
#include "guestservices/OSTUberEstimateText.h"
#include "model/OSTLocalization.h"
#include "stay/OSTMyStayViewController.h"

namespace ost::test {
namespace {

// What a guest reads on a few screens of the stay, in one language: My Stay's title, its check-in
// button and first tile, the alert of a tile the hotel does not offer with its one button, the
// check-out confirmation's header with its time (11:45 as the language writes it) and a count of
// minutes in the ride list, and My Stay's line for a check-out booked for that time.
struct StayTextsCase {
    const char* localeId;
    const char* myStay;
    const char* checkIn;
    const char* firstTile;
    const char* notAvailable;
    const char* ok;
    const char* preferredTime;
    const char* inOneMinute;
    const char* inTwoMinutes;
    const char* inFourMinutes;
    const char* inElevenMinutes;
    bool rightToLeft;
    const char* bookedCheckOut;  // My Stay's line for a check-out booked for 11:45
};

// GoogleTest finds this by argument lookup and uses it to describe the parameter in failure
// output; without it the struct would be printed as raw bytes.
void PrintTo(const StayTextsCase& c, std::ostream* os) {
    *os << c.localeId;
}

class StayTextsInLanguagesTest : public StayScreenTest, public ::testing::WithParamInterface<StayTextsCase> {
  protected:
    // SetUp runs after the fixture constructors, so the context already exists here, while no
    // screen of the test has been created yet.
    void SetUp() override { context().deviceSettings().setLocaleId(GetParam().localeId); }
};

TEST_P(StayTextsInLanguagesTest, MyStayAndItsAlertReadInTheGuestsLanguage) {
    const auto& param = GetParam();
    // The two fixtures are chosen together: a stay that is not checked in gives the bar its
    // check-in button, and a hotel with every service off makes the first tile answer with an
    // alert.
    OSTReservation stay = storedStay(Stay::dueIn, "hotel_all_off.json");
    show(std::make_unique<OSTMyStayViewController>(stay, storedHotel(stay), false));

    UiState state = snapshot();
    // The assertions guard the dereferences after them: a missing bar, item or grid ends the test
    // here instead of crashing it.
    ASSERT_TRUE(state.screen && state.screen->navigationBar);
    EXPECT_EQ(state.screen->navigationBar->title, param.myStay);
    ASSERT_EQ(state.screen->navigationBar->leftItems.size(), 1U);
    EXPECT_EQ(state.screen->navigationBar->leftItems[0].title, param.checkIn);
    const UiElement* grid = findElement(state.screen->body, "collectionView");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->as<Grid>(), nullptr);
    ASSERT_FALSE(grid->as<Grid>()->tiles.empty());
    EXPECT_EQ(grid->as<Grid>()->tiles[0].text, param.firstTile);

    // The hotel offers no item requests: the tile explains itself in an alert with one button.
    ASSERT_EQ(dispatch(UiEvent::selectRow("collectionView", {0, 0})), UiEventResult::handled);
    auto alert = alertOnTop();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, param.notAvailable);
    ASSERT_EQ(alert->actions.size(), 1U);
    EXPECT_EQ(alert->actions[0].title, param.ok);
    // The button is found by its translated title, so this step also depends on the expected text.
    // Dispatching drains the main queue, so the alert must be gone by the next line.
    EXPECT_EQ(dispatch(UiEvent::chooseAlertAction(param.ok)), UiEventResult::handled);
    EXPECT_FALSE(alertOnTop());
}

TEST_P(StayTextsInLanguagesTest, TheCheckOutTimeAndMinuteCountsReadInTheGuestsLanguage) {
    const auto& param = GetParam();
    Date checkoutTime = Date::fromSeconds(1425571200 + 45 * 60);
    OSTCheckOutConfirmationTableViewCell confirmation;
    confirmation.configureWithPreferredCheckoutTime(checkoutTime);
    EXPECT_EQ(confirmation.headerText, param.preferredTime);

    // One, two, four and eleven take different forms in Arabic, one and four in English.
    EXPECT_EQ(OSTUberEstimateText::rowTimeText(60), param.inOneMinute);
    EXPECT_EQ(OSTUberEstimateText::rowTimeText(120), param.inTwoMinutes);
    EXPECT_EQ(OSTUberEstimateText::rowTimeText(240), param.inFourMinutes);
    EXPECT_EQ(OSTUberEstimateText::rowTimeText(660), param.inElevenMinutes);
    EXPECT_EQ(ost_isRightToLeft(), param.rightToLeft);
}

TEST_P(StayTextsInLanguagesTest, ABookedCheckOutReadsInTheGuestsLanguage) {
    OSTReservation stay = storedStay(Stay::dueIn, "hotel_all_off.json");
    stay.bookedCheckOutTime = Date::fromSeconds(1425571200 + 45 * 60);
    show(std::make_unique<OSTMyStayViewController>(stay, storedHotel(stay), false));
    UiState state = snapshot();
    ASSERT_TRUE(state.screen);
    const UiElement* line = findElement(state.screen->body, "bookedCheckOutLabel");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->as<Label>()->text, GetParam().bookedCheckOut);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, StayTextsInLanguagesTest,
    ::testing::Values(
        StayTextsCase{"en_US", "My Stay", "Check-in", "Request an Item", "Not available", "OK",
                      "Your preferred checkout time is 11:45\u00A0am.", "in 1 min", "in 2 mins", "in 4 mins",
                      "in 11 mins", false, "Your checkout is booked for 11:45\u00A0am."},
        StayTextsCase{"fr_FR", "Mon séjour", "Enregistrement", "Demander un article", "Non disponible", "OK",
                      "L'heure de départ choisie est 11:45.", "dans 1 min", "dans 2 min", "dans 4 min",
                      "dans 11 min", false, "Votre départ est prévu à 11:45."},
        StayTextsCase{"es_ES", "Mi estancia", "Check-in", "Solicitar un artículo", "No disponible", "Aceptar",
                      "Su hora de salida preferida son las 11:45.", "en 1 min", "en 2 min", "en 4 min",
                      "en 11 min", false, "Su salida está reservada para las 11:45."},
        StayTextsCase{"de_DE", "Mein Aufenthalt", "Check-in", "Artikel anfordern", "Nicht verfügbar", "OK",
                      "Ihre gewünschte Abreisezeit ist 11:45.", "in 1 Min.", "in 2 Min.", "in 4 Min.",
                      "in 11 Min.", false, "Ihre Abreise ist für 11:45 gebucht."},
        StayTextsCase{"ja_JP", "ご滞在", "チェックイン", "アメニティのご依頼", "ご利用いただけません", "OK",
                      "ご希望のチェックアウト時刻は11:45です。", "1分後", "2分後", "4分後", "11分後", false,
                      "チェックアウトは11:45に予約済みです。"},
        StayTextsCase{"ar_AE", "إقامتي", "تسجيل الوصول", "طلب صنف", "غير متاح", "حسنًا",
                      "وقت المغادرة المفضل لديك هو 11:45\u00A0ص.", "خلال دقيقة واحدة", "خلال دقيقتين",
                      "خلال 4 دقائق", "خلال 11 دقيقة", true, "تم حجز مغادرتك في الساعة 11:45\u00A0ص."}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.localeId); });

}  // namespace
}  // namespace ost::test
