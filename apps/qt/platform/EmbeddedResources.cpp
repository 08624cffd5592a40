#include "EmbeddedResources.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace ost {

namespace {

// Copies older than this are left by builds that have since been replaced.
constexpr qint64 kStaleCopyAgeSeconds = 7 * 24 * 60 * 60;

struct EmbeddedFile {
    QString source;
    QString relative;
};

// The file's contents; none when it cannot be read.
std::optional<QByteArray> contentsOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

std::vector<EmbeddedFile> embeddedFiles(const QString& root) {
    const QDir base(root);
    std::vector<EmbeddedFile> files;
    QDirIterator entries(root, QDir::Files, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        files.push_back({source, base.relativeFilePath(source)});
    }
    std::sort(files.begin(), files.end(),
              [](const EmbeddedFile& a, const EmbeddedFile& b) { return a.relative < b.relative; });
    return files;
}

bool copyInto(const std::vector<EmbeddedFile>& files, const QString& folder, QString* error) {
    const QDir target(folder);
    for (const auto& file : files) {
        const QString destination = target.filePath(file.relative);
        if (!target.mkpath(QFileInfo(destination).path())) {
            *error = QStringLiteral("cannot make the folder of %1").arg(destination);
            return false;
        }
        if (!QFile::copy(file.source, destination)) {
            *error = QStringLiteral("cannot unpack %1 into %2").arg(file.relative, folder);
            return false;
        }
    }
    return true;
}

// A real folder (not a link) of this user that no one else can write to.
bool isOwnAndClosed(const QString& folder) {
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Every file there, with the contents it was built with: a file cut short, or changed even to the
// same size, makes the copy one not to read.
bool isWhole(const std::vector<EmbeddedFile>& files, const QString& folder) {
    const QDir copy(folder);
    return std::all_of(files.begin(), files.end(), [&copy](const EmbeddedFile& file) {
        const QFileInfo unpacked(copy.filePath(file.relative));
        if (!unpacked.isFile() || unpacked.isSymLink()) {
            return false;
        }
        // Byte for byte against the embedded copy, which is already in memory: no digest to work out
        // for either side at every start.
        auto embedded = contentsOf(file.source);
        auto copied = contentsOf(unpacked.filePath());
        return embedded && copied && *embedded == *copied;
    });
}

void removeStaleCopies(const QString& cacheFolder, const QString& current) {
    const QDateTime cutoff = QDateTime::currentDateTimeUtc().addSecs(-kStaleCopyAgeSeconds);
    const QFileInfoList entries =
        QDir(cacheFolder)
            .entryInfoList({QStringLiteral("resources-*"), QStringLiteral("unpacking-*")},
                           QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.absoluteFilePath() != current && !entry.isSymLink() && entry.lastModified() < cutoff) {
            QDir(entry.absoluteFilePath()).removeRecursively();
        }
    }
}

// The shared copy of `files` in `cacheFolder`, unpacked there first if there is none; none when it
// cannot be made or is not to be trusted.
std::optional<QString> sharedCopy(const std::vector<EmbeddedFile>& files, const QString& digest,
                                  const QString& cacheFolder) {
    if (digest.isEmpty() || !QDir().mkpath(cacheFolder) || !isOwnAndClosed(cacheFolder)) {
        return std::nullopt;
    }
    const QDir cache(cacheFolder);
    const QString copy = cache.filePath(QStringLiteral("resources-") + digest);
    if (!QFileInfo::exists(copy)) {
        QTemporaryDir scratch(cache.filePath(QStringLiteral("unpacking-XXXXXX")));
        QString ignored;
        if (!scratch.isValid() || !copyInto(files, scratch.path(), &ignored)) {
            return std::nullopt;
        }
        // Fails when a start running beside this one renamed its copy into place first; that copy
        // is checked below like any other.
        if (std::rename(QFile::encodeName(scratch.path()).constData(), QFile::encodeName(copy).constData()) ==
            0) {
            scratch.setAutoRemove(false);
            removeStaleCopies(cacheFolder, copy);
        }
    }
    if (isOwnAndClosed(copy) && isWhole(files, copy)) {
        return copy;
    }
    return std::nullopt;
}

}  // namespace

QString EmbeddedResources::defaultCacheFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("ostrel"));
}

std::unique_ptr<EmbeddedResources> EmbeddedResources::unpack(QString* error, const QString& digest,
                                                             const QString& root,
                                                             const QString& cacheFolder) {
    const std::vector<EmbeddedFile> files = embeddedFiles(root);
    if (files.empty()) {
        *error = QStringLiteral("the app carries no resources under %1").arg(root);
        return nullptr;
    }
    std::unique_ptr<EmbeddedResources> resources(new EmbeddedResources());
    resources->files_ = static_cast<int>(files.size());
    if (!cacheFolder.isEmpty()) {
        if (auto copy = sharedCopy(files, digest, cacheFolder)) {
            resources->folder_ = *copy;
            return resources;
        }
    }
    auto scratch =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ostrel-resources-XXXXXX"));
    if (!scratch->isValid()) {
        *error =
            QStringLiteral("cannot make a folder for the app's resources: %1").arg(scratch->errorString());
        return nullptr;
    }
    if (!copyInto(files, scratch->path(), error)) {
        return nullptr;
    }
    resources->folder_ = scratch->path();
    resources->private_ = std::move(scratch);
    return resources;
}

}  // namespace ost
