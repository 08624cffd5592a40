#pragma once

#include <string>

namespace ost::test {

// Compares text with tests/fixtures/<relativePath>. On a mismatch it writes the text beside the
// golden file as <name>.actual and fails the test with a unified diff.
void expectMatchesGoldenText(const std::string& actual, const std::string& relativePath);

}  // namespace ost::test
