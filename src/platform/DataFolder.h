#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ost {

// The folder that holds the guest's session, preferences and database. The app creates what is
// missing only for its owner (0700) and leaves the mode of a folder it finds alone, but it will not
// keep its data where another user can replace it: a folder anyone may write to (with the sticky bit
// too, as others could make the app's folders in it first), a shared fallback folder (in the
// temporary folder) that another user owns, or a data folder whose own folders (Keychain,
// Preferences, ...) another user owns or may write to, or that are links to somewhere else.
class DataFolder {
  public:
    // Creates `folder` (and its missing parents) for the owner alone when it is missing. Returns
    // why the app must not use it, or none when it may. Asking again is harmless.
    static std::optional<std::string> prepare(const std::filesystem::path& folder) {
        return prepare(folder, folder == sharedFallback());
    }
    static std::optional<std::string> prepare(const std::filesystem::path& folder, bool sharedFallback);

    // The folder used when there is no home folder: $TMPDIR/ostrel-my-stay-UID.
    static std::filesystem::path sharedFallback();

    // Creates a folder inside the data folder for the owner alone; an existing one is left as it is.
    static void createPrivateFolder(const std::filesystem::path& folder);
};

}  // namespace ost
