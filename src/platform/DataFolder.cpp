#include "DataFolder.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ost {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kOwnerOnly = S_IRWXU;

// mkdir for each missing folder from the outermost down, so none of them is made with the umask's
// wider mode.
bool createMissing(const fs::path& folder) {
    struct stat info {};
    // lstat also succeeds on a link whose target is gone, so such a link counts as present here
    // and is left to the checks in prepare.
    if (::lstat(folder.c_str(), &info) == 0) {
        return true;
    }
    // Recursion ends at the first ancestor that exists, or at the root, which is its own parent.
    // With only /a present, /a/b/c makes /a/b and then /a/b/c.
    if (folder.has_parent_path() && folder.parent_path() != folder && !createMissing(folder.parent_path())) {
        return false;
    }
    // EEXIST counts as success because another process may create the folder between the lstat and
    // this call.
    return ::mkdir(folder.c_str(), kOwnerOnly) == 0 || errno == EEXIST;
}

// The folders the app keeps in the data folder (Documents, Keychain, Preferences, ...) must be the
// owner's own as much as the data folder is: one that another user made, or may write to, or a link
// to somewhere else, lets that user replace what the app writes there.
std::optional<std::string> refusalOfSubfolders(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const fs::path& entry = entries->path();
        struct stat info {};
        if (::lstat(entry.c_str(), &info) != 0 || !(S_ISDIR(info.st_mode) || S_ISLNK(info.st_mode))) {
            continue;
        }
        const std::string shown = entry.string();
        if (S_ISLNK(info.st_mode)) {
            return fmt::format(
                "\"{}\" in the data folder is a link to another place, so the app will not keep your data "
                "there. Remove it, or choose another folder with --data-dir.",
                shown);
        }
        if (info.st_uid != ::getuid()) {
            return fmt::format(
                "The folder \"{}\" in the data folder belongs to another user, so the app will not keep your "
                "data there. Remove it, or choose another folder with --data-dir.",
                shown);
        }
        if ((info.st_mode & S_IWOTH) != 0) {
            return fmt::format(
                "The folder \"{}\" in the data folder can be written by any user, so the app will not keep "
                "your data there. Make it yours alone (chmod 700), or choose another folder with --data-dir.",
                shown);
        }
    }
    if (error) {
        return fmt::format("The data folder \"{}\" cannot be read: {}.", folder.string(), error.message());
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DataFolder::prepare(const fs::path& folder, bool sharedFallback) {
    const std::string shown = folder.string();
    if (!createMissing(folder)) {
        return fmt::format("The data folder \"{}\" could not be created: {}.", shown, std::strerror(errno));
    }
    struct stat info {};
    // lstat: a link left in a shared folder by someone else is not followed.
    if (::lstat(folder.c_str(), &info) != 0) {
        return fmt::format("The data folder \"{}\" cannot be read: {}.", shown, std::strerror(errno));
    }
    if (sharedFallback && info.st_uid != ::getuid()) {
        return fmt::format(
            "The data folder \"{}\" belongs to another user, so the app will not keep your data there. "
            "Set HOME, or choose a folder of your own with --data-dir.",
            shown);
    }
    if (S_ISLNK(info.st_mode) && ::stat(folder.c_str(), &info) != 0) {
        return fmt::format("The data folder \"{}\" cannot be read: {}.", shown, std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return fmt::format("The data folder \"{}\" is not a folder.", shown);
    }
    if ((info.st_mode & S_IWOTH) != 0 && (info.st_mode & S_ISVTX) == 0) {
        return fmt::format(
            "The data folder \"{}\" can be written by any user, so the app will not keep your data there. "
            "Choose a folder only you can write to.",
            shown);
    }
    // The sticky bit keeps others from replacing what is there, not from making the app's folders
    // (Keychain, Preferences, ...) before it does.
    if ((info.st_mode & S_IWOTH) != 0) {
        return fmt::format(
            "The data folder \"{}\" is shared: any user may make folders in it, so the app will not keep "
            "your data there. Choose a folder only you can write to, such as one inside it made with "
            "mkdir -m 700.",
            shown);
    }
    return refusalOfSubfolders(folder);
}

fs::path DataFolder::sharedFallback() {
    std::error_code error;
    return fs::temp_directory_path(error) / ("ostrel-my-stay-" + std::to_string(::getuid()));
}

void DataFolder::createPrivateFolder(const fs::path& folder) {
    createMissing(folder);
}

}  // namespace ost
