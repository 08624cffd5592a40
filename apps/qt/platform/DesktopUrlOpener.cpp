#include "DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/AddressRules.h"
#include "platform/DebugLog.h"

namespace ost {

DesktopUrlOpener::DesktopUrlOpener(bool launch) : launch_(launch) {}

namespace {

// The phone's "call after asking" form becomes the plain call link a desktop dialer knows.
QUrl desktopAddress(const std::string& url) {
    QString text = QString::fromStdString(url);
    if (text.startsWith(QStringLiteral("telprompt://"), Qt::CaseInsensitive)) {
        text = QStringLiteral("tel:") + text.mid(12);
    } else if (text.startsWith(QStringLiteral("telprompt:"), Qt::CaseInsensitive)) {
        text = QStringLiteral("tel:") + text.mid(10);
    }
    return QUrl(text, QUrl::StrictMode);
}

}  // namespace

bool DesktopUrlOpener::canOpenURL(const std::string& url) const {
    if (!AddressRules::permitted(AddressRules::Use::systemOpen, url)) {
        return false;
    }
    QUrl address = desktopAddress(url);
    if (!address.isValid()) {
        return false;
    }
    // What a desktop may have a handler for (a browser, a mail program, a softphone or messaging app,
    // a maps app); whether one is installed shows only when it is asked. A phone app's own scheme
    // never opens here, so the screens take their web fallback for it.
    QString scheme = address.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "tel" ||
           scheme == "sms" || scheme == "maps" || scheme == "geo";
}

bool DesktopUrlOpener::openURL(const std::string& url) {
    if (!canOpenURL(url)) {
        return false;
    }
    // In the form the rules let it go (a mail link with its subject and body only).
    std::string permitted = AddressRules::permitted(AddressRules::Use::systemOpen, url).value_or(url);
    if (launch_ && !QDesktopServices::openUrl(desktopAddress(permitted))) {
        OST_LOG("the desktop did not open {}", url);
        return false;
    }
    return true;
}

}  // namespace ost
