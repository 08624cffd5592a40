// Text from answers on its way to a terminal: control characters come out escaped, never raw.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/TerminalText.h"
#include "ui/UiStateText.h"

namespace ost {
namespace {

using namespace std::string_literals;

struct EscapeCase {
    const char* name;
    std::string text;
    std::string onTerminal;  // ost_terminalText: the screen as printed, line breaks kept
    std::string quoted;      // quotedStateText: one text of the screen
};

void PrintTo(const EscapeCase& c, std::ostream* os) {
    *os << c.name;
}

class TerminalTextTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(TerminalTextTest, ControlCharactersAreShownEscaped) {
    EXPECT_EQ(ost_terminalText(GetParam().text), GetParam().onTerminal);
    EXPECT_EQ(quotedStateText(GetParam().text), GetParam().quoted);
}

const EscapeCase escapeCases[] = {
    {"PlainTextUnchanged", "Room 214 \u2013 caf\u00e9", "Room 214 \u2013 caf\u00e9",
     "\"Room 214 \u2013 caf\u00e9\""},
    {"EscapeSequence", "\x1b[2J\x1b]0;owned\x07Hi", "\\x1b[2J\\x1b]0;owned\\x07Hi",
     "\"\\x1b[2J\\x1b]0;owned\\x07Hi\""},
    {"Nul", "Ma\0ra"s, "Ma\\x00ra", "\"Ma\\x00ra\""},
    {"CarriageReturnAndBackspace", "paid\r\bunpaid", "paid\\x0d\\x08unpaid", "\"paid\\x0d\\x08unpaid\""},
    {"Delete", "a\x7f", "a\\x7f", "\"a\\x7f\""},
    {"C1ControlSequenceIntroducer", "a\u009b2Jb", "a\\u009b2Jb", "\"a\\u009b2Jb\""},
    {"LineBreakAndTab", "a\nb\tc", "a\nb\tc", "\"a\\nb\\tc\""},
    {"QuotesAndBackslash", "say \"\\\"", "say \"\\\"", "\"say \\\"\\\\\\\"\""},
    // A no-break space only keeps a drawn line from wrapping there; the screen's text shows a space.
    {"NoBreakSpace", "7:00\u00A0am", "7:00\u00A0am", "\"7:00 am\""},
    // A right-to-left override shows "50.0" as "0.05" and turns the rest of the line around; every
    // embedding, override and isolate is shown escaped.
    {"RightToLeftOverride", "Total due: \u202e50.0", "Total due: \\u202e50.0", "\"Total due: \\u202e50.0\""},
    {"EmbeddingsAndPopDirectional", "\u202a1\u202b2\u202c3\u202d4", "\\u202a1\\u202b2\\u202c3\\u202d4",
     "\"\\u202a1\\u202b2\\u202c3\\u202d4\""},
    {"Isolates", "\u2066a\u2067b\u2068c\u2069", "\\u2066a\\u2067b\\u2068c\\u2069",
     "\"\\u2066a\\u2067b\\u2068c\\u2069\""},
    {"OverrideAtTheVeryEnd", "Room 12\u202e", "Room 12\\u202e", "\"Room 12\\u202e\""},
    // Neighbours of those ranges are ordinary text: dashes, quotation marks, the per-mille sign, the
    // invisible times, and the directional marks, which reorder nothing beyond themselves.
    {"NeighboursOfTheRanges", "\u2029\u2030 \u2065\u206a \u200e\u200f",
     "\u2029\u2030 \u2065\u206a \u200e\u200f", "\"\u2029\u2030 \u2065\u206a \u200e\u200f\""},
    // Arabic and Hebrew keep their own direction and print as themselves.
    {"ArabicText", "\u0645\u0631\u062d\u0628\u0627 214", "\u0645\u0631\u062d\u0628\u0627 214",
     "\"\u0645\u0631\u062d\u0628\u0627 214\""},
    {"HebrewText", "\u05e9\u05dc\u05d5\u05dd", "\u05e9\u05dc\u05d5\u05dd", "\"\u05e9\u05dc\u05d5\u05dd\""},
    // A truncated sequence is left for the terminal to show as it shows broken text.
    {"CutShortSequence", "a\xe2\x80", "a\xe2\x80", "\"a\xe2\x80\""},
};

INSTANTIATE_TEST_SUITE_P(Texts, TerminalTextTest, ::testing::ValuesIn(escapeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace ost
