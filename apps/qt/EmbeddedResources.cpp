#include "EmbeddedResources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace ost {

std::unique_ptr<EmbeddedResources> EmbeddedResources::unpack(QString* error) {
    std::unique_ptr<EmbeddedResources> resources(new EmbeddedResources());
    if (!resources->folder_.isValid()) {
        *error = QStringLiteral("cannot make a folder for the app's resources: %1")
                     .arg(resources->folder_.errorString());
        return nullptr;
    }
    const QDir root(QString::fromLatin1(kRoot));
    const QDir target(resources->folder_.path());
    QDirIterator files(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString relative = root.relativeFilePath(source);
        const QString destination = target.filePath(relative);
        if (!target.mkpath(QFileInfo(destination).path())) {
            *error = QStringLiteral("cannot make the folder of %1").arg(destination);
            return nullptr;
        }
        if (!QFile::copy(source, destination)) {
            *error = QStringLiteral("cannot unpack %1 into %2").arg(relative, target.path());
            return nullptr;
        }
        ++resources->files_;
    }
    if (resources->files_ == 0) {
        *error = QStringLiteral("the app carries no resources under %1").arg(root.path());
        return nullptr;
    }
    return resources;
}

}  // namespace ost
