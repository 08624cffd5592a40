#include <gtest/gtest.h>

#include <filesystem>

#include "checkin/OSTCheckInUtility.h"
#include "checkin/OSTRoomAttributeTableViewCell.h"
#include "checkin/OSTRoomDescriptionTableViewCell.h"
#include "checkin/OSTRoomPreviewView.h"
#include "support/TestContext.h"
#include "ui/UiStateText.h"

namespace ost::test {
namespace {

// Leaving the number empty gives the case that the preview and the title treat differently; image
// and description are the same for every room.
OSTRoom room(std::optional<std::string> number, std::optional<std::string> type = "King Deluxe") {
    OSTRoom made;
    made.roomNumber = std::move(number);
    made.type = std::move(type);
    made.imageUrl = "https://media.ostrel.example/rooms/king.jpg";
    made.roomDescription = "<p>A corner room.</p>";
    return made;
}

OSTRoomAttribute attribute(const char* id, const char* name, int64_t order) {
    return OSTRoomAttribute{"OSTHBR", id, name, order};
}

TEST(CheckInRoomPresentationTest, PreviewShowsTheRoomNumberBandOnlyForANumberedRoom) {
    UiElement numbered = OSTRoomPreviewView(room("1204")).element();
    EXPECT_EQ(
        renderElementText(numbered),
        "vstack [roomPreviewView]\n"
        "  image [roomImageView] address \"https://media.ostrel.example/rooms/king.jpg\"\n"
        "  panel #000000 opacity 0.65 padding 8 spacing 4\n"
        "    hstack\n"
        "      panel\n"
        "      label [roomNumberLabel] \"Room #1204\" centred font HelveticaNeue-Medium 18 colour #FFFFFF\n"
        "      panel\n");

    OSTRoomPreviewView unnumbered(room(std::nullopt));
    EXPECT_TRUE(unnumbered.isRoomNumberHidden());
    EXPECT_EQ(renderElementText(unnumbered.element()),
              "vstack [roomPreviewView]\n"
              "  image [roomImageView] address \"https://media.ostrel.example/rooms/king.jpg\"\n");

    // Reconfigured for a room with a number, the band comes back.
    unnumbered.configureForRoom(room("807"));
    EXPECT_EQ(unnumbered.roomNumberText(), "Room #807");
}

TEST(CheckInRoomPresentationTest, AttributeRowKeepsTheOrderItIsGiven) {
    OSTRoomAttributeTableViewCell cell;
    // The order values are 2 and 1, yet the names come out as given. The row does not sort, so
    // whoever fills it must pass the attributes in display order.
    cell.configureWithAttributes({attribute("b", "High Floor", 2), attribute("a", "Harbour View", 1)});
    EXPECT_EQ(cell.attributesText(), "High Floor, Harbour View");
    // A second call replaces the text entirely; an empty list must not leave the earlier names
    // standing.
    cell.configureWithAttributes({});
    EXPECT_EQ(cell.attributesText(), "");
}

TEST(CheckInRoomPresentationTest, DescriptionRowWrapsTheTextWithTheCheckInStyleSheet) {
    TestContext context;
    OSTRoomDescriptionTableViewCell cell;
    cell.configureWithRoom(room("1204"));
    EXPECT_EQ(cell.typeText(), "King Deluxe");
    EXPECT_EQ(
        cell.descriptionHtml(),
        "<link rel='stylesheet' type='text/css' href='check-in.css'><body><p>A corner room.</p></body>");
    // Kept in a local because the element found below lies inside its content.
    CustomTableViewCell row = cell.cell();
    ASSERT_EQ(row.content.size(), 1U);
    const UiElement* found =
        findElement(row.content.front(), OSTRoomDescriptionTableViewCell::kDescriptionId);
    ASSERT_NE(found, nullptr);
    const RichText* page = found->as<RichText>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->scrollEnabled);
    EXPECT_FALSE(page->opaque);
    // The page links its style sheet without a path, so it is looked up in the base folder. The
    // comparison of the HTML would still pass if a file were missing there, which is why the files
    // themselves are checked.
    for (const char* sheet : {"check-in.css", "room-description.css", "base.css"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(page->baseFolder) / sheet))
            << sheet;
    }
}

TEST(CheckInRoomPresentationTest, ConfirmationTitleNamesTypeAndNumber) {
    EXPECT_EQ(OSTCheckInUtility::confirmationTitleForRoom(room("1501", "Harbour Suite")),
              "You have selected a Harbour Suite room. Room #1501");
    EXPECT_EQ(OSTCheckInUtility::confirmationTitleForRoom(room(std::nullopt, "Harbour Suite")),
              "You have selected a Harbour Suite room.");
    // With no room at all even the type drops out, which gives the shortest of the three titles.
    EXPECT_EQ(OSTCheckInUtility::confirmationTitleForRoom(std::nullopt), "You have selected a room.");
}

}  // namespace
}  // namespace ost::test
