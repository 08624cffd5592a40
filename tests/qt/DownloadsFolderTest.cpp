#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "DownloadsFolder.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable (or clears it) for one case and puts the old value back afterwards.
class EnvironmentValue {
  public:
    EnvironmentValue(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value);
    }
    ~EnvironmentValue() { set(old_); }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

  private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

mode_t modeOf(const fs::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// The folder the Qt app saves exports in, as the desktop names it, in a home folder of the test's own.
TEST(DownloadsFolder, FollowsTheDesktopAndMakesAMissingFolderForTheOwnerAlone) {
    struct Case {
        const char* name;
        std::optional<std::string> environment;  // XDG_DOWNLOAD_DIR; "HOME" stands for the home folder
        std::optional<std::string> userDirs;     // the line in user-dirs.dirs, if there is the file
        std::string expected;                    // under the home folder
        bool existsBefore = false;               // made 0755 first: its mode is left alone
    };
    const Case cases[] = {
        {"nothing said: the usual folder", std::nullopt, std::nullopt, "Downloads"},
        {"the user-dirs file", std::nullopt, "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"", "Fetched"},
        {"the session's variable before the file", "HOME/Session/Files", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"",
         "Session/Files"},
        {"a relative variable is no folder", "Session", std::nullopt, "Downloads"},
        {"an empty variable is no folder", "", "XDG_DOWNLOAD_DIR=\"$HOME/Fetched\"", "Fetched"},
        {"a trailing separator", "HOME/Kept/", std::nullopt, "Kept"},
        {"an existing folder keeps its mode", std::nullopt, "XDG_DOWNLOAD_DIR=\"$HOME/Shared\"", "Shared",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const fs::path home = scratch.path().toStdString();
        const fs::path config = home / "config";
        fs::create_directories(config);
        if (c.userDirs) {
            std::ofstream(config / "user-dirs.dirs") << "# written by the test\n" << *c.userDirs << "\n";
        }
        if (c.existsBefore) {
            fs::create_directory(home / c.expected);
            ::chmod((home / c.expected).c_str(), 0755);
        }
        std::optional<std::string> variable = c.environment;
        if (variable && variable->rfind("HOME", 0) == 0) {
            variable = home.string() + variable->substr(4);
        }
        EnvironmentValue homeValue("HOME", home.string());
        EnvironmentValue configValue("XDG_CONFIG_HOME", config.string());
        EnvironmentValue downloadValue("XDG_DOWNLOAD_DIR", variable);

        const fs::path folder = DownloadsFolder::locate();
        EXPECT_EQ(folder, home / c.expected);
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(modeOf(folder), c.existsBefore ? 0755u : 0700u);
        if (std::string(c.expected).find('/') != std::string::npos) {
            EXPECT_EQ(modeOf(folder.parent_path()), 0700u) << "a missing parent is the owner's alone too";
        }
    }
}

}  // namespace
}  // namespace ost
