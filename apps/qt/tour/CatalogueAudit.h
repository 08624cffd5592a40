#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <mutex>
#include <string>

class QQuickItem;

namespace ost {

// Under the pseudo-locale every text the app writes itself reads in brackets ("[Šîĝñ Îñ ~~~]"); a
// text that shows without them did not go through the catalogue, unless it is the service's data.
// Data is told apart by kind: what the service's answers said (names, descriptions, codes), dates'
// month and day names, and texts without letters (numbers, prices, times). The guest's own typing
// and the local pages, which come per language rather than from the catalogue, are not looked at;
// nor are the pages' titles, which a page screen shows in its bar.
class CatalogueAudit {
  public:
    // Takes in one answer of the service (JSON); called from any thread.
    void noteAnswer(const std::string& body);
    // Takes in the <title> of every local page (*.html) under `folder`.
    void notePageTitles(const QString& folder);
    // The texts of `layer` (and everything in it) that escaped the catalogue.
    QStringList escapedTexts(const QQuickItem& layer) const;
    // Whether `text`, shown without the pseudo-locale's brackets, is still the service's data.
    bool isData(const QString& text) const;

  private:
    mutable std::mutex mutex_;
    QSet<QString> serviceTexts_;
};

}  // namespace ost
