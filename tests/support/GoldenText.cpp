/*
 * Compares text byte for byte with a stored file, then passes, rewrites that file or fails with a
 * diff. The match is tested first, so update mode leaves matching files untouched.
 */
#include "support/GoldenText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace ost::test {

namespace fs = std::filesystem;

namespace {

// Only the exact value "1" counts; "true" or an empty value leaves updating off.
bool updatingGoldens() {
    const char* update = std::getenv("OSTREL_UPDATE_GOLDENS");
    return update != nullptr && std::string_view(update) == "1";
}

std::string unifiedDiff(const fs::path& expected, const fs::path& actual) {
    std::string diff;
    // Error output is merged in, so a missing golden file is explained in the failure message.
    std::string command = "diff -u '" + expected.string() + "' '" + actual.string() + "' 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            diff += buffer;
        }
        ::pclose(pipe);
    }
    return diff;
}

}  // namespace

void expectMatchesGoldenText(const std::string& actual, const std::string& relativePath) {
    fs::path golden = fs::path(OSTREL_TEST_FIXTURES_DIR) / relativePath;
    fs::path actualPath = golden;
    actualPath += ".actual";
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    // The stream's state matters when the golden file is missing: empty text would otherwise equal
    // the nothing that was read.
    if (in && expected.str() == actual) {
        std::error_code ignored;
        fs::remove(actualPath, ignored);  // a leftover of an earlier failing run
        return;
    }
    if (updatingGoldens()) {
        std::ofstream(golden, std::ios::binary) << actual;
        std::error_code ignored;
        fs::remove(actualPath, ignored);
        return;
    }
    // The temporary stream closes at the end of this statement, so diff reads the complete file.
    std::ofstream(actualPath, std::ios::binary) << actual;
    ADD_FAILURE() << "rendering differs from " << golden << "; actual written to " << actualPath
                  << " (OSTREL_UPDATE_GOLDENS=1 rewrites the golden file)\n"
                  << unifiedDiff(golden, actualPath);
}

}  // namespace ost::test
