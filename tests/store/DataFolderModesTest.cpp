// Who may read and replace the guest's data on disk: a folder the app creates, and every file in it,
// is the owner's alone; a folder another user can swap files in is refused.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "platform/AppContext.h"
#include "platform/DataFolder.h"
#include "store/OSTDatabaseController.h"
#include "support/TemporaryFolder.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

// Uses lstat, so a symbolic link would report its own mode and not its target's. The mask keeps
// the set-id and sticky bits along with the permissions, which lets 01777 be compared exactly. If
// the call fails, the zeroed struct yields 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The umask most desktops start programs with, so the modes below come from the app, not the test.
class SharedUmask {
  public:
    // Under 022 a folder requested as 0777 ends up 0755 and a file requested as 0666 ends up 0644,
    // so the 0700 and 0600 expected below need the app to ask for them. The umask belongs to the
    // whole process, hence the restore in the destructor.
    SharedUmask() : previous_(::umask(022)) {}
    ~SharedUmask() { ::umask(previous_); }

  private:
    mode_t previous_;
};

TEST(DataFolderModes, AFreshFolderAndEveryFileInItAreTheOwnersAlone) {
    SharedUmask umask;
    test::TemporaryFolder scratch{"ostrel-modes"};
    ASSERT_FALSE(scratch.path().empty());
    // Neither "share" nor the folder below it exists yet, so the parent created on the way is
    // checked as well.
    fs::path data = scratch.path() / "share" / "ostrel-my-stay";
    {
        AppContextOptions options;
        options.dataDirectory = data;
        options.resourcesDirectory = OSTREL_SOURCE_RESOURCES_DIR;
        AppContext context(std::move(options));
        // prepare returns the reason for a refusal, or nothing when the folder is usable. The
        // second call only runs if the assertion fails, to print that reason.
        ASSERT_FALSE(DataFolder::prepare(data)) << *DataFolder::prepare(data);
        // Each store has to write something first, or there would be no preferences or keychain
        // file whose mode could be checked.
        context.preferences().setObject("welcome", true);
        context.preferences().synchronize();
        ASSERT_TRUE(context.keychain().setPassword("session-1", context.bundleIdentifier(), "session"));
        OSTDatabaseController& database = OSTDatabaseController::shared();
        fs::path file = database.appDatabasePath();

        for (const fs::path& folder :
             {scratch.path() / "share", data, data / "Documents", data / "Preferences", data / "Keychain"}) {
            EXPECT_EQ(modeOf(folder), 0700u) << folder;
        }
        // While the connection is open its write-ahead log and shared-memory index exist beside it.
        for (const fs::path& written :
             {file, fs::path(file.string() + "-wal"), fs::path(file.string() + "-shm"),
              data / "Preferences" / (context.bundleIdentifier() + ".json"),
              data / "Keychain" / "keychain.json"}) {
            EXPECT_EQ(modeOf(written), 0600u) << written;
        }
    }
}

struct ExistingFolderCase {
    const char* name;
    mode_t mode;
    bool refused;
};

// Without this, GoogleTest would print a failing parameter as raw bytes. It has to sit in the same
// namespace as the struct to be found.
void PrintTo(const ExistingFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class ExistingDataFolderTest : public ::testing::TestWithParam<ExistingFolderCase> {};

TEST_P(ExistingDataFolderTest, ItsModeIsLeftAloneAndAnyoneWritableIsRefused) {
    test::TemporaryFolder scratch{"ostrel-modes"};
    fs::path folder = scratch.path() / "data";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    // mkdir's mode is cut down by the umask, so 0777 could arrive as 0755; chmod sets the exact
    // bits, sticky bit included.
    ASSERT_EQ(::chmod(folder.c_str(), GetParam().mode), 0);

    std::optional<std::string> refusal = DataFolder::prepare(folder, false);

    EXPECT_EQ(refusal.has_value(), GetParam().refused) << refusal.value_or("");
    if (refusal) {
        EXPECT_NE(refusal->find(folder.string()), std::string::npos) << *refusal;
        EXPECT_NE(refusal->find("any user"), std::string::npos) << *refusal;
    }
    // Holds for accepted and refused folders alike: prepare does not tighten a folder that already
    // exists.
    EXPECT_EQ(modeOf(folder), GetParam().mode);
}

// The last two cases differ only in the sticky bit, which stops users from renaming or deleting
// files they don't own; that is why 01777 is accepted and 0777 is not. The names become test name
// suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Modes, ExistingDataFolderTest,
                         ::testing::Values(ExistingFolderCase{"OwnerOnly", 0700, false},
                                           ExistingFolderCase{"GroupReadable", 0750, false},
                                           ExistingFolderCase{"AnyoneWritable", 0777, true},
                                           ExistingFolderCase{"AnyoneWritableWithStickyBit", 01777, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DataFolderModes, TheSharedFallbackIsRefusedWhenAnotherUserOwnsIt) {
    test::TemporaryFolder scratch{"ostrel-modes"};
    fs::path mine = scratch.path() / "ostrel-my-stay-mine";
    ASSERT_FALSE(DataFolder::prepare(mine, true)) << "made here, so it is this user's";
    EXPECT_EQ(modeOf(mine), 0700u);

    // Someone else's: as root, a folder handed to "nobody"; otherwise the root folder, root's.
    fs::path theirs = scratch.path() / "ostrel-my-stay-theirs";
    // Only root can give a folder away with chown, so an ordinary user borrows one that root
    // already owns.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mkdir(theirs.c_str(), 0700), 0);
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    } else {
        theirs = "/";
    }
    // With true, ownership counts: even a folder with mode 0700 is refused if it belongs to
    // someone else. The same path passes below with false.
    auto refusal = DataFolder::prepare(theirs, true);
    ASSERT_TRUE(refusal);
    EXPECT_NE(refusal->find("another user"), std::string::npos) << *refusal;
    EXPECT_FALSE(DataFolder::prepare(theirs, false)) << "a folder named on purpose is the guest's choice";
}

}  // namespace
}  // namespace ost
