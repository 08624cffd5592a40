#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ost {

// Whole-file reads and writes. A write goes to a temporary file in the same folder, is flushed to
// disk and renamed over the target, so a reader sees the old file or the new one, never half of one.
class AtomicFile {
  public:
    // Creates missing parent folders (mode 0700). The file gets the given mode whatever the umask.
    static bool write(const std::filesystem::path& path, const std::string& contents,
                      std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                    std::filesystem::perms::owner_write);
    static std::optional<std::string> read(const std::filesystem::path& path);
};

}  // namespace ost
