/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * reads files back whole. Each write step runs only if the earlier ones succeeded, and a failure
 * removes the temporary file.
 */
#include "AtomicFile.h"

#include "DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace ost {

namespace fs = std::filesystem;

bool AtomicFile::write(const fs::path& path, const std::string& contents, fs::perms mode) {
    std::error_code error;
    if (path.has_parent_path() && !fs::exists(path.parent_path(), error)) {
        DataFolder::createPrivateFolder(path.parent_path());
        if (!fs::is_directory(path.parent_path(), error)) {
            return false;
        }
    }
    std::string temporary = path.string() + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return false;
    }
    // mkstemp picks its own permissions, so the requested mode is set explicitly before any
    // contents are written.
    bool ok = ::fchmod(fd, static_cast<mode_t>(mode)) == 0;
    const char* data = contents.data();
    size_t remaining = contents.size();
    while (ok && remaining > 0) {
        ssize_t written = ::write(fd, data, remaining);
        if (written <= 0) {
            ok = false;
            break;
        }
        data += written;
        remaining -= static_cast<size_t>(written);
    }
    ok = ok && ::fsync(fd) == 0;
    // The close comes first in the expression so that the descriptor is released even after a
    // failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
    }
    return ok;
}

std::optional<std::string> AtomicFile::read(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    // An empty file gives an empty string; none means it could not be opened.
    std::ostringstream buffer;
    buffer << stream.rdbuf();
    return buffer.str();
}

}  // namespace ost
