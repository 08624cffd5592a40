#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "StoreTestSupport.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTItemToCategoryDatabaseController.h"

namespace ost::test {
namespace {

// Writes numbered catalogues and requests through the queue, each into a scope of its own, so that
// every row carries the number of the write that made it and no later write removes it.
void write(int64_t number) {
    std::string scope = std::to_string(number);
    std::vector<OSTItem> items(200);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i].tesselCode = scope;
        items[i].code = std::to_string(i);
        items[i].popularityRank = number;
    }
    OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(scope, items);
    OSTItemToCategory link;
    link.tesselCode = scope;
    link.categoryDisplayOrder = number;
    OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode(scope, {link});
    OSTCategory category;
    category.tesselCode = scope;
    category.displayOrder = number;
    OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode(scope, {category});
    OSTItemRequest request;
    request.reservationNameId = scope;
    request.displayOrder = number;
    OSTItemRequestDatabaseController::shared().replaceAllItemRequestsForReservationNameId(scope, {request});
}

using WipeWhileWritingTest = StoreTest;

TEST_F(WipeWhileWritingTest, NoRowWrittenBeforeTheWipeRemainsAfterIt) {
    std::atomic<bool> stop{false};
    std::atomic<int64_t> finished{-1};  // the highest number whose write has returned
    std::thread writer([&] {
        for (int64_t number = 0; !stop; ++number) {
            write(number);
            finished = number;
        }
    });

    int64_t lastBefore = -1;
    for (int round = 0; round < 30; ++round) {
        while (finished < lastBefore + 2) {
            std::this_thread::yield();
        }
        lastBefore = finished;
        std::promise<void> wiped;
        context_.context().backgroundQueue().async([&] {
            database().deleteAllData();
            wiped.set_value();
        });
        wiped.get_future().wait();

        // Writes that ended before the wipe began must have lost every row; later ones may remain.
        std::string before = std::to_string(lastBefore);
        EXPECT_EQ(rowCount("item WHERE popularityRank <= " + before), 0) << "round " << round;
        EXPECT_EQ(rowCount("itemToCategory WHERE categoryDisplayOrder <= " + before), 0) << "round " << round;
        EXPECT_EQ(rowCount("category WHERE displayOrder <= " + before), 0) << "round " << round;
        EXPECT_EQ(rowCount("itemRequest WHERE displayOrder <= " + before), 0) << "round " << round;
    }
    stop = true;
    writer.join();
    EXPECT_GT(finished.load(), lastBefore);  // the writes went on during the wipes
    EXPECT_FALSE(context_.context().log().contains("Error:"));
}

}  // namespace
}  // namespace ost::test
