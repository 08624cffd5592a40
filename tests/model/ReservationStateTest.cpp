/*
 * Checks when a reservation counts as current, and when it reports being in house or ready for
 * check-in or check-out. The day-based cases fix the clock and time zone through a TestContext,
 * build a reservation from raw day texts and then ask for its state, so the context has to exist
 * before the question. The status cases need no clock: they depend on the status word and the
 * checked-in flag alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/OSTReservation.h"
#include "support/TestContext.h"

namespace ost {
namespace {

constexpr double march7Noon = 1425747600;     // 2015-03-07 12:00 EST
constexpr double march8Noon = 1425830400;     // 2015-03-08 12:00 EDT, on the 23-hour day
constexpr double november1Noon = 1446397200;  // 2015-11-01 12:00 EST, on the 25-hour day

// Fills the raw fields before anything is asked of the reservation. That order matters because a
// derived day is kept after its first reading, and a text changed later would no longer show.
OSTReservation stay(const char* arrival, const char* departure, bool checkedIn = false) {
    OSTReservation reservation;
    reservation.checkInDateRaw = arrival;
    reservation.checkOutDateRaw = departure;
    reservation.isCheckedIn = checkedIn;
    return reservation;
}

TEST(ReservationStateTest, CurrentWhenArrivingTodayOrTomorrowCheckedInOrSpanningToday) {
    test::TestContext context("America/New_York", "en_US", Date::fromSeconds(march7Noon));
    struct Case {
        const char* arrival;
        const char* departure;
        bool checkedIn;
        bool current;
    };
    // With today at March 7, a guest who is not checked in needs an arrival no later than tomorrow
    // and a departure after today: March 6 to 8 counts, March 6 to 7 does not. The checked-in flag
    // overrides both limits, so the same March 6 to 7 stay counts once it is set.
    const std::vector<Case> cases{
        {"2015-03-07", "2015-03-09", false, true},   // arrives today
        {"2015-03-08", "2015-03-10", false, true},   // arrives tomorrow (the short day lies between)
        {"2015-03-09", "2015-03-10", false, false},  // arrives in two days
        {"2015-03-09", "2015-03-10", true, true},   {"2015-03-06", "2015-03-08", false, true},  // spans today
        {"2015-03-06", "2015-03-07", false, false},  // leaves today
        {"2015-03-06", "2015-03-07", true, true},   {"2015-03-01", "2015-03-03", false, false},  // over
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stay(c.arrival, c.departure, c.checkedIn).isCurrent(), c.current)
            << c.arrival << " to " << c.departure << (c.checkedIn ? " checked in" : "");
    }
}

TEST(ReservationStateTest, ArrivalAfterADaylightSavingChangeComparesElapsedSeconds) {
    // The 23-hour day: tomorrow's midnight is 82 800 seconds away and counts.
    test::TestContext context("America/New_York", "en_US", Date::fromSeconds(march8Noon));
    EXPECT_TRUE(stay("2015-03-09", "2015-03-11").isCurrent());

    // The 25-hour day: tomorrow's midnight is 90 000 seconds away and does not.
    context.clock().set(Date::fromSeconds(november1Noon));
    // Together with the March cases this brackets the limit: midnights 82 800 and 86 400 seconds
    // apart count as tomorrow, 90 000 do not. Comparing calendar days instead would turn this
    // result around.
    EXPECT_FALSE(stay("2015-11-02", "2015-11-04").isCurrent());
    EXPECT_TRUE(stay("2015-11-01", "2015-11-04").isCurrent());
}

TEST(ReservationStateTest, MissingDayTextsNeverMakeAStayCurrent) {
    test::TestContext context("America/New_York", "en_US", Date::fromSeconds(march7Noon));
    EXPECT_FALSE(OSTReservation{}.isCurrent());
    // The flag decides without any day text, so even a reservation with no dates is current once
    // checked in.
    OSTReservation checkedIn;
    checkedIn.isCheckedIn = true;
    EXPECT_TRUE(checkedIn.isCurrent());
}

TEST(ReservationStateTest, DerivedDaysAreComputedOnce) {
    test::TestContext context;
    OSTReservation reservation = stay("2015-03-07", "2015-03-09");
    Date arrival = reservation.checkInDate();
    // The derived day is local midnight: noon less 12 * 3600 = 43 200 seconds.
    EXPECT_EQ(arrival, Date::fromSeconds(march7Noon - 12 * 3600));
    reservation.checkInDateRaw = "2015-04-01";
    EXPECT_EQ(reservation.checkInDate(), arrival);
}

TEST(ReservationStateTest, StatusWordsDecideTheStates) {
    struct Case {
        const char* status;
        bool checkedIn;
        bool inHouse;
        bool checkInEligible;
        bool checkOutEligible;
    };
    // The words match by exact case. DUE_IN allows check-in until the flag is set, while DUE_OUT
    // allows check-out whatever the flag says.
    const std::vector<Case> cases{
        {"IN_HOUSE", false, true, false, false}, {"in_house", false, false, false, false},
        {"DUE_IN", false, false, true, false},   {"DUE_IN", true, false, false, false},
        {"DUE_OUT", false, false, false, true},  {"DUE_OUT", true, false, false, true},
        {"", false, false, false, false},
    };
    for (const auto& c : cases) {
        OSTReservation reservation;
        reservation.status = c.status;
        reservation.isCheckedIn = c.checkedIn;
        EXPECT_EQ(reservation.isInHouse(), c.inHouse) << c.status;
        EXPECT_EQ(reservation.isCheckInEligible(), c.checkInEligible) << c.status << c.checkedIn;
        EXPECT_EQ(reservation.isCheckOutEligible(), c.checkOutEligible) << c.status << c.checkedIn;
    }
    OSTReservation noStatus;
    EXPECT_FALSE(noStatus.isInHouse() || noStatus.isCheckInEligible() || noStatus.isCheckOutEligible());
}

}  // namespace
}  // namespace ost
