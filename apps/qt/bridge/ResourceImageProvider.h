#pragma once

#include <QColor>
#include <QMutex>
#include <QQuickImageProvider>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace ost {

// Serves the app's images to QML as "image://ostrel/<name>": `name` is the resource name the screens
// use ("CloseButton", "ResourceBundles/BrandLogos.bundle/abc"), looked up in the resources folder
// and its images folder as SVG, PNG or JPEG, then in the copies built into the app (kEmbeddedRoot),
// so an installed app draws without an images folder on disk. "image://ostrel/tint/RRGGBB/<name>" paints the
// image's shape in one colour (bar items are white). A missing image is drawn as a grey crossed box and
// logged, so it shows in screenshots rather than vanishing.
class ResourceImageProvider : public QQuickImageProvider {
  public:
    explicit ResourceImageProvider(QString resourcesFolder);

    // Where the app's own images sit among its Qt resources, laid out like the resources folder.
    static constexpr const char* kEmbeddedRoot = ":/ostrel-resources";

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

    // The file for an image name; none when the resources hold no such image.
    std::optional<QString> pathFor(const QString& name) const;

    // The names asked for that the resources do not hold, sorted.
    QStringList missingNames() const;

  private:
    QString resources_;
    mutable QMutex mutex_;
    QSet<QString> missing_;
};

}  // namespace ost
