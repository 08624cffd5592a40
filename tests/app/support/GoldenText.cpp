/*
 * Compares a rendering with its stored text byte for byte and, when they differ, leaves the new
 * text on disk and reports the difference through the system's diff tool.
 */
#include "app/support/GoldenText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ost::test {

namespace fs = std::filesystem;

void expectMatchesGoldenText(const std::string& actual, const std::string& relativePath) {
    fs::path golden = fs::path(OSTREL_TEST_FIXTURES_DIR) / relativePath;
    std::ifstream in(golden, std::ios::binary);
    std::stringstream expected;
    expected << in.rdbuf();
    // Testing the stream as well makes a missing golden file a mismatch even when the actual text
    // is empty.
    if (in && expected.str() == actual) {
        return;
    }
    fs::path actualPath = golden;
    actualPath += ".actual";
    std::ofstream(actualPath, std::ios::binary) << actual;
    std::string diff;
    // Joining the error output puts diff's own complaints, such as a missing file, into the
    // message.
    std::string command = "diff -u '" + golden.string() + "' '" + actualPath.string() + "' 2>&1";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            diff += buffer;
        }
        ::pclose(pipe);
    }
    ADD_FAILURE() << "rendering differs from " << golden << "; actual written to " << actualPath << "\n"
                  << diff;
}

}  // namespace ost::test
