#pragma once

#include <QHash>
#include <QString>

#include <string>

namespace ost {

// The HTML the rich-text delegates show, as the sanitizer wrote it (its own style sheets already
// inside as <style> elements: the window never edits the markup), with its base folder. A local page the
// guest opened by a link (after the screen allowed it) replaces the screen's page in that element
// until the screen shows a different page there.
class RichTextPages {
  public:
    struct Page {
        QString html;
        QString baseUrl;  // file:///folder/
    };

    Page pageFor(const std::string& elementId, const std::string& html, const std::string& baseFolder);

    // Opens a local link in the element that shows `currentHtml`; false when the address is not a
    // readable local page (the caller hands it to the system instead).
    bool navigate(const std::string& elementId, const std::string& currentHtml, const std::string& baseFolder,
                  const QString& address);

  private:
    struct Opened {
        std::string shownBy;  // the screen's html when the link was followed
        Page page;
    };

    Page prepared(const std::string& html, const std::string& baseFolder);

    QHash<QString, Page> cache_;
    QHash<QString, Opened> opened_;
};

}  // namespace ost
