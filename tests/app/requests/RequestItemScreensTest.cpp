/*
 * Drives the item request screens end to end: UI events go in through dispatch(), a scripted HTTP
 * server answers the calls, and the resulting UI state is read from snapshots. SetUp scripts the
 * catalogue, then openCatalogue() stores a stay, shows My Stay and taps through to the catalogue,
 * from where the tests go on to details, search or My Requests. openCatalogue() also records the
 * stay's name id, so the orders route can be scripted once it has run. The read helpers look at
 * the front-most screen at the moment of the call, so they are called again after each event.
 * Tests about time set or advance the clock themselves, and due timers are run by hand with
 * fireDue().
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/stay/StayTestSupport.h"
#include "requests/OSTRequestItemViewController.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTWebService.h"
#include "stay/OSTMyStayViewController.h"
#include "store/OSTItemRequestDatabaseController.h"

namespace ost::test {
namespace {

using Response = TestHttpServer::Response;

// Eight items in two categories: "Bath" holds complimentary, borrow/buy and a "Borrow/Buy" item (which
// belongs to the untitled third section), "Tech" only complimentary ones.
const char* const kCatalogue = R"({
  "categories":[
    {"name":"Bath","display_order":1,"item_codes":["TOWEL","ROBE","SLIPPERS","SOAP"]},
    {"name":"Tech","display_order":2,"item_codes":["CHARGER"]}],
  "items":[
    {"code":"TOWEL","name":"Bath Towel","description":"<p>Soft.</p>","purchase_type":"complimentary","max_order":5,"popularity_rank":1},
    {"code":"ROBE","name":"Bathrobe","purchase_type":"borrow/buy","max_order":1,"popularity_rank":2},
    {"code":"SLIPPERS","name":"Slippers","purchase_type":"Borrow/Buy","popularity_rank":3},
    {"code":"SOAP","name":"Crème Soap","purchase_type":"complimentary","max_order":2,"popularity_rank":4},
    {"code":"CHARGER","name":"Phone Charger","purchase_type":"complimentary","max_order":1,"popularity_rank":5},
    {"code":"HAND","name":"Towel, hand","purchase_type":"complimentary","popularity_rank":6},
    {"code":"KID","name":"Kid's Towel","purchase_type":"complimentary","popularity_rank":6},
    {"code":"PEN","name":"100% Pen","purchase_type":"complimentary","popularity_rank":8}]
})";

// Scripted in SetUp and counted by the tests: the number of GETs here tells a fetched catalogue
// from one read out of the store.
constexpr const char* kItemsPath = "/v1/properties/QSD01/items";

class RequestItemScreensTest : public StayScreenTest {
  protected:
    // Scripts a good catalogue before any screen opens. A test that needs another answer calls
    // on() again for the same path, and the later answer takes over, even halfway through a test.
    void SetUp() override {
        server_ = &useScriptedServer();
        server_->on("GET", kItemsPath, Response{200, kCatalogue});
    }

    TestHttpServer& server() { return *server_; }
    // Serves both the POST of an order and the GET behind My Requests. nameId_ is empty until
    // openCatalogue() has run, so a route scripted before that would sit under "/stays//items" and
    // match no request.
    std::string ordersPath() const { return "/v1/properties/QSD01/stays/" + nameId_ + "/items"; }

    // My Stay for the fixture's stay, then its "Request an Item" tile; waits for the catalogue.
    void openCatalogue(Stay which = Stay::inHouse) {
        OSTReservation stay = storedStay(which);
        // Kept for ordersPath(), which needs the same id that the screens put into their requests.
        nameId_ = stay.reservationNameId.value_or("");
        OSTProperty hotel = storedHotel(stay);
        // The app state gets the same stay and hotel as the controller below. Tests later read the
        // stay back from here, and one replaces it before it orders.
        OSTAppStateManager::shared().setCurrentReservation(stay);
        OSTAppStateManager::shared().setCurrentProperty(hotel);
        show(std::make_unique<OSTMyStayViewController>(stay, hotel, false));
        // A failed ASSERT leaves this helper but not the test that called it, which runs on and is
        // reported as failed. ASSERT also needs a void function, so this helper returns nothing.
        ASSERT_EQ(dispatch(UiEvent::selectRow("collectionView", {0, 0})), UiEventResult::handled);
        finishServiceCalls();
        ASSERT_EQ(topScreen(), "OSTRequestItemViewController");
    }

    // Walks the presented entries from the last to the first and takes the first that is a screen.
    // Anything else on top, such as an alert, is passed over, so the screen beneath it is still
    // named. With nothing presented the root screen counts, and with no root the result is empty.
    std::string topScreen() {
        UiState state = snapshot();
        for (auto it = state.presented.rbegin(); it != state.presented.rend(); ++it) {
            if (auto* screen = std::get_if<ScreenState>(&it->content)) {
                return screen->screen;
            }
        }
        return state.screen ? state.screen->screen : "";
    }

    // Leaves presented screens out, so a test checks presentedScreenNames() next to it to know
    // that nothing lies over the stack.
    std::vector<std::string> rootStack() {
        UiState state = snapshot();
        return state.screen ? state.screen->stack : std::vector<std::string>{};
    }

    // The body of the front-most screen.
    UiElement frontBody() {
        // The snapshot dies with this call, so the body is returned by value.
        UiState state = snapshot();
        for (auto it = state.presented.rbegin(); it != state.presented.rend(); ++it) {
            if (auto* screen = std::get_if<ScreenState>(&it->content)) {
                return screen->body;
            }
        }
        return state.screen ? state.screen->body : UiElement{};
    }

    // Row texts of a table in front, by section ("No Results" included).
    std::vector<std::vector<std::string>> rows(const std::string& tableId = "tableView") {
        // The body has to stay in a named local: findElement() returns a pointer into it, which
        // would dangle if it pointed into a temporary.
        UiElement body = frontBody();
        const UiElement* element = findElement(body, tableId);
        std::vector<std::vector<std::string>> texts;
        // No such table gives an empty outer list, while a table with one empty section gives one
        // empty inner list. rows().at(0) therefore throws, and fails the test, when the table is
        // missing.
        if (element == nullptr || element->as<Table>() == nullptr) {
            return texts;
        }
        for (const auto& section : element->as<Table>()->sections) {
            // Added before the rows are looked at, so a section without rows still takes its place
            // and indexes match the table's sections. The "Tech" category comes out as {"Phone
            // Charger"}, {}, {}.
            texts.emplace_back();
            for (const auto& row : section.rows) {
                // Cells of other kinds add nothing to the list, so an index into the result can
                // differ from the row index in the table.
                if (auto* label = std::get_if<OSTLabelAndSeparatorTableViewCell>(&row.cell)) {
                    texts.back().push_back(label->text);
                } else if (auto* two = std::get_if<OSTTwoLabelAndSeparatorTableViewCell>(&row.cell)) {
                    texts.back().push_back(two->leftText + " | " + two->rightText);
                }
            }
        }
        return texts;
    }

    // Gives one text per section: the title and its height cut to a whole number, as in "To
    // Keep@42". A section without a title cell becomes "none@0" when its header is lower than 1
    // and "none@1" otherwise, so a blank gap left above a section shows up in the comparison.
    std::vector<std::string> headerTitles() {
        UiElement body = frontBody();
        const UiElement* element = findElement(body, "tableView");
        std::vector<std::string> titles;
        for (const auto& section :
             element != nullptr ? element->as<Table>()->sections : std::vector<TableSection>{}) {
            auto* header =
                section.header ? std::get_if<OSTLabelAndSeparatorHeaderCell>(&*section.header) : nullptr;
            titles.push_back(header != nullptr
                                 ? header->text + "@" + std::to_string(int(section.headerHeight))
                                 : "none@" + std::to_string(section.headerHeight < 1 ? 0 : 1));
        }
        return titles;
    }

    // Returns a copy that outlives the snapshot, and nullopt both when the id is absent and when
    // the element is of another kind. The copy doesn't follow later events: a stepper read before
    // a step keeps its old value.
    template <class P>
    std::optional<P> element(const std::string& id) {
        UiElement body = frontBody();
        const UiElement* found = findElement(body, id);
        return found != nullptr && found->as<P>() != nullptr ? std::optional<P>(*found->as<P>())
                                                             : std::nullopt;
    }

    // Opens the detail of the popular row `row` (popular items are by rank).
    void openPopularItem(int row) {
        // Row numbers follow popularity_rank in the catalogue: 0 is TOWEL, 1 ROBE, 2 SLIPPERS and
        // 3 SOAP. Section 0 holds the popular items while the first segment is selected, as it is
        // when the catalogue opens.
        ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, row})), UiEventResult::handled);
        drainQueues();
        ASSERT_EQ(topScreen(), "OSTRequestItemDetailViewController");
    }

    // Folds the whole alert into one line, "title / message [action] [action]", so a single
    // comparison covers the wording as well as the number and order of the buttons.
    std::optional<std::string> alertText() {
        auto alert = alertOnTop();
        if (!alert) {
            return std::nullopt;
        }
        std::string text = alert->title + " / " + alert->message;
        for (const auto& action : alert->actions) {
            text += " [" + action.title + "]";
        }
        return text;
    }

  private:
    TestHttpServer* server_ = nullptr;
    // Set by openCatalogue().
    std::string nameId_;
};

TEST_F(RequestItemScreensTest, TheCatalogueIsFetchedOnceADayAndPopularItemsComeFromTheStore) {
    // Set before the first fetch, because the age of the catalogue is measured from that moment.
    clock().set(Date::fromSeconds(1425600000));
    openCatalogue();
    // Five of the eight items are listed, in order of rank. HAND and KID (rank 6) and PEN (rank 8)
    // fall outside.
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{
                          {"Bath Towel", "Bathrobe", "Slippers", "Crème Soap", "Phone Charger"}}));
    EXPECT_EQ(rows("myRequestsButton"), (std::vector<std::vector<std::string>>{{"My Requests"}}));
    EXPECT_EQ(server().requestsTo("GET", kItemsPath).size(), 1u);

    struct Case {
        double secondsLater;
        size_t fetches;
    };
    // The limit is exclusive: at exactly 86400 seconds the stored catalogue still serves, one
    // second later it is fetched again. Both cases count from the first fetch, since the first
    // case makes no new one that would restart the day.
    for (Case c : {Case{86400, 1}, Case{86401, 2}}) {
        clock().set(Date::fromSeconds(1425600000 + c.secondsLater));
        ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
        drainQueues();
        ASSERT_EQ(dispatch(UiEvent::selectRow("collectionView", {0, 0})), UiEventResult::handled);
        finishServiceCalls();
        EXPECT_EQ(server().requestsTo("GET", kItemsPath).size(), c.fetches) << c.secondsLater;
        // Holds in both cases, so the list is filled from the store even when nothing was fetched.
        EXPECT_EQ(rows().at(0).size(), 5u);
    }
}

TEST_F(RequestItemScreensTest, ACategoryShowsItsItemsInThreeSectionsWithTitlesOnlyWhereItHasItems) {
    openCatalogue();
    ASSERT_EQ(dispatch(UiEvent::pickSegment("segmentControl", 1)), UiEventResult::handled);
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Bath", "Tech"}}));
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(topScreen(), "OSTCategoryItemsTableViewController");
    // The purchase type is matched with its case: "borrow/buy" puts the Bathrobe in the second
    // section, "Borrow/Buy" puts the Slippers in the third.
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{
                          {"Bath Towel", "Crème Soap"}, {"Bathrobe"}, {"Slippers"}}));
    // The third section has an item here and still gets neither title nor header space.
    EXPECT_EQ(headerTitles(), (std::vector<std::string>{"To Keep@42", "To Borrow or Buy@42", "none@0"}));

    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    drainQueues();
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::handled);
    drainQueues();
    // Empty sections stay in the table, so the section numbers mean the same in every category.
    // Their titles go, as the next check shows.
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Phone Charger"}, {}, {}}));
    EXPECT_EQ(headerTitles(), (std::vector<std::string>{"To Keep@42", "none@0", "none@0"}));

    // Back on the catalogue the categories stay selected; the popular list is kept, not reloaded.
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(element<SegmentedControl>("segmentControl")->selectedSegment, 1);
    ASSERT_EQ(dispatch(UiEvent::pickSegment("segmentControl", 0)), UiEventResult::handled);
    EXPECT_EQ(rows().at(0).front(), "Bath Towel");
}

TEST_F(RequestItemScreensTest, SearchListsMatchesAsTheGuestTypesAndNoResultsTakesNoTouch) {
    openCatalogue();
    ASSERT_EQ(dispatch(UiEvent::tap("searchBar")), UiEventResult::handled);
    // Tapping the bar is enough to enter search: the overlay comes up and the segments go before a
    // letter is typed.
    EXPECT_TRUE(element<Panel>("dimmedOverlayView"));
    EXPECT_FALSE(element<SegmentedControl>("segmentControl"));
    EXPECT_FALSE(snapshot().screen->navigationBar) << "the bar hides while searching";

    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // Case is ignored and every typed word has to occur, in any order: "towel BATH" finds "Bath
    // Towel" but not the other towels. Matches are sorted by name, not by rank or catalogue order,
    // so "Kid's Towel" precedes "Towel, hand". Punctuation counts as typed: an underscore taken as
    // a database wildcard would match all eight names, where it has to find none.
    const Case cases[] = {
        {"b", {"Bath Towel", "Bathrobe"}},
        {"towel BATH", {"Bath Towel"}},
        {"towel", {"Bath Towel", "Kid's Towel", "Towel, hand"}},
        {"kid's", {"Kid's Towel"}},
        {"0%", {"100% Pen"}},
        {"_", {"No Results"}},
        {"crème", {"Crème Soap"}},
        {"zebra", {"No Results"}},
    };
    for (const auto& c : cases) {
        // typeText carries the full content of the field, not an addition to it, so each case
        // starts afresh without clearing the bar.
        ASSERT_EQ(dispatch(UiEvent::typeText("searchBar", c.text)), UiEventResult::handled);
        EXPECT_EQ(rows(), std::vector<std::vector<std::string>>{c.names}) << c.text;
    }
    // Relies on "zebra" being the last case, which leaves "No Results" as the row that is touched.
    EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::refused);

    // "robe" sits inside "Bathrobe", so a match need not begin a word. Row 0 is now a real item
    // and takes the touch that was just refused.
    ASSERT_EQ(dispatch(UiEvent::typeText("searchBar", "robe")), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(topScreen(), "OSTRequestItemDetailViewController");
    ASSERT_EQ(dispatch(UiEvent::tap("cancelButton")), UiEventResult::handled);
    drainQueues();

    // The search is still active after the detail was cancelled. Ending it empties the bar and
    // brings back the segments and the navigation bar.
    ASSERT_EQ(dispatch(UiEvent::cancelSearch("searchBar")), UiEventResult::handled);
    EXPECT_EQ(element<SearchBar>("searchBar")->text, "");
    EXPECT_TRUE(element<SegmentedControl>("segmentControl"));
    EXPECT_TRUE(snapshot().screen->navigationBar);
}

// One item of the popular list with the quantity control expected for it. maximum is read only
// when hasStepper is true.
struct QuantityCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and may hold
    // only letters, digits and underscores.
    const char* name;
    int row;  // popular row
    bool hasStepper;
    int maximum;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuantityCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const QuantityCase& c, std::ostream* os) {
    *os << c.name;
}

class RequestItemQuantityTest : public RequestItemScreensTest,
                                public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(RequestItemQuantityTest, TheQuantityRunsFromOneToMaxOrder) {
    const auto& param = GetParam();
    openCatalogue();
    openPopularItem(param.row);
    auto stepper = element<Stepper>("quantityStepper");
    ASSERT_EQ(stepper.has_value(), param.hasStepper);
    // With a maximum of one there is nothing to choose, so the number field is gone along with the
    // stepper.
    if (!param.hasStepper) {
        EXPECT_FALSE(element<TextField>("quantityTextField"));
        return;
    }
    EXPECT_EQ(stepper->value, 1);
    // One is the lower bound: the step down from it is refused rather than handled without effect.
    EXPECT_EQ(dispatch(UiEvent::step("quantityStepper", -1)), UiEventResult::refused);
    // For a maximum of 5 this steps through 2, 3, 4 and 5, the text field following each time. The
    // step after the loop would give 6 and is refused, leaving the value at 5.
    for (int value = 2; value <= param.maximum; ++value) {
        ASSERT_EQ(dispatch(UiEvent::step("quantityStepper", +1)), UiEventResult::handled);
        EXPECT_EQ(element<TextField>("quantityTextField")->text, std::to_string(value));
    }
    EXPECT_EQ(dispatch(UiEvent::step("quantityStepper", +1)), UiEventResult::refused);
    EXPECT_EQ(element<Stepper>("quantityStepper")->value, param.maximum);
}

// The second value is the popular row, so changing popularity_rank or max_order in kCatalogue
// changes what these cases test. "absent" is SLIPPERS, which has no max_order and is treated like
// a maximum of one.
INSTANTIATE_TEST_SUITE_P(ByMaxOrder, RequestItemQuantityTest,
                         ::testing::Values(QuantityCase{"five", 0, true, 5}, QuantityCase{"one", 1, false, 1},
                                           QuantityCase{"absent", 2, false, 1},
                                           QuantityCase{"two", 3, true, 2}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RequestItemScreensTest, AnOrderSendsQuantityAndInstructionsThenDoneLandsOnMyStay) {
    openCatalogue();
    server().on("POST", ordersPath(), Response{201, R"({"status":"Received"})"});
    openPopularItem(0);
    // TOWEL is complimentary. The borrow or buy note appears for ROBE in the next test.
    EXPECT_FALSE(element<Label>("borrowBuyLabel"));
    ASSERT_EQ(dispatch(UiEvent::step("quantityStepper", +1)), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::step("quantityStepper", +1)), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::typeText("specialInstructionsTextView", "Leave at the door")),
              UiEventResult::handled);
    EXPECT_TRUE(element<TextView>("specialInstructionsTextView")->focused);
    // The return key closes the keyboard and adds no line.
    ASSERT_EQ(dispatch(UiEvent::typeText("specialInstructionsTextView", "Leave at the door\n")),
              UiEventResult::handled);
    EXPECT_EQ(element<TextView>("specialInstructionsTextView")->text, "Leave at the door");
    EXPECT_FALSE(element<TextView>("specialInstructionsTextView")->focused);

    ASSERT_EQ(dispatch(UiEvent::tap("requestButton")), UiEventResult::handled);
    // The answer arrives asynchronously, so the alert is waited for. Checking straight after the
    // tap could come too early.
    runUntil([&] { return alertOnTop().has_value(); });
    EXPECT_EQ(alertText(),
              "Thank you! Your order has been received. / We will notify you when this item is on "
              "its way to your room [More requests] [Done]");
    auto posts = server().requestsTo("POST", ordersPath());
    ASSERT_EQ(posts.size(), 1u);
    // Compared as text, so the order of the keys counts too. The quantity is the initial 1 plus
    // two steps, and the return typed above has left no line break in the comments.
    EXPECT_EQ(posts[0].body, R"({"item_code":"TOWEL","order_quantity":3,"comments":"Leave at the door"})");

    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("Done")), UiEventResult::handled);
    drainQueues();
    EXPECT_TRUE(presentedScreenNames().empty());
    // Done closes the detail and also takes the catalogue off the stack.
    EXPECT_EQ(rootStack(), std::vector<std::string>{"OSTMyStayViewController"});
}

TEST_F(RequestItemScreensTest, MoreRequestsLandsOnAFreshCatalogueAboveMyStay) {
    openCatalogue();
    // An empty object is enough: the 201 decides that the order went through, not a status in the
    // body.
    server().on("POST", ordersPath(), Response{201, "{}"});
    openPopularItem(1);
    EXPECT_TRUE(element<Label>("borrowBuyLabel"));
    ASSERT_EQ(dispatch(UiEvent::tap("requestButton")), UiEventResult::handled);
    runUntil([&] { return alertOnTop().has_value(); });
    // ROBE has no stepper, yet a quantity of 1 is sent, and untouched instructions go out as an
    // empty string rather than being left out.
    EXPECT_EQ(server().requestsTo("POST", ordersPath()).at(0).body,
              R"({"item_code":"ROBE","order_quantity":1,"comments":""})");
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("More requests")), UiEventResult::handled);
    drainQueues();
    EXPECT_TRUE(presentedScreenNames().empty());
    EXPECT_EQ(rootStack(),
              (std::vector<std::string>{"OSTMyStayViewController", "OSTRequestItemViewController"}));
    EXPECT_EQ(server().requestsTo("GET", kItemsPath).size(), 1u) << "within the day, no second fetch";
    EXPECT_EQ(rows().at(0).size(), 5u);
}

// A way for an order to fail and the alert the guest then sees, written in the format of
// alertText().
struct RefusalCase {
    const char* name;
    Stay stay;
    int status;  // 0: nothing may be sent
    const char* alert;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class RequestItemRefusalTest : public RequestItemScreensTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RequestItemRefusalTest, TheGuestIsToldAndTheChoicesStay) {
    const auto& param = GetParam();
    openCatalogue(param.stay);
    // When nothing may be sent, the server is still ready to accept. An order that slipped out
    // would then be counted and thanked for, and both checks below would fail.
    server().on("POST", ordersPath(), Response{param.status == 0 ? 201 : param.status, R"({"error":"no"})"});
    openPopularItem(0);
    // Moves the quantity off its default of 1, so the 2 checked at the end proves that the choice
    // was kept and not reset.
    ASSERT_EQ(dispatch(UiEvent::step("quantityStepper", +1)), UiEventResult::handled);
    ASSERT_EQ(dispatch(UiEvent::tap("requestButton")), UiEventResult::handled);
    runUntil([&] { return alertOnTop().has_value(); });
    EXPECT_EQ(alertText(), param.alert);
    EXPECT_EQ(server().requestsTo("POST", ordersPath()).size(), param.status == 0 ? 0u : 1u);
    ASSERT_EQ(dispatch(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    drainQueues();
    EXPECT_EQ(topScreen(), "OSTRequestItemDetailViewController");
    EXPECT_EQ(element<Stepper>("quantityStepper")->value, 2);
}

// A stay that is due in is turned away before any request is made, a 403 after one, and both get
// the same words. A 500 says nothing about the guest's room, so it asks the guest to try again.
INSTANTIATE_TEST_SUITE_P(
    ByFailure, RequestItemRefusalTest,
    ::testing::Values(
        RefusalCase{
            "dueIn", Stay::dueIn, 0,
            "Unable to request items / Sorry, you aren't able to order items until you have a room [OK]"},
        RefusalCase{
            "forbidden", Stay::inHouse, 403,
            "Unable to request items / Sorry, you aren't able to order items until you have a room [OK]"},
        RefusalCase{"serverError", Stay::inHouse, 500,
                    "Unable to send request / Your request could not be sent. Please try again. [OK]"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(RequestItemScreensTest, ACheckedInStayMayOrderOnItsDayOfDeparture) {
    openCatalogue();
    // Checked in and due out today: the phone lets the order through, the service has the last word.
    OSTReservation stay = *OSTAppStateManager::shared().currentReservation();
    stay.status = "DUE_OUT";
    // A precondition of the test: the stay has to count as checked in although its status says it
    // is due out.
    ASSERT_TRUE(stay.isCheckedIn);
    // currentReservation() was copied above, so the change takes effect once the copy is set back,
    // which has to happen before the order is made.
    OSTAppStateManager::shared().setCurrentReservation(stay);
    server().on("POST", ordersPath(), Response{201, "{}"});
    openPopularItem(0);
    ASSERT_EQ(dispatch(UiEvent::tap("requestButton")), UiEventResult::handled);
    runUntil([&] { return alertOnTop().has_value(); });
    EXPECT_EQ(server().requestsTo("POST", ordersPath()).size(), 1u);
    ASSERT_TRUE(alertText().has_value());
    EXPECT_TRUE(alertText()->starts_with("Thank you!")) << *alertText();
}

TEST_F(RequestItemScreensTest, AFailedRefreshKeepsTheStoredCatalogue) {
    clock().set(Date::fromSeconds(1425600000));
    openCatalogue();
    ASSERT_EQ(server().requestsTo("GET", kItemsPath).size(), 1u);
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    drainQueues();
    clock().set(Date::fromSeconds(1425600000 + 86401));  // a day on: due to be fetched again
    server().on("GET", kItemsPath, Response{500, R"({"error":"down"})"});
    ASSERT_EQ(dispatch(UiEvent::selectRow("collectionView", {0, 0})), UiEventResult::handled);
    finishServiceCalls();
    // The second request shows that the refresh was really tried. Otherwise the five rows below
    // would prove nothing about a failure.
    EXPECT_EQ(server().requestsTo("GET", kItemsPath).size(), 2u);
    // The button is for a guest with nothing to look at. Here the stored items are shown instead.
    EXPECT_FALSE(element<Button>("tryAgainButton"));
    EXPECT_EQ(rows().at(0).size(), 5u);
}

TEST_F(RequestItemScreensTest, AnOfflineOrderAddsNoAlertOfItsOwn) {
    openCatalogue();
    openPopularItem(0);
    OSTHTTPSessionManager::sharedManager();  // watching the network from now on
    reachability().setStatus(ReachabilityStatus::notReachable);
    drainQueues();
    // The app's own word on the lost network, if any, is answered first.
    for (int answered = 0; answered < 3 && alertOnTop().has_value(); ++answered) {
        ASSERT_EQ(dispatch(UiEvent::chooseAlertActionAt(0)), UiEventResult::handled);
        drainQueues();
    }
    ASSERT_EQ(dispatch(UiEvent::tap("requestButton")), UiEventResult::handled);
    finishServiceCalls();
    // The message is evaluated only when the check fails, which means an alert is up and
    // alertText() has a value to dereference.
    EXPECT_FALSE(alertOnTop().has_value()) << *alertText();
    EXPECT_TRUE(server().requestsTo("POST", ordersPath()).empty());
    EXPECT_EQ(topScreen(), "OSTRequestItemDetailViewController");
}

TEST_F(RequestItemScreensTest, AFailedFirstFetchOffersToTryAgain) {
    // Replaces the good answer from SetUp before the catalogue opens, so the store has nothing to
    // fall back on.
    server().on("GET", kItemsPath, Response{500, R"({"error":"down"})"});
    openCatalogue();
    ASSERT_TRUE(element<Button>("tryAgainButton"));
    EXPECT_TRUE(log().contains("Error: Could not fetch categories and items. Details:"));
    // The service has to recover before the tap, since the retry sends a new request at once.
    server().on("GET", kItemsPath, Response{200, kCatalogue});
    ASSERT_EQ(dispatch(UiEvent::tap("tryAgainButton")), UiEventResult::handled);
    finishServiceCalls();
    EXPECT_FALSE(element<Button>("tryAgainButton"));
    EXPECT_EQ(rows().at(0).size(), 5u);
}

TEST_F(RequestItemScreensTest, MyRequestsShowsTheStoreAtOnceThenTheServicesList) {
    openCatalogue();
    // The delay of 100 milliseconds leaves time to see the stored list before the answer replaces
    // it. The answer differs from the store in two ways, a new status for TOWEL and an added ROBE.
    server().on("GET", ordersPath(),
                Response{200, R"([{"item_code":"TOWEL","quantity":2,"status":"In Progress","display_order":1},
                                 {"item_code":"ROBE","quantity":1,"status":"Received","display_order":2}])",
                         "application/json", std::chrono::milliseconds(100)});
    OSTItemRequest stored;
    stored.tesselCode = "QSD01";
    // The screen looks requests up by this id, so the stored one has to carry the id of the
    // current stay.
    stored.reservationNameId = OSTAppStateManager::shared().currentReservation()->reservationNameId;
    stored.itemCode = "TOWEL";
    stored.quantity = 2;
    stored.status = "Received";
    stored.displayOrder = 1;
    OSTItemRequestDatabaseController::shared().replaceAllItemRequestsForReservationNameId(
        *stored.reservationNameId, {stored});
    ASSERT_EQ(dispatch(UiEvent::selectRow("myRequestsButton", {0, 0})), UiEventResult::handled);
    // Draining the queues is enough to show the screen. Waiting for the service here would skip
    // past the stored list.
    drainQueues();
    EXPECT_EQ(topScreen(), "OSTMyRequestsTableViewController");
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Bath Towel (2) | Received"}}));
    runUntil([&] { return rows().at(0).size() == 2; });
    // Requests carry item codes, and the names come from the stored catalogue: TOWEL with quantity
    // 2 reads "Bath Towel (2)".
    EXPECT_EQ(
        rows(),
        (std::vector<std::vector<std::string>>{{"Bath Towel (2) | In Progress", "Bathrobe (1) | Received"}}));
    EXPECT_EQ(dispatch(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::refused);
}

TEST_F(RequestItemScreensTest, MyRequestsSaysWhenTheListCouldNotBeLoadedAndTriesAgain) {
    openCatalogue();
    server().on("GET", ordersPath(), Response{500, R"({"error":"down"})"});
    ASSERT_EQ(dispatch(UiEvent::selectRow("myRequestsButton", {0, 0})), UiEventResult::handled);
    drainQueues();
    // The log line marks the moment the failure was handled. The queues are drained after it so
    // that the table can catch up.
    runUntil([&] { return log().contains("Unable to retrieve item requests from the web service. Error:"); });
    drainQueues();
    // Not "No Results": the guest may well have requests. Nor an alert over the list.
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Your requests could not be loaded. | "}}));
    EXPECT_FALSE(alertOnTop());

    server().on(
        "GET", ordersPath(),
        Response{200, R"([{"item_code":"TOWEL","quantity":2,"status":"Received","display_order":1}])"});
    // The button sits in the row below the message, a kind of cell that rows() leaves out.
    ASSERT_EQ(dispatch(UiEvent::tap("button", IndexPath{0, 1})), UiEventResult::handled);
    finishServiceCalls();
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Bath Towel (2) | Received"}}));

    // A later failure keeps the list that was loaded.
    server().on("GET", ordersPath(), Response{500, R"({"error":"down"})"});
    clock().advance(30);
    EXPECT_EQ(context().timers().fireDue(), 1);
    // The third request is the timer's, after the one that failed and the retry.
    runUntil([&] { return server().requestsTo("GET", ordersPath()).size() == 3u; });
    drainQueues();
    EXPECT_EQ(rows(), (std::vector<std::vector<std::string>>{{"Bath Towel (2) | Received"}}));
}

TEST_F(RequestItemScreensTest, MyRequestsAsksAgainEveryThirtySecondsAndOnReturnOnlyWhileOnScreen) {
    openCatalogue();
    // Changes what the next request gets. Each new status reaches the screen through a fetch, so
    // seeing it proves that one took place.
    auto answerWithStatus = [&](const std::string& status) {
        server().on("GET", ordersPath(),
                    Response{200, R"([{"item_code":"TOWEL","quantity":1,"status":")" + status +
                                      R"(","display_order":1}])"});
    };
    auto fetches = [&] { return server().requestsTo("GET", ordersPath()).size(); };
    // Compares the whole list, and returns a bool so that it can serve as a condition for
    // runUntil().
    auto shows = [&](const std::string& status) {
        return rows() == std::vector<std::vector<std::string>>{{"Bath Towel (1) | " + status}};
    };
    answerWithStatus("Received");
    ASSERT_EQ(dispatch(UiEvent::selectRow("myRequestsButton", {0, 0})), UiEventResult::handled);
    drainQueues();
    runUntil([&] { return shows("Received"); });
    ASSERT_EQ(fetches(), 1u);

    // Every 30 seconds on the clock while the screen shows, the status moving on without a touch.
    answerWithStatus("In Progress");
    // Checks both sides of the period: nothing is due after 29 seconds, and exactly one timer
    // after 30. Advancing the clock starts nothing by itself, fireDue() runs what has come due.
    clock().advance(29);
    EXPECT_EQ(context().timers().fireDue(), 0);
    clock().advance(1);
    EXPECT_EQ(context().timers().fireDue(), 1);
    runUntil([&] { return shows("In Progress"); });
    EXPECT_EQ(fetches(), 2u);

    // In the background nothing is sent, however long it stays there.
    AppDelegate& appDelegate = AppDelegate::shared();
    appDelegate.applicationWillResignActive();
    // Ten periods pass without a timer coming due, so the timer is stopped in the background and
    // has no missed turns to catch up on.
    clock().advance(300);
    EXPECT_EQ(context().timers().fireDue(), 0);
    settle();
    EXPECT_EQ(fetches(), 2u);

    // Back in the foreground (the loading screen refreshes the stays) it asks at once.
    answerWithStatus("Delivered");
    // The refresh on becoming active asks for the stays and then the hotel, so a session and both
    // answers have to be in place beforehand.
    storeSession("session-1");
    server().on("GET", "/v1/reservations",
                Response{200, nlohmann::json::array({readStayFixture("stays.json")[1]}).dump()});
    server().on("POST", "/v1/properties/search",
                Response{200, nlohmann::json::array({readStayFixture("hotel_all_on.json")}).dump()});
    appDelegate.applicationDidBecomeActive();
    // Waits for the loading screen to go as well. While it is presented, topScreen() would name it
    // instead of the list.
    runUntil([&] { return shows("Delivered") && presentedScreenNames().empty(); });
    // Coming back costs exactly one request, and the timer then starts a full new period.
    EXPECT_EQ(fetches(), 3u);
    EXPECT_EQ(topScreen(), "OSTMyRequestsTableViewController");
    clock().advance(30);
    EXPECT_EQ(context().timers().fireDue(), 1);
    runUntil([&] { return fetches() == 4u; });

    // Once the guest has left the screen, nothing more.
    ASSERT_EQ(dispatch(UiEvent::tapBarButton("backButton")), UiEventResult::handled);
    drainQueues();
    ASSERT_EQ(topScreen(), "OSTRequestItemViewController");
    clock().advance(60);
    EXPECT_EQ(context().timers().fireDue(), 0);
    settle();
    EXPECT_EQ(fetches(), 4u);
    // Leaving the screen removes the timer altogether, rather than letting it fire and ignoring
    // it.
    EXPECT_EQ(context().timers().scheduledCount(), 0u);
}

}  // namespace
}  // namespace ost::test
