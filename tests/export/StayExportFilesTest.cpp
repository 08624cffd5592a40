#include <gtest/gtest.h>

#include <sys/stat.h>

#include "StayExportFixtures.h"
#include "export/OSTStayCalendarRecords.h"
#include "export/OSTStayExportFiles.h"
#include "platform/AppContext.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

class StayExportFilesTest : public ::testing::Test {
  protected:
    TestContext context;
};

TEST_F(StayExportFilesTest, FilesAreTheOwnersAloneUnderNamesTheAppMakes) {
    struct Case {
        const char* confirmation;
        const char* baseName;
    } cases[] = {
        {"44172810", "Ostrel-stay-44172810"},
        {"../../.ssh/authorized_keys", "Ostrel-stay-sshauthorizedkeys"},
        {"/etc/passwd", "Ostrel-stay-etcpasswd"},
        {"", "Ostrel-stay"},
        {"..", "Ostrel-stay"},
    };
    for (const auto& c : cases) {
        OSTReservation stay = exportedReservation();
        stay.confirmationNumber = c.confirmation;
        auto details = OSTStayExportDetails::forStay(stay, exportedProperty());
        ASSERT_TRUE(details);
        std::string name = OSTStayExportFiles::baseNameFor(*details);
        EXPECT_EQ(name, c.baseName) << c.confirmation;
        auto path = OSTStayExportFiles::save(name + ".ics", "BEGIN:VCALENDAR\r\n");
        ASSERT_TRUE(path);
        EXPECT_EQ(path->parent_path(), context.context().downloadsDirectory());
        struct stat info {};
        ASSERT_EQ(::stat(path->c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << *path;
    }
    EXPECT_FALSE(OSTStayExportFiles::save("../escape.ics", "x"));
    EXPECT_FALSE(OSTStayExportFiles::save(".hidden", "x"));
}

TEST_F(StayExportFilesTest, AFileAddressEscapesEverythingButThePath) {
    EXPECT_EQ(OSTStayExportFiles::fileUrlFor("/home/guest/My Downloads/Ostrel-stay-1.ics"),
              "file:///home/guest/My%20Downloads/Ostrel-stay-1.ics");
    EXPECT_EQ(OSTStayExportFiles::fileUrlFor("/tmp/a#b?c"), "file:///tmp/a%23b%3Fc");
}

TEST_F(StayExportFilesTest, TheRecordsLiveInThePreferencesAndGoWithThem) {
    OSTStayCalendarEntry entry;
    entry.added = true;
    entry.sequence = 2;
    entry.bookings.checkOutTime = Date::fromSeconds(1799270100);
    entry.hotelName = "Harbourline";
    OSTStayCalendarRecords::save("uid-1", entry);
    OSTStayCalendarEntry read = OSTStayCalendarRecords::entryFor("uid-1");
    EXPECT_TRUE(read.added);
    EXPECT_EQ(read.sequence, 2);
    EXPECT_EQ(read.bookings, entry.bookings);
    EXPECT_EQ(read.hotelName, "Harbourline");
    EXPECT_EQ(OSTStayCalendarRecords::allEntries().size(), 1u);

    context.context().preferences().removeAll();  // as the sign-out does
    EXPECT_FALSE(OSTStayCalendarRecords::entryFor("uid-1").added);
    EXPECT_TRUE(OSTStayCalendarRecords::allEntries().empty());
}

}  // namespace
}  // namespace ost::test
