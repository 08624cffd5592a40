#pragma once

#include <string>

namespace ost::test {

// Compares text with the golden file tests/fixtures/<relativePath>. On a mismatch it writes the text
// beside the golden file as <name>.actual (ignored by git) and fails the test with a unified diff.
// With OSTREL_UPDATE_GOLDENS=1 in the environment it rewrites the golden file instead, as the
// end-to-end runner does with its transcripts.
void expectMatchesGoldenText(const std::string& actual, const std::string& relativePath);

}  // namespace ost::test
