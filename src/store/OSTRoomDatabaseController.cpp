/*
 * Selects rooms to offer at check-in, either a small repeatable choice for a stay or those that
 * have all requested attributes. Both paths load the rooms first, then fill in their attributes
 * with one further query per room through OSTRoomAttributeDatabaseController, and finally call the
 * callback. The room table holds no property code, so the property passed in only affects which
 * attributes are added.
 */
#include "OSTRoomDatabaseController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "OSTDatabaseController.h"
#include "OSTRoomAttributeDatabaseController.h"
#include "platform/AppContext.h"

namespace ost {

namespace {

constexpr std::size_t kSuggestedRooms = 2;

// FNV-1a: the same value in every run and on every machine, unlike std::hash.
uint64_t stableHash(std::string_view text) {
    // The standard 64-bit starting value; changing it or the multiplier would reorder the rooms
    // offered to every stay.
    uint64_t hash = 14695981039346656037ULL;
    // Bytes are taken as unsigned so that non-ASCII characters hash alike on platforms where char
    // is signed. The multiplication wraps modulo 2 to the 64th, as intended for this hash.
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ULL;
    }
    return hash;
}

}  // namespace

OSTRoomDatabaseController& OSTRoomDatabaseController::shared() {
    return AppContext::current().shared<OSTRoomDatabaseController>();
}

void OSTRoomDatabaseController::fetchAvailableRooms(const std::string& tesselCode, const std::string& stayKey,
                                                    const RoomsCallback& onSuccess) {
    auto rooms =
        OSTDatabaseController::shared().runFetchForClass<OSTRoom>("SELECT * FROM room").allFetchedObjects();
    // The line break keeps key and number apart: without it, key "1" with room "23" would hash the
    // same as key "12" with room "3". The room number follows the hash as a tie-breaker, so equal
    // hashes still have a fixed order.
    auto rank = [&stayKey](const OSTRoom& room) {
        return std::pair(stableHash(stayKey + '\n' + room.roomNumber.value_or("")), room.roomNumber);
    };
    std::sort(rooms.begin(), rooms.end(),
              [&](const OSTRoom& a, const OSTRoom& b) { return rank(a) < rank(b); });
    // Only ever shortens the list; resizing unconditionally would pad a shorter one with empty
    // rooms.
    if (rooms.size() > kSuggestedRooms) {
        rooms.resize(kSuggestedRooms);
    }
    // Done after the cut, so attributes are queried for the offered rooms alone.
    addRoomAttributesToRooms(rooms, tesselCode);
    onSuccess(std::move(rooms));
}

void OSTRoomDatabaseController::fetchRoomsWithAssociatedRoomAttributes(
    const std::vector<OSTRoomAttribute>& roomAttributes, const std::string& tesselCode,
    const RoomsCallback& onSuccess) {
    std::vector<OSTRoom> rooms;
    // With no attributes the query is skipped, but the callback below still runs, with an empty
    // list.
    if (!roomAttributes.empty()) {
        std::vector<FieldValue> values;
        values.reserve(roomAttributes.size() + 1);
        for (const auto& attribute : roomAttributes) {
            // A missing identifier keeps its place, since the statement has one holder for each
            // attribute given.
            values.push_back(attribute.roomAttributeId ? FieldValue(*attribute.roomAttributeId)
                                                       : FieldValue());
        }
        // The count comes last because its parameter follows the IN list. With two attributes, a
        // room having both counts 2 and stays, while a room having one counts 1 and drops out. The
        // same attribute given twice demands 2 but can only count 1.
        values.emplace_back(static_cast<int64_t>(roomAttributes.size()));
        // The grouping already yields rooms by room number; the ORDER BY makes that order explicit.
        std::string sql = fmt::format(
            "SELECT r.* FROM room AS r JOIN roomToRoomAttribute AS rtra ON r.roomNumber = rtra.roomNumber "
            "WHERE rtra.roomAttributeId IN ({}) GROUP BY r.roomNumber "
            "HAVING COUNT(DISTINCT rtra.roomAttributeId) = ? ORDER BY r.roomNumber",
            OSTDatabaseController::toSqlArgumentHoldersWithNumHolders(
                static_cast<int>(roomAttributes.size())));
        rooms = OSTDatabaseController::shared().runFetchForClass<OSTRoom>(sql, values).allFetchedObjects();
        addRoomAttributesToRooms(rooms, tesselCode);
    }
    onSuccess(std::move(rooms));
}

bool OSTRoomDatabaseController::replaceAllRoomsWithRooms(const std::vector<OSTRoom>& rooms) {
    // The attributes of a room are not among its columns; they are added again on each read.
    static const std::vector<std::string> columns{"roomNumber", "type", "roomDescription", "imageUrl"};
    return OSTDatabaseController::shared().replaceAllRows("room", columns, "DELETE FROM room", {}, rooms);
}

void OSTRoomDatabaseController::addRoomAttributesToRooms(std::vector<OSTRoom>& rooms,
                                                         const std::string& tesselCode) {
    auto& attributes = OSTRoomAttributeDatabaseController::shared();
    for (auto& room : rooms) {
        // The callback finishes before this call returns, so it can hold a reference to the loop's
        // room. It assigns the list, replacing whatever attributes the room had.
        attributes.fetchRoomAttributesWithTesselCode(
            tesselCode, room.roomNumber,
            [&](std::vector<OSTRoomAttribute> found) { room.roomAttributes = std::move(found); });
    }
}

}  // namespace ost
