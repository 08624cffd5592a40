#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "OSTStayExportDetails.h"

namespace ost {

// Where the exports go: the downloads folder of the app context, under names the app makes itself
// (letters and digits of the confirmation number only, so nothing the service sends names a folder),
// written whole and readable by the owner alone.
class OSTStayExportFiles {
  public:
    // "Ostrel-stay-44172810", or "Ostrel-stay" without a usable confirmation number.
    static std::string baseNameFor(const OSTStayExportDetails& details);
    // The saved file, or none when it could not be written (logged).
    static std::optional<std::filesystem::path> save(const std::string& fileName,
                                                     const std::string& contents);
    // "file:///home/guest/Downloads/Ostrel-stay-44172810.ics", every byte outside the path's own
    // characters percent-escaped.
    static std::string fileUrlFor(const std::filesystem::path& path);
};

}  // namespace ost
