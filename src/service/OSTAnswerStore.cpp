/*
 * Turns parsed service answers into records and replaces the stored ones with them. Each JSON
 * answer is checked and converted on the calling thread, then written from a queue: properties on
 * the main queue, catalogues, rooms and item requests on the background queue. The outcome reaches
 * the caller through `then` or `failed`, on the main queue once writing was attempted, but
 * straight away on the calling thread when the answer has the wrong shape. Nothing is written in
 * that last case, so the records already stored stay.
 */
#include "OSTAnswerStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "AnswerFields.h"
#include "OSTCatalogueFetchTimes.h"
#include "OSTDataFreshness.h"
#include "OSTWebService.h"
#include "model/OSTCategory.h"
#include "model/OSTItem.h"
#include "model/OSTItemRequest.h"
#include "model/OSTItemToCategory.h"
#include "model/OSTPointOfInterest.h"
#include "model/OSTProperty.h"
#include "model/OSTRoom.h"
#include "model/OSTRoomAttribute.h"
#include "model/OSTRoomToRoomAttribute.h"
#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "store/OSTCategoryDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "store/OSTItemRequestDatabaseController.h"
#include "store/OSTItemToCategoryDatabaseController.h"
#include "store/OSTPointOfInterestDatabaseController.h"
#include "store/OSTPropertyDatabaseController.h"
#include "store/OSTReservationDatabaseController.h"
#include "store/OSTRoomAttributeDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"
#include "store/OSTRoomToRoomAttributeDatabaseController.h"

namespace ost {

namespace {

using Json = nlohmann::json;

// Gathers the lists nested in each property under `key` into one array, stamping each object with
// its property's code so the link survives. Property "A" with elements x and y and property "B"
// without the list give x and y, both marked "A". Properties that are not objects are skipped, and
// elements that are not objects are passed on unmarked. The input is left untouched because the
// elements are copied.
Json flattenNestedLists(const Json& properties, const char* key) {
    Json flattened = Json::array();
    if (!properties.is_array()) {
        return flattened;
    }
    for (const auto& property : properties) {
        if (!property.is_object()) {
            continue;
        }
        auto nested = property.find(key);
        if (nested == property.end() || !nested->is_array()) {
            continue;
        }
        auto code = property.find("tessel_code");
        for (const auto& element : *nested) {
            Json copy = element;
            if (copy.is_object() && code != property.end()) {
                copy["tessel_code"] = *code;
            }
            flattened.push_back(std::move(copy));
        }
    }
    return flattened;
}

// Runs `then` on the main queue after the work queued before it, or `failed` with the storage problem.
void reportOnMainQueue(bool stored, const std::string& what, OSTAnswerStore::Then then,
                       OSTAnswerStore::Failed failed) {
    // Either callback may be empty and is then skipped. The outcome is fixed when this is called,
    // so the write must be finished by then.
    AppContext::current().mainQueue().async(
        [stored, what, then = std::move(then), failed = std::move(failed)] {
            if (!stored) {
                if (failed) {
                    failed(OSTAnswerStore::storageProblem(what));
                }
            } else if (then) {
                then();
            }
        });
}

// The list's records; a nested list that is missing or not a list holds none.
template <class Record>
std::vector<Record> listOf(const Json& answer) {
    return OSTWebService::convertArray<Record>(answer).value_or(std::vector<Record>{});
}

// Calls `failed` before returning, not through a queue, so a caller may hear of the refusal while
// still inside its store call.
void refuse(const OSTServiceError& error, const OSTAnswerStore::Failed& failed) {
    OST_LOG("Error: {}", error);
    if (failed) {
        failed(error);
    }
}

}  // namespace

OSTServiceError OSTAnswerStore::wrongShape(const std::string& what) {
    return OSTServiceError::make(
        OSTServiceError::cannotParseResponse,
        fmt::format("The data couldn't be read because it isn't in the correct format: {}.", what), 200);
}

OSTServiceError OSTAnswerStore::storageProblem(const std::string& what) {
    return OSTServiceError::make(OSTServiceError::storageFailed,
                                 fmt::format("The phone's storage could not keep {}.", what));
}

nlohmann::json OSTAnswerStore::getRoomAttributesFromProperties(const nlohmann::json& properties) {
    return flattenNestedLists(properties, "room_attributes");
}

nlohmann::json OSTAnswerStore::getPointsOfInterestFromProperties(const nlohmann::json& properties) {
    return flattenNestedLists(properties, "points_of_interest");
}

bool OSTAnswerStore::storeReservations(const std::vector<OSTReservation>& reservations) {
    // Runs on the calling thread and reports through its result alone, unlike the other store
    // functions, which queue their writes.
    return OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(reservations);
}

// Lists each code once in order of first appearance: reservations with codes "A", "B", "A" give
// "A", "B". Reservations without a code add nothing.
std::vector<std::string> OSTAnswerStore::propertyCodesOf(const std::vector<OSTReservation>& reservations) {
    std::vector<std::string> tesselCodes;
    for (const auto& reservation : reservations) {
        if (reservation.tesselCode &&
            std::find(tesselCodes.begin(), tesselCodes.end(), *reservation.tesselCode) == tesselCodes.end()) {
            tesselCodes.push_back(*reservation.tesselCode);
        }
    }
    return tesselCodes;
}

void OSTAnswerStore::storeProperties(const nlohmann::json& answer, Then then, Failed failed) {
    // No value means the answer is not a list. An empty list is a valid answer and replaces the
    // stored properties with none.
    auto properties = OSTWebService::convertArray<OSTProperty>(answer);
    if (!properties) {
        refuse(wrongShape("the properties are not a list"), failed);
        return;
    }
    // Both nested lists are taken from the raw answer, in which the room attributes and points of
    // interest still sit inside their property.
    auto roomAttributes = listOf<OSTRoomAttribute>(getRoomAttributesFromProperties(answer));
    auto pointsOfInterest = listOf<OSTPointOfInterest>(getPointsOfInterestFromProperties(answer));
    AppContext::current().mainQueue().async([then = std::move(then), failed = std::move(failed),
                                             properties = std::move(*properties),
                                             roomAttributes = std::move(roomAttributes),
                                             pointsOfInterest = std::move(pointsOfInterest)] {
        bool stored = OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(properties);
        // The replacement stands before `&& stored` on purpose: the other way round, an earlier
        // failure would skip it. All three tables are attempted, and one failure is enough to make
        // the result false.
        stored = OSTRoomAttributeDatabaseController::shared().replaceAllRoomAttributesWithRoomAttributes(
                     roomAttributes) &&
                 stored;
        stored =
            OSTPointOfInterestDatabaseController::shared().replaceAllPointsOfInterestWithPointsOfInterest(
                pointsOfInterest) &&
            stored;
        if (!stored) {
            if (failed) {
                failed(storageProblem("the properties"));
            }
            return;
        }
        // Only an app that shows freshness has the instance; the time is kept either way.
        AppContext& context = AppContext::current();
        // Reached only when all three writes succeeded, so a failed one leaves the earlier update
        // time in place. It is saved before `then` runs, so whatever that opens can already read
        // the new time.
        context.preferences().setObject(OST_LAST_SUCCESSFUL_UPDATE, context.clock().now().secondsSince1970);
        context.preferences().synchronize();
        if (auto* freshness = context.installed<OSTDataFreshness>()) {
            freshness->markUpdated();
        }
        if (then) {
            then();
        }
    });
}

void OSTAnswerStore::storeCatalogue(const std::string& tesselCode, nlohmann::json answer, Then then,
                                    Failed failed) {
    // Checked before anything is moved out of the answer. Two lists being present also proves that
    // the answer is an object, which the indexing below relies on. Empty lists pass and clear the
    // stored catalogue of this property.
    if (!answerMember(answer, "categories").is_array() || !answerMember(answer, "items").is_array()) {
        refuse(wrongShape("the catalogue needs a list of categories and a list of items"), failed);
        return;
    }
    // Each category names its items by code; the associations keep that link once the codes are gone.
    std::vector<OSTItemToCategory> associations;
    Json categories = std::move(answer["categories"]);
    for (auto& category : categories) {
        if (!category.is_object()) {
            continue;
        }
        // The code comes from the request's argument and overrides one in the answer, so the
        // records belong to the property whose rows are replaced below.
        category["tessel_code"] = tesselCode;
        const Json& itemCodes = answerMember(category, "item_codes");
        if (itemCodes.is_array()) {
            for (const auto& itemCode : itemCodes) {
                // Makes one association per item code, each with the category's display order. A
                // category of order 2 with codes "X" and 7 gives two associations of order 2, for
                // "X" and for "7", since a number is kept as its text.
                associations.push_back(
                    OSTItemToCategory{tesselCode, answerInteger(answerMember(category, "display_order")),
                                      answerText(itemCode)});
            }
        }
        // This must follow the loop, because `itemCodes` refers to the member being erased.
        category.erase("item_codes");
    }
    auto categoryRecords = listOf<OSTCategory>(categories);
    Json items = std::move(answer["items"]);
    for (auto& item : items) {
        if (item.is_object()) {
            item["tessel_code"] = tesselCode;
        }
    }
    auto itemRecords = listOf<OSTItem>(items);
    // The converted records are moved into the task, so it needs nothing from the answer, which
    // may be gone when it runs.
    AppContext::current().backgroundQueue().async([tesselCode, then = std::move(then),
                                                   failed = std::move(failed),
                                                   categoryRecords = std::move(categoryRecords),
                                                   itemRecords = std::move(itemRecords),
                                                   associations = std::move(associations)] {
        bool stored = OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode(
            tesselCode, categoryRecords);
        // As with the properties, each replacement runs even after an earlier one failed, and only
        // then is the result combined.
        stored = OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(tesselCode, itemRecords) &&
                 stored;
        stored = OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode(
                     tesselCode, associations) &&
                 stored;
        // A catalogue the store did not keep is fetched again next time, not a day later.
        if (stored) {
            OSTCatalogueFetchTimes::recordFetchForTesselCode(tesselCode, AppContext::current().clock().now());
        }
        // Queued after the fetch time is recorded, so `then` finds both the catalogue and its time
        // in place.
        reportOnMainQueue(stored, "the catalogue", then, failed);
    });
}

void OSTAnswerStore::storeRooms(const nlohmann::json& answer, Then then, Failed failed) {
    auto rooms = OSTWebService::convertArray<OSTRoom>(answer);
    if (!rooms) {
        refuse(wrongShape("the rooms are not a list"), failed);
        return;
    }
    // The link between rooms and attributes is stored as pairs: a room with three attribute ids
    // gives three, and a room with none gives none. They are built before the rooms are moved into
    // the task.
    std::vector<OSTRoomToRoomAttribute> associations;
    for (const auto& room : *rooms) {
        for (const auto& roomAttributeId : room.roomAttributeIds) {
            associations.push_back(OSTRoomToRoomAttribute{room.roomNumber, roomAttributeId});
        }
    }
    AppContext::current().backgroundQueue().async([then = std::move(then), failed = std::move(failed),
                                                   rooms = std::move(*rooms),
                                                   associations = std::move(associations)] {
        bool stored = OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms(rooms);
        // Covers the associations of all rooms, matching the full replacement of the rooms above.
        // It runs even if that failed.
        stored = OSTRoomToRoomAttributeDatabaseController::shared().replaceAllAssociationsWithAssociations(
                     associations) &&
                 stored;
        reportOnMainQueue(stored, "the rooms", then, failed);
    });
}

void OSTAnswerStore::storeItemRequests(const std::string& tesselCode, const std::string& reservationNameId,
                                       const nlohmann::json& answer, Then then, Failed failed) {
    auto itemRequests = OSTWebService::convertArray<OSTItemRequest>(answer);
    if (!itemRequests) {
        refuse(wrongShape("the item requests are not a list"), failed);
        return;
    }
    // Both values are set from the arguments, whatever the answer held, so each request is filed
    // under the reservation whose rows are replaced.
    for (auto& itemRequest : *itemRequests) {
        itemRequest.reservationNameId = reservationNameId;
        itemRequest.tesselCode = tesselCode;
    }
    AppContext::current().backgroundQueue().async([reservationNameId, then = std::move(then),
                                                   failed = std::move(failed),
                                                   itemRequests = std::move(*itemRequests)] {
        // Only this reservation's requests are replaced; an empty answer removes them and leaves
        // those of other reservations alone.
        bool stored = OSTItemRequestDatabaseController::shared().replaceAllItemRequestsForReservationNameId(
            reservationNameId, itemRequests);
        reportOnMainQueue(stored, "the item requests", then, failed);
    });
}

}  // namespace ost
