#include "OSTStayExportFiles.h"

#include <fmt/format.h>

#include <cctype>

#include "platform/AppContext.h"
#include "platform/AtomicFile.h"
#include "platform/DebugLog.h"

namespace ost {

namespace {
constexpr size_t kLongestNumberInName = 40;
}

std::string OSTStayExportFiles::baseNameFor(const OSTStayExportDetails& details) {
    std::string number;
    for (char c : details.confirmationNumber) {
        if (std::isalnum(static_cast<unsigned char>(c)) && number.size() < kLongestNumberInName) {
            number += c;
        }
    }
    return number.empty() ? "Ostrel-stay" : "Ostrel-stay-" + number;
}

std::optional<std::filesystem::path> OSTStayExportFiles::save(const std::string& fileName,
                                                              const std::string& contents) {
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.front() == '.') {
        OST_LOG("Error: refused to save an export as \"{}\"", fileName);
        return std::nullopt;
    }
    std::filesystem::path path = AppContext::current().downloadsDirectory() / fileName;
    if (!AtomicFile::write(path, contents)) {
        OST_LOG("Error: could not save {}", path.string());
        return std::nullopt;
    }
    return path;
}

std::string OSTStayExportFiles::fileUrlFor(const std::filesystem::path& path) {
    std::string url = "file://";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += fmt::format("%{:02X}", c);
        }
    }
    return url;
}

}  // namespace ost
