#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace ost {

// The resources folder the app reads (schema, style sheets, pages, images, brand logos), built into
// the binary under :/ostrel-resources. The core reads its resources as files, so at start they are
// unpacked into a private temporary folder that goes when the app does: the app reads nothing from
// an installed share/ostrel or from the source checkout, and a moved or unpacked binary still works.
class EmbeddedResources {
  public:
    static constexpr const char* kRoot = ":/ostrel-resources";

    // Everything under kRoot, unpacked; none, with the reason in `error`, when it cannot be written.
    static std::unique_ptr<EmbeddedResources> unpack(QString* error);

    std::filesystem::path folder() const { return folder_.path().toStdString(); }
    // How many files were unpacked.
    int fileCount() const { return files_; }

  private:
    EmbeddedResources() = default;

    QTemporaryDir folder_{QDir::tempPath() + QStringLiteral("/ostrel-resources-XXXXXX")};
    int files_ = 0;
};

}  // namespace ost
