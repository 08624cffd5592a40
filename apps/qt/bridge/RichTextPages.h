#pragma once

#include <QHash>
#include <QString>

#include <string>

namespace ost {

// The HTML the rich-text delegates show, as the sanitizer wrote it (the app's own style sheets already
// inside as <style> elements: the window never edits the markup), with its base folder. Which page an
// element shows, also after a followed link, is the core's (InPlacePages).
class RichTextPages {
  public:
    struct Page {
        QString html;
        QString baseUrl;  // file:///folder/
    };

    Page pageFor(const std::string& html, const std::string& baseFolder);

  private:
    Page prepared(const std::string& html, const std::string& baseFolder);

    QHash<QString, Page> cache_;
};

}  // namespace ost
