#include <gtest/gtest.h>

#include <QString>

#include "CatalogueAudit.h"

namespace ost {
namespace {

// A text shown without the pseudo-locale's brackets is data only when nothing in it but the
// service's own words, dates' names, codes and figures has letters.
TEST(CatalogueAudit, TellsTheServiceDataFromTextsThatEscapedTheCatalogue) {
    CatalogueAudit audit;
    audit.noteAnswer(R"({"guest": {"first_name": "Liora", "last_name": "Castellan"},
                         "items": [{"name": "Extra Towels", "price": 0}, {"name": "Extra"}],
                         "hotel": "Harbourline Grand", "note": "  ", "count": 3})");
    audit.noteAnswer("not json at all: \"Sign Out\"");
    struct Case {
        const char* text;
        bool data;
    };
    const Case cases[] = {
        {"Liora", true},
        {"Liora Castellan", true},
        {"Extra Towels (2)", true},                 // a name and a count, put together by a screen
        {"Harbourline Grand, Dec 14, 2026", true},  // a date in the pseudo-locale's English form
        {"Monday 10:45 AM", true},
        {"Saturday JUN 14, 2025 11:00 am", true},  // the month as the stay's dates write it
        {"36.9121° N, 122.0231° W", true},
        {"$1,204.50", true},
        {"A-0917", true},           // a ticket code
        {"Extra Pillows", false},   // one word of the service's does not make the rest data
        {"Sign Out", false},        // quoted in an answer that was not JSON
        {"Welcome, Liora", false},  // the greeting escaped, the name did not
        {"Decimal", false},         // a month's short name inside a word is still a word
    };
    for (const Case& check : cases) {
        EXPECT_EQ(audit.isData(QString::fromUtf8(check.text)), check.data) << check.text;
    }
}

}  // namespace
}  // namespace ost
