/*
 * Holds the JSON helpers to their edge cases. One helper counts how deeply brackets nest, the
 * bounded parse refuses a text for that depth or for not being JSON, and the writer turns a value
 * back into text. The first two tests are tables, so a new edge case is one more row.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/OSTJSONAdditions.h"

namespace ost::test {
namespace {

TEST(JSONAdditionsTest, NestingIsCountedOutsideStringsOnly) {
    struct Case {
        std::string text;
        int depth;
    };
    // An escaped quote leaves its string open, but a quote after an escaped backslash closes it,
    // so the [[ after "a\\" counts and gives 3. Stray closing brackets do not push the depth below
    // zero, and 300 levels are reported as just one past the limit.
    const Case cases[] = {
        {"", 0},
        {"42", 0},
        {"[]", 1},
        {R"({"a":[{"b":[1,2]}],"c":{}})", 4},
        {R"(["[[[[", "]]"])", 1},
        {R"(["a\"[[[", {}])", 2},
        {R"(["a\\", [[]]])", 3},
        {"[][][][]", 1},
        {"]]]][", 1},
        {std::string(300, '['), ost_maximumJSONDepth + 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ost_JSONNestingDepth(c.text), c.depth) << c.text;
    }
}

TEST(JSONAdditionsTest, AnswersDeeperThanTheLimitAreRefusedBeforeParsing) {
    struct Case {
        std::string text;
        std::optional<OSTJSONReadFailure> failure;
    };
    // Depth 256 is the last accepted and 257 the first refused. The run of braces is not valid
    // JSON either, yet the answer is tooDeep, because depth is judged first.
    const Case cases[] = {
        {std::string(256, '[') + std::string(256, ']'), std::nullopt},
        {std::string(257, '[') + std::string(257, ']'), OSTJSONReadFailure::tooDeep},
        {std::string(100'000, '{'), OSTJSONReadFailure::tooDeep},
        {"[1,2", OSTJSONReadFailure::notJSON},
        {"\"caf\xff\"", OSTJSONReadFailure::notJSON},
        {R"({"name":"Liora"})", std::nullopt},
    };
    for (const auto& c : cases) {
        OSTJSONReadFailure why{};
        auto parsed = ost_parseBoundedJSON(c.text, &why);
        EXPECT_EQ(parsed.has_value(), !c.failure.has_value()) << c.text.substr(0, 40);
        if (c.failure) {
            EXPECT_EQ(why, *c.failure) << c.text.substr(0, 40);
        }
    }
}

TEST(JSONAdditionsTest, TextThatIsNotUTF8IsWrittenWithReplacementCharacters) {
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that the end of the text
    // cuts off. Each becomes U+FFFD, written as ef bf bd.
    nlohmann::json value = {{"name", std::string("Li\xff"
                                                 "ora\xc3")}};
    EXPECT_EQ(ost_JSONText(value),
              "{\"name\":\"Li\xef\xbf\xbd"
              "ora\xef\xbf\xbd\"}");
    EXPECT_EQ(ost_JSONText(nlohmann::ordered_json{{"b", 1}, {"a", 2}}), R"({"b":1,"a":2})");
}

}  // namespace
}  // namespace ost::test
