/*
 * Makes sure the app's folder exists and decides whether it may hold the guest's data. The check
 * first creates whatever is missing, then inspects what really lies at the path, and hands back
 * either a message to show or nothing when the folder can be used. The creating step is shared
 * with the folders made inside it.
 */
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
    // This must come before the stat below overwrites info: for a link, the owner compared here is
    // that of the link itself.
    if (sharedFallback && info.st_uid != ::getuid()) {
        return fmt::format(
            "The data folder \"{}\" belongs to another user, so the app will not keep your data there. "
            "Set HOME, or choose a folder of your own with --data-dir.",
            shown);
    }
    // For a link, info now describes the target, so the type and mode checks below judge the
    // folder that would really be written to.
    if (S_ISLNK(info.st_mode) && ::stat(folder.c_str(), &info) != 0) {
        return fmt::format("The data folder \"{}\" cannot be read: {}.", shown, std::strerror(errno));
    }
    if (!S_ISDIR(info.st_mode)) {
        return fmt::format("The data folder \"{}\" is not a folder.", shown);
    }
    // Mode 0777 is refused, while 1777 passes, since the sticky bit keeps users from removing or
    // renaming each other's entries.
    if ((info.st_mode & S_IWOTH) != 0 && (info.st_mode & S_ISVTX) == 0) {
        return fmt::format(
            "The data folder \"{}\" can be written by any user, so the app will not keep your data there. "
            "Choose a folder only you can write to (or one with the sticky bit).",
            shown);
    }
    return std::nullopt;
}

fs::path DataFolder::sharedFallback() {
    std::error_code error;
    return fs::temp_directory_path(error) / ("ostrel-my-stay-" + std::to_string(::getuid()));
}

void DataFolder::createPrivateFolder(const fs::path& folder) {
    createMissing(folder);
}

}  // namespace ost
