#include "OSTAnswerStore.h"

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

// Runs `then` on the main queue after the work queued before it.
void thenOnMainQueue(OSTAnswerStore::Then then) {
    AppContext::current().mainQueue().async([then = std::move(then)] {
        if (then) {
            then();
        }
    });
}

template <class Record>
std::vector<Record> listOf(const Json& answer) {
    return OSTWebService::convertArray<Record>(answer).value_or(std::vector<Record>{});
}

}  // namespace

nlohmann::json OSTAnswerStore::getRoomAttributesFromProperties(const nlohmann::json& properties) {
    return flattenNestedLists(properties, "room_attributes");
}

nlohmann::json OSTAnswerStore::getPointsOfInterestFromProperties(const nlohmann::json& properties) {
    return flattenNestedLists(properties, "points_of_interest");
}

std::vector<std::string> OSTAnswerStore::storeReservations(const std::vector<OSTReservation>& reservations) {
    OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(reservations);
    std::vector<std::string> tesselCodes;
    for (const auto& reservation : reservations) {
        if (reservation.tesselCode &&
            std::find(tesselCodes.begin(), tesselCodes.end(), *reservation.tesselCode) == tesselCodes.end()) {
            tesselCodes.push_back(*reservation.tesselCode);
        }
    }
    return tesselCodes;
}

void OSTAnswerStore::storeProperties(const nlohmann::json& answer, Then then) {
    auto properties = listOf<OSTProperty>(answer);
    auto roomAttributes = listOf<OSTRoomAttribute>(getRoomAttributesFromProperties(answer));
    auto pointsOfInterest = listOf<OSTPointOfInterest>(getPointsOfInterestFromProperties(answer));
    AppContext::current().mainQueue().async([then = std::move(then), properties = std::move(properties),
                                             roomAttributes = std::move(roomAttributes),
                                             pointsOfInterest = std::move(pointsOfInterest)] {
        OSTPropertyDatabaseController::shared().replaceAllPropertiesWithProperties(properties);
        OSTRoomAttributeDatabaseController::shared().replaceAllRoomAttributesWithRoomAttributes(
            roomAttributes);
        OSTPointOfInterestDatabaseController::shared().replaceAllPointsOfInterestWithPointsOfInterest(
            pointsOfInterest);
        // Only an app that shows freshness has the instance; the time is kept either way.
        AppContext& context = AppContext::current();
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

void OSTAnswerStore::storeCatalogue(const std::string& tesselCode, nlohmann::json answer, Then then) {
    // Each category names its items by code; the associations keep that link once the codes are gone.
    std::vector<OSTItemToCategory> associations;
    Json categories = answerMember(answer, "categories");
    if (categories.is_array()) {
        for (auto& category : categories) {
            if (!category.is_object()) {
                continue;
            }
            category["tessel_code"] = tesselCode;
            const Json& itemCodes = answerMember(category, "item_codes");
            if (itemCodes.is_array()) {
                for (const auto& itemCode : itemCodes) {
                    associations.push_back(
                        OSTItemToCategory{tesselCode, answerInteger(answerMember(category, "display_order")),
                                          answerText(itemCode)});
                }
            }
            category.erase("item_codes");
        }
    }
    auto categoryRecords = listOf<OSTCategory>(categories);
    Json items = answerMember(answer, "items");
    if (items.is_array()) {
        for (auto& item : items) {
            if (item.is_object()) {
                item["tessel_code"] = tesselCode;
            }
        }
    }
    auto itemRecords = listOf<OSTItem>(items);
    AppContext::current().backgroundQueue().async(
        [tesselCode, then = std::move(then), categoryRecords = std::move(categoryRecords),
         itemRecords = std::move(itemRecords), associations = std::move(associations)] {
            OSTCategoryDatabaseController::shared().replaceAllCategoriesForTesselCode(tesselCode,
                                                                                      categoryRecords);
            OSTItemDatabaseController::shared().replaceAllItemsForTesselCode(tesselCode, itemRecords);
            OSTItemToCategoryDatabaseController::shared().replaceAllAssociationsForTesselCode(tesselCode,
                                                                                              associations);
            OSTCatalogueFetchTimes::recordFetchForTesselCode(tesselCode, AppContext::current().clock().now());
            thenOnMainQueue(then);
        });
}

void OSTAnswerStore::storeRooms(const nlohmann::json& answer, Then then) {
    auto rooms = listOf<OSTRoom>(answer);
    std::vector<OSTRoomToRoomAttribute> associations;
    for (const auto& room : rooms) {
        for (const auto& roomAttributeId : room.roomAttributeIds) {
            associations.push_back(OSTRoomToRoomAttribute{room.roomNumber, roomAttributeId});
        }
    }
    AppContext::current().backgroundQueue().async(
        [then = std::move(then), rooms = std::move(rooms), associations = std::move(associations)] {
            OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms(rooms);
            OSTRoomToRoomAttributeDatabaseController::shared().replaceAllAssociationsWithAssociations(
                associations);
            thenOnMainQueue(then);
        });
}

void OSTAnswerStore::storeItemRequests(const std::string& tesselCode, const std::string& reservationNameId,
                                       const nlohmann::json& answer, Then then) {
    auto itemRequests = listOf<OSTItemRequest>(answer);
    for (auto& itemRequest : itemRequests) {
        itemRequest.reservationNameId = reservationNameId;
        itemRequest.tesselCode = tesselCode;
    }
    AppContext::current().backgroundQueue().async(
        [reservationNameId, then = std::move(then), itemRequests = std::move(itemRequests)] {
            OSTItemRequestDatabaseController::shared().replaceAllItemRequestsForReservationNameId(
                reservationNameId, itemRequests);
            thenOnMainQueue(then);
        });
}

}  // namespace ost
