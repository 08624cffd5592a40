#include "DownloadsFolder.h"

#include <QStandardPaths>

#include <cstdlib>

#include "platform/AppContext.h"
#include "platform/DataFolder.h"

namespace ost {

namespace fs = std::filesystem;

namespace {

// The session's word comes first, as for the console; Qt reads only the user-dirs.dirs file.
fs::path desktopDownloads() {
    if (const char* xdg = std::getenv("XDG_DOWNLOAD_DIR"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    QString located = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (located.startsWith(QLatin1Char('/'))) {
        return located.toStdString();
    }
    return AppContext::defaultDownloadsDirectory();
}

}  // namespace

fs::path DownloadsFolder::locate() {
    fs::path folder = desktopDownloads().lexically_normal();
    if (folder.filename().empty() && folder.has_parent_path()) {  // "~/Downloads/"
        folder = folder.parent_path();
    }
    // A folder that cannot be made shows when a file is saved: the guest is told then.
    DataFolder::createPrivateFolder(folder);
    return folder;
}

}  // namespace ost
