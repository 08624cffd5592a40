#include "ResourceImageProvider.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "platform/DebugLog.h"

namespace ost {

namespace {

constexpr int kDefaultSide = 24;

QImage missingImage(QSize size) {
    if (!size.isValid() || size.isEmpty()) {
        size = QSize(kDefaultSide, kDefaultSide);
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xD6, 0xD7, 0xD6));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x93, 0x95, 0x96), 1));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, 0, size.width(), size.height());
    painter.drawLine(0, size.height(), size.width(), 0);
    return image;
}

QImage tinted(QImage image, const QColor& color) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

}  // namespace

ResourceImageProvider::ResourceImageProvider(QString resourcesFolder)
    : QQuickImageProvider(QQuickImageProvider::Image), resources_(std::move(resourcesFolder)) {}

std::optional<QString> ResourceImageProvider::pathFor(const QString& name) const {
    if (name.isEmpty() || name.contains("..")) {
        return std::nullopt;
    }
    static const QStringList extensions{".svg", ".png", ".jpg", ".jpeg"};
    const QString embedded = QString::fromLatin1(kEmbeddedRoot);
    QStringList folders{embedded, QDir(embedded).filePath("images")};
    if (!resources_.isEmpty()) {
        folders = QStringList{resources_, QDir(resources_).filePath("images")} + folders;
    }
    for (const QString& folder : folders) {
        for (const QString& extension : extensions) {
            QString path = QDir(folder).filePath(name + extension);
            if (QFileInfo::exists(path)) {
                return path;
            }
        }
    }
    // An image without a highlighted variant shows its plain one.
    static const QString highlighted = QStringLiteral("-Highlighted");
    if (name.endsWith(highlighted)) {
        return pathFor(name.chopped(highlighted.size()));
    }
    return std::nullopt;
}

QStringList ResourceImageProvider::missingNames() const {
    QMutexLocker lock(&mutex_);
    QStringList names(missing_.begin(), missing_.end());
    names.sort();
    return names;
}

QImage ResourceImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    QString name = id;
    std::optional<QColor> tint;
    if (name.startsWith("tint/")) {
        tint = QColor(QStringLiteral("#") + name.section('/', 1, 1));
        name = name.section('/', 2);
    }
    QImage image;
    if (auto path = pathFor(name)) {
        QImageReader reader(*path);
        QSize natural = reader.size();
        if (requestedSize.isValid() && !requestedSize.isEmpty() && natural.isValid()) {
            reader.setScaledSize(natural.scaled(requestedSize, Qt::KeepAspectRatio));
        } else if (requestedSize.width() > 0 && natural.isValid() && natural.width() > 0) {
            reader.setScaledSize(
                QSize(requestedSize.width(), natural.height() * requestedSize.width() / natural.width()));
        } else if (requestedSize.height() > 0 && natural.isValid() && natural.height() > 0) {
            reader.setScaledSize(
                QSize(natural.width() * requestedSize.height() / natural.height(), requestedSize.height()));
        }
        image = reader.read();
        if (image.isNull()) {
            OST_LOG("cannot read the image {}: {}", path->toStdString(), reader.errorString().toStdString());
        }
    } else {
        OST_LOG("no image named {}", name.toStdString());
        QMutexLocker lock(&mutex_);
        missing_.insert(name);
    }
    if (image.isNull()) {
        image = missingImage(requestedSize);
    } else if (tint) {
        image = tinted(std::move(image), *tint);
    }
    if (size != nullptr) {
        *size = image.size();
    }
    return image;
}

}  // namespace ost
