/*
 * Loads the demo data file and checks both that stay dates are derived from an anchor time and
 * that inconsistent data is rejected at load. The rejection test breaks one thing at a time in a
 * freshly parsed copy of the document and hands it to the loader. Both tests therefore rely on the
 * unmodified file being valid and on the positions of its first entries.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "DemoDataLoader.h"
#include "LocalCalendar.h"

namespace ost::sample::test {

namespace {

nlohmann::json demoDocument() {
    std::ifstream in(OSTREL_SAMPLE_DEMO_DATA);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(DemoDataLoaderTest, DatesFollowTheAnchorDay) {
    auto document = demoDocument();
    // The first stay in the file arrives on the anchor day and leaves two days later, so an anchor
    // of 2027-01-01 gives a departure on 2027-01-03.
    auto data = DemoDataLoader::fromJson(document, *LocalCalendar::parseLocal("2027-01-01T08:00:00"));
    const auto& dueIn = data.stays.front();
    EXPECT_EQ(dueIn.arrivalDay, "2027-01-01");
    EXPECT_EQ(dueIn.departureDay, "2027-01-03");
    EXPECT_EQ(dueIn.status, "DUE_IN");
}

TEST(DemoDataLoaderTest, FaultsInTheDataFileAreNamedRatherThanServed) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
    };
    // Each edit leaves the document valid JSON and changes only its meaning, so the refusal has to
    // come from the loader's own checks and not from parsing.
    for (const auto& [what, spoil] : std::vector<Case>{
             {"a key no record maps", [](auto& d) { d["hotels"][0]["property"]["stars"] = 5; }},
             {"an unknown feature",
              [](auto& d) { d["hotels"][0]["property"]["qln"]["features"]["spa"] = true; }},
             {"a room attribute the hotel lacks",
              [](auto& d) { d["hotels"][0]["rooms"][0]["room_attribute_ids"].push_back("moat"); }},
             {"a category item the catalogue lacks",
              [](auto& d) { d["hotels"][0]["catalogue"]["categories"][0]["item_codes"].push_back("X"); }},
             {"a stay of an unknown guest", [](auto& d) { d["reservations"][0]["guest"] = "nobody"; }},
             {"a stay in an unknown room", [](auto& d) { d["reservations"][0]["room_number"] = "0"; }},
             {"a reused name identifier",
              [](auto& d) {
                  d["reservations"][1]["reservation_name_id"] = d["reservations"][0]["reservation_name_id"];
              }},
             {"a malformed eligibility time",
              [](auto& d) { d["reservations"][0]["checkin_eligible_time"] = "9am"; }},
         }) {
        // Parsed again for each case, since `spoil` edits it in place and one fault would
        // otherwise mask the next.
        auto document = demoDocument();
        spoil(document);
        // The JSON library's own exceptions do not derive from std::runtime_error, so an
        // accidental type error while reading the document would not satisfy this.
        EXPECT_THROW(DemoDataLoader::fromJson(document, std::chrono::system_clock::now()), std::runtime_error)
            << what;
    }
}

}  // namespace ost::sample::test
