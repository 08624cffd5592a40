#include "RichTextPages.h"

#include <QUrl>

namespace ost {

namespace {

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

RichTextPages::Page RichTextPages::pageFor(const std::string& html, const std::string& baseFolder) {
    return prepared(html, baseFolder);
}

}  // namespace ost
