#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/DebugLog.h"

namespace ost {

DesktopUrlOpener::DesktopUrlOpener(bool launch) : launch_(launch) {}

bool DesktopUrlOpener::canOpenURL(const std::string& url) const {
    QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid()) {
        return false;
    }
    QString scheme = address.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

bool DesktopUrlOpener::openURL(const std::string& url) {
    if (!canOpenURL(url)) {
        return false;
    }
    if (launch_ && !QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) {
        OST_LOG("the desktop did not open {}", url);
        return false;
    }
    return true;
}

}  // namespace ost
