#pragma once

#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace ost {

// The resources folder the app reads (schema, style sheets, pages, images, brand logos), built into
// the binary under :/ostrel-resources. The core reads its resources as files, so they are unpacked:
// the app reads nothing from an installed share/ostrel or from the source checkout, and a moved or
// unpacked binary still works.
//
// Unpacking costs a file write per resource, too much for every start: the first start of a build
// unpacks into the user's cache (resources-<digest of the embedded files>, made whole in a scratch
// folder and renamed into place, so a start running beside it never sees half a copy) and later
// starts read that copy. The digest is worked out by the build (cmake/ResourcesDigest.cmake), so a
// start reads none of the files to name its copy. A copy that is not whole (a file missing, or its
// contents not the embedded file's by SHA-256), not the user's own, or writable by others is not
// trusted: the app then unpacks a private copy that goes when it does.
class EmbeddedResources {
  public:
    static constexpr const char* kRoot = ":/ostrel-resources";
    // Names the contents of the resources built into the app under kRoot.
    static const char* const kBuildDigest;

    // The resources under `root`, unpacked; none, with the reason in `error`, when no copy can be
    // written. `digest` names their contents: resources that differ must have digests that differ.
    // `cacheFolder` is where the shared copies live (empty: always a private copy).
    static std::unique_ptr<EmbeddedResources> unpack(QString* error, const QString& digest,
                                                     const QString& root = kRoot,
                                                     const QString& cacheFolder = defaultCacheFolder());

    // <the user's cache>/ostrel.
    static QString defaultCacheFolder();

    std::filesystem::path folder() const { return folder_.toStdString(); }
    // How many files the folder holds.
    int fileCount() const { return files_; }
    // Whether the folder is the shared copy in the cache (else a private one).
    bool shared() const { return private_ == nullptr; }

  private:
    EmbeddedResources() = default;

    std::unique_ptr<QTemporaryDir> private_;
    QString folder_;
    int files_ = 0;
};

}  // namespace ost
