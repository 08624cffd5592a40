/*
 * Fills the room, attribute and association stores and reads them back through the controllers'
 * callbacks. A room gets its attributes through association rows, which pair a room number with an
 * attribute id, while the property code decides whose attributes count. The callbacks write to
 * locals that are read straight after the call, so the tests rely on each fetch calling back
 * before it returns. Some tests replace one whole table and leave the others as the fixture filled
 * them.
 */
#include <gtest/gtest.h>

#include <set>

#include "StoreTestSupport.h"
#include "store/OSTRoomAttributeDatabaseController.h"
#include "store/OSTRoomDatabaseController.h"
#include "store/OSTRoomToRoomAttributeDatabaseController.h"

namespace ost::test {
namespace {

// Only the number and the type are set, so attributes on a fetched room can only have come from
// the store.
OSTRoom room(std::string number, std::string type = "King") {
    OSTRoom r;
    r.roomNumber = std::move(number);
    r.type = std::move(type);
    return r;
}

OSTRoomAttribute attribute(std::string code, std::string id, std::string name, int64_t displayOrder) {
    OSTRoomAttribute a;
    a.tesselCode = std::move(code);
    a.roomAttributeId = std::move(id);
    a.name = std::move(name);
    a.displayOrder = displayOrder;
    return a;
}

// Keeps the order of the rooms, so a comparison checks the sorting too. A room without a number
// shows as "?", since reading an empty optional would be undefined.
std::vector<std::string> numbers(const std::vector<OSTRoom>& rooms) {
    std::vector<std::string> result;
    for (const auto& r : rooms) {
        result.push_back(r.roomNumber.value_or("?"));
    }
    return result;
}

std::vector<std::string> names(const std::vector<OSTRoomAttribute>& attributes) {
    std::vector<std::string> result;
    for (const auto& a : attributes) {
        result.push_back(a.name.value_or("?"));
    }
    return result;
}

// Property NYC01 has attributes view (V), high floor (H), quiet (Q) and balcony (B, on no room);
// BOS02 has its own attribute with the id V. Room 101 has V+H+Q, 102 has V+H, 103 has V, 104 none,
// and room O'1 (an apostrophe in its number) has Q.
class RoomStoreTest : public StoreTest {
  protected:
    // Rooms and attributes go in out of their expected order (103 before 101, Quiet before View),
    // so a sorted result cannot be mere insertion order.
    void SetUp() override {
        OSTRoomAttributeDatabaseController::shared().replaceAllRoomAttributesWithRoomAttributes({
            attribute("NYC01", "Q", "Quiet", 3),
            attribute("NYC01", "V", "View", 1),
            attribute("NYC01", "H", "High floor", 2),
            attribute("NYC01", "B", "Balcony", 0),
            attribute("BOS02", "W", "Waterfront", 1),
        });
        OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms(
            {room("103"), room("101", "Suite"), room("O'1"), room("104"), room("102")});
        OSTRoomToRoomAttributeDatabaseController::shared().replaceAllAssociationsWithAssociations({
            {"101", "V"},
            {"101", "H"},
            {"101", "Q"},
            {"102", "H"},
            {"102", "V"},
            {"103", "V"},
            {"O'1", "Q"},
        });
    }

    // Searches within NYC01. The flag tells an empty result from a callback that never came, which
    // would leave the same empty vector.
    std::vector<OSTRoom> search(const std::vector<OSTRoomAttribute>& attributes) {
        std::vector<OSTRoom> found;
        bool called = false;
        OSTRoomDatabaseController::shared().fetchRoomsWithAssociatedRoomAttributes(
            attributes, "NYC01", [&](std::vector<OSTRoom> rooms) {
                called = true;
                found = std::move(rooms);
            });
        EXPECT_TRUE(called);
        return found;
    }

    OSTRoomAttribute view = attribute("NYC01", "V", "View", 1);
    OSTRoomAttribute high = attribute("NYC01", "H", "High floor", 2);
    OSTRoomAttribute quiet = attribute("NYC01", "Q", "Quiet", 3);
};

TEST_F(RoomStoreTest, SearchFindsTheRoomsThatHaveEveryGivenAttribute) {
    struct Case {
        std::vector<OSTRoomAttribute> attributes;
        std::vector<std::string> rooms;
    };
    // With view and high, 101 and 102 match, while 103 has only V and drops out. An empty list
    // finds no room, not every room. A repeated attribute is not folded into one: {view, view}
    // finds nothing although {view} finds three rooms, so the given attributes have to be
    // distinct.
    const std::vector<Case> cases{
        {{view, high}, {"101", "102"}},
        {{high, view, quiet}, {"101"}},
        {{view}, {"101", "102", "103"}},
        {{quiet}, {"101", "O'1"}},
        {{}, {}},
        {{view, view}, {}},
        {{attribute("NYC01", "nope", "Nothing", 9)}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(numbers(search(cases[i].attributes)), cases[i].rooms) << "case " << i;
    }
}

TEST_F(RoomStoreTest, FoundRoomsCarryTheirAttributesInDisplayOrder) {
    // The search names two attributes, but a found room carries its full list: 101 also brings
    // Quiet. The links of 102 were stored H before V, so View coming first shows that displayOrder
    // (1 before 2) decides.
    auto found = search({view, high});
    // An assertion, because the lines below index into the result.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].type, "Suite");
    EXPECT_EQ(names(found[0].roomAttributes), (std::vector<std::string>{"View", "High floor", "Quiet"}));
    EXPECT_EQ(names(found[1].roomAttributes), (std::vector<std::string>{"View", "High floor"}));

    // Three edge cases: 104 has no links, O'1 has an apostrophe to get through the query, and the
    // last room has no number at all.
    std::vector<OSTRoom> rooms{room("104"), room("O'1"), OSTRoom{}};
    rooms[0].roomAttributes = {view};  // replaced, not added to
    OSTRoomDatabaseController::shared().addRoomAttributesToRooms(rooms, "NYC01");
    EXPECT_TRUE(rooms[0].roomAttributes.empty());
    EXPECT_EQ(names(rooms[1].roomAttributes), (std::vector<std::string>{"Quiet"}));
    EXPECT_TRUE(rooms[2].roomAttributes.empty());

    // Another property's code gives none of NYC01's attributes.
    OSTRoomDatabaseController::shared().addRoomAttributesToRooms(rooms, "BOS02");
    // O'1 still held Quiet from the call before, so this also shows that an old list is cleared
    // when nothing matches.
    EXPECT_TRUE(rooms[1].roomAttributes.empty());
}

TEST_F(RoomStoreTest, AvailableRoomsAreTwoAtMostAndTheSameForOneStay) {
    auto pick = [](const std::string& stayKey) {
        std::vector<OSTRoom> picked;
        bool called = false;
        OSTRoomDatabaseController::shared().fetchAvailableRooms("NYC01", stayKey,
                                                                [&](std::vector<OSTRoom> rooms) {
                                                                    called = true;
                                                                    picked = std::move(rooms);
                                                                });
        EXPECT_TRUE(called);
        return picked;
    };

    // Three rooms for a pick of two leave one out each time, so the choice can differ between
    // stays. The links from SetUp remain, so these rooms still get their attributes.
    OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms({room("101"), room("102"), room("103")});
    std::set<std::string> seen;
    std::set<std::string> firstChoices;
    for (int stay = 0; stay < 40; ++stay) {
        std::string key = "R";
        key += std::to_string(stay);
        auto picked = pick(key);
        ASSERT_EQ(picked.size(), 2u);
        EXPECT_NE(picked[0].roomNumber, picked[1].roomNumber);
        // Coming back to check-in: the same rooms in the same order.
        EXPECT_EQ(numbers(pick(key)), numbers(picked)) << key;
        // Kept apart from `seen` because it asks for more: a room could turn up in many picks and
        // yet never come first.
        firstChoices.insert(*picked[0].roomNumber);
        for (const auto& r : picked) {
            seen.insert(*r.roomNumber);
            if (r.roomNumber == "101") {
                EXPECT_EQ(names(r.roomAttributes), (std::vector<std::string>{"View", "High floor", "Quiet"}));
            }
        }
    }
    // Other stays are offered other rooms: every room comes first for some of forty stays.
    EXPECT_EQ(seen, (std::set<std::string>{"101", "102", "103"}));
    EXPECT_EQ(firstChoices, (std::set<std::string>{"101", "102", "103"}));

    // With one room in the table the pick is shorter than two; the room is not repeated to fill
    // it.
    OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms({room("102")});
    auto one = pick("R1");
    ASSERT_EQ(numbers(one), std::vector<std::string>{"102"});
    EXPECT_EQ(names(one[0].roomAttributes), (std::vector<std::string>{"View", "High floor"}));

    // With no rooms the callback still has to come, which `pick` checks, and it brings an empty
    // list.
    OSTRoomDatabaseController::shared().replaceAllRoomsWithRooms({});
    EXPECT_TRUE(pick("R1").empty());
}

TEST_F(RoomStoreTest, AttributesOfferedAreThoseOfTheAvailableRoomsOnce) {
    std::vector<OSTRoomAttribute> offered;
    OSTRoomAttributeDatabaseController::shared().fetchRoomAttributesForAvailableRoomsWithTesselCode(
        "NYC01", [&](std::vector<OSTRoomAttribute> found) { offered = std::move(found); });
    // V is linked to three rooms but offered once. Balcony is on no room and stays out, though its
    // displayOrder of 0 would put it first; Waterfront belongs to BOS02.
    EXPECT_EQ(names(offered), (std::vector<std::string>{"View", "High floor", "Quiet"}));

    // The attribute table is still full here; without links none of its rows is offered.
    OSTRoomToRoomAttributeDatabaseController::shared().replaceAllAssociationsWithAssociations({});
    bool called = false;
    OSTRoomAttributeDatabaseController::shared().fetchRoomAttributesForAvailableRoomsWithTesselCode(
        "NYC01", [&](std::vector<OSTRoomAttribute> found) {
            called = true;
            EXPECT_TRUE(found.empty());
        });
    EXPECT_TRUE(called);
}

TEST_F(RoomStoreTest, RoomAttributesOfOneRoomWithApostrophesInCodeAndNumber) {
    // Only the attributes are replaced. The link from O'1 to Q made in SetUp stays, and Q now
    // leads to Calme. An apostrophe in either value would end a quoted SQL literal early if it
    // were pasted in unescaped.
    OSTRoomAttributeDatabaseController::shared().replaceAllRoomAttributesWithRoomAttributes(
        {attribute("L'ÉTOILE", "Q", "Calme", 1)});
    std::vector<OSTRoomAttribute> found;
    OSTRoomAttributeDatabaseController::shared().fetchRoomAttributesWithTesselCode(
        "L'ÉTOILE", "O'1", [&](std::vector<OSTRoomAttribute> attributes) { found = std::move(attributes); });
    EXPECT_EQ(names(found), std::vector<std::string>{"Calme"});
    EXPECT_EQ(found[0].tesselCode, "L'ÉTOILE");
}

}  // namespace
}  // namespace ost::test
