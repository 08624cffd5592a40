#include "DesktopFileUrlOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>

#include "platform/AppContext.h"
#include "platform/DebugLog.h"

namespace ost {

DesktopFileUrlOpener::DesktopFileUrlOpener(std::shared_ptr<UrlOpener> addresses, bool launch)
    : addresses_(std::move(addresses)), launch_(launch) {}

bool DesktopFileUrlOpener::isFileAddress(const std::string& url) {
    return QUrl(QString::fromStdString(url)).scheme().compare(QStringLiteral("file"), Qt::CaseInsensitive) ==
           0;
}

// Only what the app itself saved: a regular file directly in the downloads folder, of the two
// export types.
bool DesktopFileUrlOpener::isSavedExport(const std::string& url) {
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() || !address.isLocalFile()) {
        return false;
    }
    QFileInfo file(address.toLocalFile());
    QString folder = QString::fromStdString(AppContext::current().downloadsDirectory().string());
    return file.isFile() && !file.isSymLink() && QFileInfo(file.absolutePath()) == QFileInfo(folder) &&
           (file.suffix() == QStringLiteral("ics") || file.suffix() == QStringLiteral("jsonld"));
}

// A run without a person at the desktop (the tour, the self-test) hands no file to a program, and so
// says it cannot: the app then tells where the file is saved.
bool DesktopFileUrlOpener::canOpenURL(const std::string& url) const {
    return isFileAddress(url) ? launch_ && isSavedExport(url) : addresses_->canOpenURL(url);
}

bool DesktopFileUrlOpener::openURL(const std::string& url) {
    if (!isFileAddress(url)) {
        return addresses_->openURL(url);
    }
    if (!launch_ || !isSavedExport(url)) {
        return false;
    }
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode))) {
        OST_LOG("the desktop did not open {}", url);
        return false;
    }
    return true;
}

}  // namespace ost
