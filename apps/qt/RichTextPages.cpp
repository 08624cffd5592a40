#include "RichTextPages.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <fmt/format.h>

#include "platform/AppContext.h"
#include "platform/DebugLog.h"
#include "ui/HtmlSanitizer.h"

namespace ost {

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened reads the same as an empty one, and the callers treat both
        // as nothing to show.
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QString folderUrl(const QString& folder) {
    if (folder.isEmpty()) {
        return {};
    }
    QString url = QUrl::fromLocalFile(folder).toString();
    return url.endsWith('/') ? url : url + '/';
}

}  // namespace

RichTextPages::Page RichTextPages::prepared(const std::string& html, const std::string& baseFolder) {
    QString base = QString::fromStdString(baseFolder);
    QString key = base + QChar(0) + QString::fromStdString(html);
    auto found = cache_.constFind(key);
    if (found != cache_.constEnd()) {
        return *found;
    }
    if (cache_.size() > 32) {
        cache_.clear();
    }
    Page page{QString::fromStdString(html), folderUrl(base)};
    cache_.insert(key, page);
    return page;
}

RichTextPages::Page RichTextPages::pageFor(const std::string& elementId, const std::string& html,
                                           const std::string& baseFolder) {
    QString id = QString::fromStdString(elementId);
    auto opened = opened_.find(id);
    if (opened != opened_.end()) {
        if (opened->shownBy == html) {
            return opened->page;
        }
        // Forgotten for good: if the screen later goes back to the earlier HTML, it gets its own
        // page and not the one the link opened.
        opened_.erase(opened);
    }
    return prepared(html, baseFolder);
}

bool RichTextPages::navigate(const std::string& elementId, const std::string& currentHtml,
                             const std::string& baseFolder, const QString& address) {
    // A page beside the shown one, never a file: address or a path out of its folder.
    auto file = HtmlSanitizer::localFileInFolder(address.toStdString(), baseFolder);
    if (!file) {
        if (!HtmlSanitizer::isAllowedLink(address.toStdString(), baseFolder)) {
            debugLog(fmt::format("Error: a link out of the page's folder was not opened: {}",
                                 address.toStdString()));
        }
        return false;
    }
    QString path = QString::fromStdString(file->string());
    if (!QFileInfo(path).isFile()) {
        return false;
    }
    QString html = readText(path);
    if (html.isEmpty()) {
        return false;
    }
    QString folder = QFileInfo(path).absolutePath();
    // Sheets and pictures from the app's resources; without an app, only from beside the page.
    AppContext* context = AppContext::currentOrNull();
    std::filesystem::path resources =
        context != nullptr ? context->resourcesDirectory() : std::filesystem::path(folder.toStdString());
    std::string safe = HtmlSanitizer::sanitized(html.toStdString(), {folder.toStdString(), resources});
    opened_.insert(QString::fromStdString(elementId),
                   Opened{currentHtml, Page{QString::fromStdString(safe), folderUrl(folder)}});
    return true;
}

}  // namespace ost
