#pragma once

#include <QHash>
#include <QString>

#include <string>

namespace ost {

// The HTML the rich-text delegates show. Qt's text renderer does not fetch linked style sheets, so
// each linked sheet under the page's base folder is inlined as a <style> block. Which page an element
// shows, also after a followed link, is the core's (InPlacePages).
class RichTextPages {
  public:
    struct Page {
        QString html;
        QString baseUrl;  // file:///folder/
    };

    Page pageFor(const std::string& html, const std::string& baseFolder);

    static QString inlineStyleSheets(const QString& html, const QString& baseFolder);

  private:
    Page prepared(const std::string& html, const std::string& baseFolder);

    QHash<QString, Page> cache_;
};

}  // namespace ost
