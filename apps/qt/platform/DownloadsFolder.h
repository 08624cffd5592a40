#pragma once

#include <filesystem>

namespace ost {

// Where the guest's exports (a stay's calendar entry, its JSON-LD) are saved on this desktop: the
// folder the desktop names as its downloads folder, made for the owner alone when it is missing.
class DownloadsFolder {
  public:
    // $XDG_DOWNLOAD_DIR as the session sets it, else the desktop's downloads folder as Qt finds it
    // (user-dirs.dirs, else ~/Downloads), else the core's own default. A missing folder is created
    // (0700, as are its missing parents); one that exists keeps its mode.
    static std::filesystem::path locate();
};

}  // namespace ost
