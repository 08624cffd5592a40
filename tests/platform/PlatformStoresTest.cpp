#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/AppContext.h"
#include "platform/AtomicFile.h"
#include "platform/FileKeychain.h"
#include "platform/Preferences.h"
#include "support/TestContext.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

// Keeps the permission bits and drops the file type bits. If stat fails, the expectation records
// it and the zeroed structure gives mode 0.
mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 0777;
}

TEST(PreferencesTest, ValuesSurviveAReopenAndRemoveAllEmptiesTheFile) {
    test::TestContext test;
    fs::path file = test.dataDirectory() / "prefs.json";
    {
        // The block ends this object before the file is opened again.
        Preferences preferences(file);
        preferences.setObject("welcome", true);
        preferences.setObject("OST_NODE_MOCKS_USER", "guest-7");
        preferences.setObject("ostBeaconDetectionRequestDates", {{"uuid-1-2", 1425571200.5}});
    }
    Preferences reopened(file);
    EXPECT_TRUE(reopened.boolForKey("welcome"));
    EXPECT_EQ(reopened.stringForKey("OST_NODE_MOCKS_USER"), "guest-7");
    EXPECT_DOUBLE_EQ((*reopened.objectForKey("ostBeaconDetectionRequestDates"))["uuid-1-2"].get<double>(),
                     1425571200.5);
    EXPECT_EQ(modeOf(file), 0600u);

    reopened.removeAll();
    // Read through another new object, which shows that the removal reached the file.
    EXPECT_FALSE(Preferences(file).objectForKey("welcome").has_value());
}

TEST(PreferencesTest, ACorruptFileStartsEmptyInsteadOfFailing) {
    test::TestContext test;
    fs::path file = test.dataDirectory() / "prefs.json";
    ASSERT_TRUE(AtomicFile::write(file, "{not json"));
    Preferences preferences(file);
    EXPECT_FALSE(preferences.objectForKey("welcome").has_value());
    preferences.setObject("welcome", false);
    EXPECT_FALSE(Preferences(file).boolForKey("welcome"));
    // Tells a stored false from an absent key; the line above could not do so if an absent key
    // also reads as false.
    EXPECT_TRUE(Preferences(file).objectForKey("welcome").has_value());
}

// Every start sets values that are usually already there; writing them again would put a file
// rewrite and a disk flush on the way to the first screen.
TEST(PreferencesTest, OnlyAChangeWritesAndSynchronizeRetriesAFailedWrite) {
    test::TestContext test;
    fs::path folder = test.dataDirectory() / "prefs";
    fs::create_directories(folder);
    fs::path file = folder / "prefs.json";
    Preferences preferences(file);
    preferences.setObject("welcome", true);
    ASSERT_TRUE(fs::exists(file));

    // The missing file serves as the probe: setting an equal value, removing an absent key and
    // synchronizing with nothing pending must all leave it missing.
    fs::remove(file);  // any write from here on makes it again
    preferences.setObject("welcome", true);
    preferences.removeObject("absent");
    EXPECT_TRUE(preferences.synchronize());
    EXPECT_FALSE(fs::exists(file));
    preferences.setObject("welcome", false);
    EXPECT_FALSE(Preferences(file).boolForKey("welcome"));

    fs::remove_all(folder);  // a file where the folder was: the next write fails
    ASSERT_TRUE(AtomicFile::write(folder, "in the way"));
    // The write fails, but the value stays in memory and is still pending, so synchronize reports
    // false now and succeeds once the folder is back.
    preferences.setObject("valet", "A17");
    EXPECT_FALSE(preferences.synchronize());
    fs::remove(folder);
    fs::create_directories(folder);
    EXPECT_TRUE(preferences.synchronize());
    EXPECT_EQ(Preferences(file).stringForKey("valet"), "A17");
    // The retry writes the complete set of values, not just the one that failed: the file had gone
    // with its folder, and the earlier "welcome" is there again.
    EXPECT_FALSE(Preferences(file).boolForKey("welcome"));

    preferences.removeAll();
    fs::remove(file);
    // The first removal had values to clear and wrote the file; this one finds nothing to clear
    // and must not make it again.
    preferences.removeAll();
    EXPECT_FALSE(fs::exists(file));
}
TEST(FileKeychainTest, ItemsAreKeyedByServiceAndAccountAndOwnerOnly) {
    test::TestContext test;
    // The "Keychain" folder does not exist yet, so storing the first item has to create it.
    fs::path file = test.dataDirectory() / "Keychain" / "keychain.json";
    {
        FileKeychain keychain(file);
        EXPECT_TRUE(
            keychain.setPassword("session-1", "com.ostrel.mystay", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"));
        EXPECT_TRUE(keychain.setPassword("veyra", "com.ostrel.mystay",
                                         "OST_KEYCHAIN_MANAGER_AUTHORIZATION_TYPE_KEY"));
        EXPECT_TRUE(
            keychain.setPassword("other", "another.service", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"));
    }
    FileKeychain reopened(file);
    EXPECT_EQ(reopened.passwordForService("com.ostrel.mystay", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"),
              "session-1");
    EXPECT_EQ(reopened.passwordForService("another.service", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"),
              "other");
    EXPECT_TRUE(reopened.deletePassword("com.ostrel.mystay", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"));
    // A second deletion finds no item and says so by returning false.
    EXPECT_FALSE(reopened.deletePassword("com.ostrel.mystay", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"));
    EXPECT_FALSE(
        FileKeychain(file).passwordForService("com.ostrel.mystay", "OST_KEYCHAIN_MANAGER_SESSION_ID_KEY_V2"));
    EXPECT_EQ(modeOf(file), 0600u);
    // Masks out the owner's bits: the folder must give nothing to group or others.
    EXPECT_EQ(modeOf(file.parent_path()) & 0077, 0u);
}

TEST(AppContextTest, SharedInstancesAreCreatedOnceAndBelongToTheirContext) {
    struct Counter {
        int value = 0;
    };
    {
        test::TestContext test;
        // The instance is made on first request and returned by reference, so the 5 is seen by the
        // later request through the same context.
        AppContext::current().shared<Counter>().value = 5;
        EXPECT_EQ(&AppContext::current(), &test.context());
        EXPECT_EQ(test.context().shared<Counter>().value, 5);
    }
    // Made after the first context is gone. Its counter starts at 0, which a process-wide instance
    // would not.
    test::TestContext fresh;
    EXPECT_EQ(fresh.context().shared<Counter>().value, 0);
}

}  // namespace
}  // namespace ost
