/*
 * Exercises the controllers for items, categories, item-to-category links and item requests
 * through their shared instances, against the store the fixture's base class provides. Tests seed
 * rows with the replaceAll calls, each of which swaps the rows of one property (tesselCode) or one
 * reservation, then read them back and compare names in order. The fixture's wrappers turn
 * callback-style fetches into return values, which relies on a fetch running its callback before
 * it returns. One test also holds a transaction open on a second thread, to check what a reader
 * sees meanwhile.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "StoreTestSupport.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTItemToCategoryDatabaseController.h"

namespace ost::test {
namespace {

// The defaults give a complimentary, unranked item of NYC01. An item seeded for another property
// has to pass its own tesselCode last, to agree with the code given to
// replaceAllItemsForTesselCode; std::nullopt as purchaseType leaves the type unset.
OSTItem item(std::string code, std::string name, std::optional<std::string> purchaseType = "complimentary",
             std::optional<int64_t> rank = std::nullopt, std::string tesselCode = "NYC01") {
    OSTItem i;
    i.tesselCode = std::move(tesselCode);
    i.code = std::move(code);
    i.name = std::move(name);
    i.purchaseType = std::move(purchaseType);
    i.popularityRank = rank;
    return i;
}

OSTCategory category(std::string tesselCode, std::string name, int64_t displayOrder) {
    OSTCategory c;
    c.tesselCode = std::move(tesselCode);
    c.name = std::move(name);
    c.displayOrder = displayOrder;
    return c;
}

OSTItemRequest request(std::string tesselCode, std::string reservationNameId, std::string itemCode,
                       int64_t displayOrder) {
    OSTItemRequest r;
    r.tesselCode = std::move(tesselCode);
    r.reservationNameId = std::move(reservationNameId);
    r.itemCode = std::move(itemCode);
    r.displayOrder = displayOrder;
    // Quantity and status are the same for every request, so the request test can check that both
    // survive the trip through the database.
    r.quantity = 2;
    r.status = "Pending";
    return r;
}

// Keeps the order of the records, so comparing against a literal list checks the sorting as well
// as the content. A record without a name shows up as "?" instead of throwing.
template <class Record>
std::vector<std::string> namesOf(const std::vector<Record>& records) {
    std::vector<std::string> result;
    for (const auto& r : records) {
        result.push_back(r.name.value_or("?"));
    }
    return result;
}

// Records a non-fatal failure, so the test carries on and the wrapper returns its still empty
// vector. The same object is handed to the category and request controllers, so their failure
// callbacks must stay compatible with this type.
const OSTItemDatabaseController::FailureCallback failNever = [](const std::string& message) {
    ADD_FAILURE() << "failure callback: " << message;
};

class CatalogueStoreTest : public StoreTest {
  protected:
    std::vector<OSTItem> search(const std::string& tesselCode, std::string_view text) {
        std::vector<OSTItem> found;
        // Tells a search that found nothing from one whose callback never ran; the vector is empty
        // in both cases.
        bool called = false;
        OSTItemDatabaseController::shared().fetchItemsWithTesselCode(
            tesselCode, text,
            [&](std::vector<OSTItem> items) {
                called = true;
                found = std::move(items);
            },
            failNever);
        EXPECT_TRUE(called);
        return found;
    }

    // Starts out with no groups at all, so a caller that finds three lists, even empty ones, knows
    // the success callback ran.
    std::vector<std::vector<OSTItem>> itemsOf(const OSTCategory& c) {
        std::vector<std::vector<OSTItem>> groups;
        OSTItemDatabaseController::shared().fetchItemsForCategory(
            c, [&](std::vector<std::vector<OSTItem>> found) { groups = std::move(found); }, failNever);
        return groups;
    }

    std::vector<OSTItem> popular(const std::string& tesselCode) {
        std::vector<OSTItem> found;
        OSTItemDatabaseController::shared().fetchPopularRequestItemsWithTesselCode(
            tesselCode, [&](std::vector<OSTItem> items) { found = std::move(items); }, failNever);
        return found;
    }

    std::vector<OSTItemRequest> requestsOf(const std::string& tesselCode,
                                           const std::string& reservationNameId) {
        std::vector<OSTItemRequest> found;
        OSTItemRequestDatabaseController::shared().fetchItemRequestsWithTesselCode(
            tesselCode, reservationNameId,
            [&](std::vector<OSTItemRequest> requests) { found = std::move(requests); }, failNever);
        return found;
    }
};

TEST_F(CatalogueStoreTest, CategoryItemsComeInThreeListsByExactPurchaseType) {
    // "Borrow/Buy" on Iron differs from "borrow/buy" only in case, which is enough to send it to
    // the third list. That list also takes items with no type or any other type, here Newspaper
    // and Slippers.
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("NYC01",
                                                                     {
                                                                         item("T", "Towel"),
                                                                         item("U", "Umbrella", "borrow/buy"),
                                                                         item("I", "Iron", "Borrow/Buy"),
                                                                         item("A", "Adapter", "borrow/buy"),
                                                                         item("P", "Pillow"),
                                                                         item("N", "Newspaper", std::nullopt),
                                                                         item("S", "Slippers", "purchase"),
                                                                         item("X", "Not linked"),
                                                                     });
    auto& categories = OSTCategoryDatabaseController::shared();
    // Passed as 2, 1, 3 so that the listing at the end can only come out as Room, Bath, Empty if
    // it is sorted by displayOrder.
    categories.replaceAllCategoriesForTesselCode(
        "NYC01", {category("NYC01", "Bath", 2), category("NYC01", "Room", 1), category("NYC01", "Empty", 3)});
    // The number in each link matches a category's displayOrder: 1 stands for Room and 2 for Bath.
    // Towel and Pillow belong to both, X to none, and no link carries the 3 of Empty.
    OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode("NYC01",
                                                                                      {{"NYC01", 1, "T"},
                                                                                       {"NYC01", 1, "U"},
                                                                                       {"NYC01", 1, "I"},
                                                                                       {"NYC01", 1, "A"},
                                                                                       {"NYC01", 1, "P"},
                                                                                       {"NYC01", 1, "N"},
                                                                                       {"NYC01", 1, "S"},
                                                                                       {"NYC01", 2, "T"},
                                                                                       {"NYC01", 2, "P"}});

    auto room = itemsOf(category("NYC01", "Room", 1));
    // Fatal on purpose, because the next lines index the groups.
    ASSERT_EQ(room.size(), 3u);
    EXPECT_EQ(namesOf(room[0]), (std::vector<std::string>{"Pillow", "Towel"}));
    EXPECT_EQ(namesOf(room[1]), (std::vector<std::string>{"Adapter", "Umbrella"}));
    // Sorted by purchase type first: none, then "Borrow/Buy" before "purchase".
    EXPECT_EQ(namesOf(room[2]), (std::vector<std::string>{"Newspaper", "Iron", "Slippers"}));

    auto bath = itemsOf(category("NYC01", "Bath", 2));
    EXPECT_EQ(bath.size(), 3u);
    EXPECT_EQ(namesOf(bath[0]), (std::vector<std::string>{"Pillow", "Towel"}));
    EXPECT_TRUE(bath[1].empty() && bath[2].empty());

    // A category without links still yields three lists, so callers can index them without
    // checking the size first. The same holds below for BOS02, which has no rows at all.
    auto empty = itemsOf(category("NYC01", "Empty", 3));
    ASSERT_EQ(empty.size(), 3u);
    EXPECT_TRUE(empty[0].empty() && empty[1].empty() && empty[2].empty());
    EXPECT_EQ(itemsOf(category("BOS02", "Room", 1)).size(), 3u);

    std::vector<OSTCategory> listed;
    categories.fetchCategoriesWithTesselCode(
        "NYC01", [&](std::vector<OSTCategory> found) { listed = std::move(found); }, failNever);
    EXPECT_EQ(namesOf(listed), (std::vector<std::string>{"Room", "Bath", "Empty"}));
}

// A lower rank is better. Sorted, the ranks run 1 Ice, 2 Water, 3 Lamp, then 4 for Blanket, Fan
// and Robe; with only two places left, the name order keeps Blanket and Fan and cuts Robe.
TEST_F(CatalogueStoreTest, PopularItemsAreTheFiveBestRanksWithTiesByName) {
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(
        "NYC01", {item("1", "Robe", "c", 4), item("2", "Ice", "c", 1), item("3", "Comb", "c", 7),
                  item("4", "Water", "c", 2), item("5", "Blanket", "c", 4), item("6", "Soap", "c", 9),
                  item("7", "Lamp", "c", 3), item("8", "Fan", "c", 4)});
    // Rank 0 would head the NYC01 list if the query did not filter by property.
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("BOS02",
                                                                     {item("9", "Anchor", "c", 0, "BOS02")});
    EXPECT_EQ(namesOf(popular("NYC01")),
              (std::vector<std::string>{"Ice", "Water", "Lamp", "Blanket", "Fan"}));
    EXPECT_EQ(namesOf(popular("BOS02")), std::vector<std::string>{"Anchor"});
    EXPECT_TRUE(popular("SFO03").empty());
}

TEST_F(CatalogueStoreTest, SearchMatchesEveryWordAnywhereIgnoringCase) {
    // The names are near misses for one another: Bathrobe has "bath" but not "towel", and
    // Handstand would match "d_t" if the underscore counted as a wildcard, since it contains
    // "dst".
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(
        "NYC01", {item("1", "Towel"), item("2", "Towel, bath"), item("3", "Bath Towel"),
                  item("4", "Bathrobe"), item("5", "Kid's towel"), item("6", "100% cotton towel"),
                  item("7", "Hand_towel"), item("8", "Handstand"), item("9", "Back\\slash")});
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(
        "BOS02", {item("1", "Bath towel", "complimentary", std::nullopt, "BOS02")});

    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {"bath towel", {"Bath Towel", "Towel, bath"}},
        {"  bath  TOWEL ", {"Bath Towel", "Towel, bath"}},
        {"BATHR", {"Bathrobe"}},
        {"kid's", {"Kid's towel"}},
        {"100%", {"100% cotton towel"}},
        {"0% towel", {"100% cotton towel"}},
        {"d_t", {"Hand_towel"}},
        {"%", {"100% cotton towel"}},
        {"k\\s", {"Back\\slash"}},
        {"' OR '1'='1", {}},
        {"robe towel", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(namesOf(search("NYC01", c.text)), c.names) << "searching for \"" << c.text << "\"";
    }
    // Text without any word sets no condition, so the property's whole catalogue of nine comes
    // back. A tab counts as a separator just like a space.
    EXPECT_EQ(search("NYC01", "").size(), 9u);
    EXPECT_EQ(search("NYC01", "   \t ").size(), 9u);
    EXPECT_EQ(namesOf(search("BOS02", "bath")), std::vector<std::string>{"Bath towel"});
}

TEST_F(CatalogueStoreTest, ASearchDuringAReplacementSeesTheLastCommittedCatalogueWithoutWaiting) {
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(
        "NYC01", {item("A", "Bath Towel"), item("B", "Bath Robe")});
    // The two promises fix the order of events: the writer signals halfWritten once its
    // uncommitted rows are in place, and the main thread signals searched once its own search is
    // done.
    std::promise<void> halfWritten;
    std::promise<void> searched;
    std::vector<std::string> seenInside;
    // A replacement held open half-way on the store's queue: the old rows deleted, one new one written.
    std::thread writer([&] {
        // Runs on its own thread to leave the main thread free to search while the transaction is
        // open. The call has to return only after the block has finished, because seenInside is
        // read straight after the join.
        OSTDatabaseController::shared().runDatabaseBlockInTransaction([&](SqliteConnection& db, bool&) {
            // Plain SQL instead of replaceAllItemsForTesselCode, because the replacement has to
            // pause between its writes and its commit.
            EXPECT_TRUE(db.execute("DELETE FROM item WHERE tesselCode = 'NYC01'").ok());
            EXPECT_TRUE(
                db.execute("INSERT INTO item (tesselCode, code, name) VALUES ('NYC01', 'C', 'Bath Mat')")
                    .ok());
            seenInside = namesOf(search("NYC01", "bath"));  // the transaction reads its own rows
            halfWritten.set_value();
            // The time limit prevents a deadlock: if the main search were held up by this
            // transaction, the writer would give up after ten seconds and commit, and the test
            // would fail instead of hanging.
            searched.get_future().wait_for(std::chrono::seconds(10));
        });
    });
    halfWritten.get_future().wait();
    auto start = std::chrono::steady_clock::now();
    // Both old rows are expected and Bath Mat is not, since neither the delete nor the insert has
    // been committed yet.
    EXPECT_EQ(namesOf(search("NYC01", "bath")), (std::vector<std::string>{"Bath Robe", "Bath Towel"}));
    // Two seconds is far below the writer's ten, so a search that had to wait for the commit
    // cannot pass as a slow one.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the search waited";
    // Must come before the join, which would otherwise sit out the writer's full time limit.
    searched.set_value();
    writer.join();
    EXPECT_EQ(seenInside, (std::vector<std::string>{"Bath Mat"}));
    EXPECT_EQ(namesOf(search("NYC01", "bath")), (std::vector<std::string>{"Bath Mat"}));
}

// Both properties use item code "1" and category number 1, so a replacement that ignored the
// tesselCode would hit the other one's rows. The apostrophe in O'HARE also checks that the code
// reaches the SQL as a value and does not end a string literal.
TEST_F(CatalogueStoreTest, ReplacingOnePropertysCatalogueLeavesTheOthers) {
    auto& items = OSTItemDatabaseController::shared();
    items.replaceAllItemsForTesselCode("NYC01", {item("1", "Towel"), item("2", "Soap")});
    items.replaceAllItemsForTesselCode("O'HARE", {item("1", "Pillow", "c", 1, "O'HARE")});
    OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode("NYC01",
                                                                              {category("NYC01", "Bath", 1)});
    OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode("O'HARE",
                                                                              {category("O'HARE", "Bed", 1)});
    OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode("NYC01",
                                                                                      {{"NYC01", 1, "1"}});
    OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode("O'HARE",
                                                                                      {{"O'HARE", 1, "1"}});

    // The second round changes different tables for different properties. An empty list is a valid
    // replacement and simply removes that property's rows.
    items.replaceAllItemsForTesselCode("NYC01", {item("3", "Razor")});
    OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode("O'HARE", {});
    OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode("NYC01", {});

    EXPECT_EQ(namesOf(search("NYC01", "")), std::vector<std::string>{"Razor"});
    EXPECT_EQ(namesOf(search("O'HARE", "")), std::vector<std::string>{"Pillow"});
    // Reads the whole table with no property filter, so a row left behind or deleted by mistake
    // under either code would show.
    EXPECT_EQ(column("SELECT tesselCode || '/' || name FROM category"),
              std::vector<std::string>{"NYC01/Bath"});
    EXPECT_EQ(column("SELECT tesselCode || '/' || itemCode FROM itemToCategory"),
              std::vector<std::string>{"O'HARE/1"});
}

TEST_F(CatalogueStoreTest, ItemRequestsComeWithTheirItemsAndAreReplacedPerReservation) {
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(
        "NYC01", {item("T", "Towel"), item("S", "Soap", "borrow/buy"), item("R'1", "Robe")});
    auto& requests = OSTItemRequestDatabaseController::shared();
    // The requests are given in display order 2, 1, 3, 0 and must come back as Towel, Soap, Robe.
    // GONE has the lowest order, so it would come first if it were not dropped.
    requests.replaceAllItemRequestsForReservationNameId(
        "N'1", {request("NYC01", "N'1", "S", 2), request("NYC01", "N'1", "T", 1),
                request("NYC01", "N'1", "R'1", 3), request("NYC01", "N'1", "GONE", 0)});
    requests.replaceAllItemRequestsForReservationNameId("N2", {request("NYC01", "N2", "T", 1)});

    auto found = requestsOf("NYC01", "N'1");
    ASSERT_EQ(found.size(), 3u);  // the request for an unknown item is dropped by the join
    EXPECT_EQ(found[0].item.name, "Towel");
    EXPECT_EQ(found[1].item.name, "Soap");
    EXPECT_EQ(found[1].item.purchaseType, "borrow/buy");
    EXPECT_EQ(found[1].status, "Pending");
    EXPECT_EQ(found[1].quantity, 2);
    EXPECT_EQ(found[1].reservationNameId, "N'1");
    EXPECT_EQ(found[2].item.code, "R'1");
    // The reservation alone is not enough to find a request; the property must match too.
    EXPECT_TRUE(requestsOf("BOS02", "N'1").empty());

    // Replaces three stored requests with one, so the Towel and Robe requests must disappear while
    // those of N2 stay. The empty list further down clears the reservation altogether.
    requests.replaceAllItemRequestsForReservationNameId("N'1", {request("NYC01", "N'1", "S", 1)});
    EXPECT_EQ(requestsOf("NYC01", "N'1").size(), 1u);
    EXPECT_EQ(requestsOf("NYC01", "N2").size(), 1u);
    requests.replaceAllItemRequestsForReservationNameId("N'1", {});
    EXPECT_TRUE(requestsOf("NYC01", "N'1").empty());
    EXPECT_EQ(requestsOf("NYC01", "N2").size(), 1u);
}

}  // namespace
}  // namespace ost::test
