#include "RichTextPages.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "ui/HtmlSanitizer.h"

namespace ost {

namespace {

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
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

QString RichTextPages::inlineStyleSheets(const QString& html, const QString& baseFolder) {
    static const QRegularExpression link(QStringLiteral("<link\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression stylesheet(QStringLiteral("rel\\s*=\\s*[\"']?stylesheet"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']([^\"']+)[\"']"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype last = 0;
    auto matches = link.globalMatch(html);
    while (matches.hasNext()) {
        auto match = matches.next();
        QString tag = match.captured(0);
        auto target = href.match(tag);
        if (!stylesheet.match(tag).hasMatch() || !target.hasMatch()) {
            continue;
        }
        // Only a sheet in the page's own folder: the sanitizer has already refused the others.
        auto file =
            HtmlSanitizer::localFileInFolder(target.captured(1).toStdString(), baseFolder.toStdString());
        QString css = file ? readText(QString::fromStdString(file->string())) : QString();
        out += html.mid(last, match.capturedStart() - last);
        out += css.isEmpty() ? tag : QStringLiteral("<style>") + css + QStringLiteral("</style>");
        last = match.capturedEnd();
    }
    out += html.mid(last);
    return out;
}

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
    Page page{inlineStyleSheets(QString::fromStdString(html), base), folderUrl(base)};
    cache_.insert(key, page);
    return page;
}

RichTextPages::Page RichTextPages::pageFor(const std::string& html, const std::string& baseFolder) {
    return prepared(html, baseFolder);
}

}  // namespace ost
