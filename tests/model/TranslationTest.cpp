/*
 * Checks the path from a gettext catalogue to the text a user sees. Plural rules are parsed and
 * evaluated first, then catalogue texts are read, looked up and refused when malformed, and the
 * app's own catalogues are compared with their source texts. The last part runs the translation
 * functions against a context with its own resources folder, switching the locale between calls.
 * Wherever a translation cannot be used, the English source text is the expected result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/NamedTranslation.h"
#include "model/OSTLocalization.h"
#include "model/PluralFormula.h"
#include "model/PseudoLocalization.h"
#include "model/TranslationCatalogue.h"
#include "platform/AppContext.h"
#include "support/TemporaryFolder.h"

namespace ost::test {
namespace {

TEST(PluralFormulaTest, ChoosesTheFormOfEachLanguagesRule) {
    // The rules as the languages' catalogues state them.
    const std::string english = "n != 1";
    const std::string french = "n > 1";
    const std::string japanese = "0";
    // The conditions are tried from left to right, so the order carries meaning. For 102, n%100 is
    // 2, which fits neither the 3 to 10 range nor 11 and up, and n==2 is false too, leaving form
    // 5; 103 gives 3 and so form 3.
    const std::string arabic =
        "n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 ? 4 : 5";
    // The n%100 tests take out the teens: 11 ends in 1 and 13 ends in 3, yet both fall through to
    // form 2, while 21 gets form 0 and 24 gets form 1.
    const std::string russian =
        "(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2)";
    struct Case {
        // Refers to the strings above rather than copying them, so they have to outlive the table.
        const std::string& rule;
        uint64_t n;
        uint64_t form;
    };
    const std::vector<Case> cases{
        {english, 0, 1},  {english, 1, 0},  {english, 2, 1},  {french, 0, 0},   {french, 1, 0},
        {french, 2, 1},   {japanese, 1, 0}, {japanese, 7, 0}, {arabic, 0, 0},   {arabic, 1, 1},
        {arabic, 2, 2},   {arabic, 3, 3},   {arabic, 10, 3},  {arabic, 11, 4},  {arabic, 99, 4},
        {arabic, 100, 5}, {arabic, 102, 5}, {arabic, 103, 3}, {russian, 1, 0},  {russian, 11, 2},
        {russian, 21, 0}, {russian, 3, 1},  {russian, 13, 2}, {russian, 24, 1}, {russian, 5, 2},
    };
    for (const auto& c : cases) {
        auto formula = PluralFormula::parse(c.rule);
        // Stops the test before the formula is dereferenced below.
        ASSERT_TRUE(formula) << c.rule;
        EXPECT_EQ(formula->formFor(c.n), c.form) << c.rule << " for n = " << c.n;
    }
}

TEST(PluralFormulaTest, RefusesWhatIsNotARule) {
    // A rule has to be used up completely: a missing operand, an unbalanced bracket, a half
    // conditional, another variable name or text after the end each refuse the whole rule.
    for (std::string_view text :
         {"", "n ==", "(n != 1", "n != 1)", "n ? 1", "m != 1", "n != 1; x", "n = 1"}) {
        EXPECT_FALSE(PluralFormula::parse(text)) << "\"" << text << "\"";
    }
    // The rule itself parses; the zero divisor is met only on evaluation and gives form 0.
    EXPECT_EQ(PluralFormula::parse("n % 0")->formFor(5), 0u) << "a division by zero";
    // A comparison yields 0 or 1, which then serves directly as the form index, so negation swaps
    // the two forms.
    EXPECT_EQ(PluralFormula::parse("!(n == 1)")->formFor(1), 0u);
    EXPECT_EQ(PluralFormula::parse("!(n == 1)")->formFor(4), 1u);
}

// Each entry stands for one reading rule: continued lines, escapes, the same msgid with and
// without a context, a fuzzy entry, an empty translation, plurals and an obsolete entry. The
// second "Open" follows without a blank line on purpose, so a new msgid has to begin a new entry
// by itself.
const char* const kCatalogue = R"po(# A translator's comment
msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"
"Plural-Forms: nplurals=3; plural=(n==1 ? 0 : n==2 ? 1 : 2);\n"

#: src/reservations/OSTLoginTableViewController.cpp:94
msgid "Sign In"
msgstr "Anmelden"

msgid ""
"A text over "
"two lines"
msgstr "Ein Text über "
"zwei Zeilen"

msgid "Say \"hi\"\tthen\\leave\n"
msgstr "Sag „hallo“\tund\\geh\n"

msgctxt "menu"
msgid "Open"
msgstr "Öffnen"
msgid "Open"
msgstr "Geöffnet"

#, fuzzy
msgid "Guess"
msgstr "Vermutung"

msgid "Untranslated"
msgstr ""

msgid "{n} night"
msgid_plural "{n} nights"
msgstr[0] "{n} Nacht"
msgstr[1] "{n} Nächte (zwei)"
msgstr[2] "{n} Nächte"

msgid "{n} day"
msgid_plural "{n} days"
msgstr[0] "{n} Tag"
msgstr[1] ""
msgstr[2] "{n} Tage"

#~ msgid "Obsolete"
#~ msgstr "Veraltet"
)po";

TEST(TranslationCatalogueTest, ReadsAGettextCatalogue) {
    std::string error;
    auto catalogue = TranslationCatalogue::fromPoText(kCatalogue, error);
    ASSERT_TRUE(catalogue) << error;
    struct Case {
        std::string source;
        std::string context;
        const char* expected;  // none: the source shows
    };
    const std::vector<Case> cases{
        {"Sign In", "", "Anmelden"},
        {"A text over two lines", "", "Ein Text über zwei Zeilen"},
        {"Say \"hi\"\tthen\\leave\n", "", "Sag „hallo“\tund\\geh\n"},
        {"Open", "menu", "Öffnen"},
        {"Open", "", "Geöffnet"},
        {"Guess", "", nullptr},
        {"Untranslated", "", nullptr},
        {"Obsolete", "", nullptr},
        {"sign in", "", nullptr},
    };
    for (const auto& c : cases) {
        // The lookup needs both the exact source text, case included, and the exact context;
        // "Open" has a different translation for each of its two contexts.
        const std::string* found = catalogue->find(c.source, c.context);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << c.source;
        } else {
            // A missing entry ends the test here, since the next line dereferences the pointer.
            ASSERT_NE(found, nullptr) << c.source;
            EXPECT_EQ(*found, c.expected);
        }
    }
    EXPECT_EQ(*catalogue->findPlural("{n} night", 1), "{n} Nacht");
    // The header's rule picks the form: 1 gives index 0, 2 gives index 1, and everything else, 0
    // included, gives index 2.
    EXPECT_EQ(*catalogue->findPlural("{n} night", 2), "{n} Nächte (zwei)");
    EXPECT_EQ(*catalogue->findPlural("{n} night", 0), "{n} Nächte");
    // For 5 the rule selects form 2, which does have a text, "{n} Tage"; the entry is still absent
    // because its form 1 is empty.
    EXPECT_EQ(catalogue->findPlural("{n} day", 5), nullptr) << "one empty form leaves the whole entry out";
}

TEST(TranslationCatalogueTest, RefusesAMalformedCatalogueNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const std::vector<Case> cases{
        {"msgid \"a\"\nmsgstr \"b", "line 2: not a quoted text"},
        {"msgid \"a\"\nmsgstr \"b\\q\"", "line 2: not a quoted text"},
        {"\"dangling\"", "line 1: a continued text with nothing to continue"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[1] \"b\"", "line 3: plural translations out of order"},
        {"msgstr \"b\"\n\n", "line 2: an entry without msgid"},
        {"msgid \"\"\nmsgstr \"Plural-Forms: nplurals=2; plural=n >;\\n\"\n",
         "the Plural-Forms header does not parse"},
        {"msgfoo \"a\"", "line 1: unknown keyword"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(TranslationCatalogue::fromPoText(c.text, error)) << c.text;
        // Looks for the expected words inside the message, so the message may carry more around
        // them.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got \"" << error << "\" for " << c.text;
    }
}

TEST(PseudoLocalizationTest, AccentsPadsAndBracketsButKeepsPlaceholders) {
    // The padding grows with the text: 7 characters get two tildes, 11 get three, and an empty
    // text gets none.
    EXPECT_EQ(ost_pseudoLocalized("Sign In"), "[Šîĝñ Îñ ~~]");
    EXPECT_EQ(ost_pseudoLocalized(""), "[]");
    std::string withValue = ost_pseudoLocalized("in {n} mins");
    EXPECT_NE(withValue.find("{n}"), std::string::npos) << withValue;
    // The marked-up text is still a valid format string, so values can be filled in afterwards and
    // stay unaccented.
    EXPECT_EQ(fmt::format(fmt::runtime(withValue), fmt::arg("n", 4)), "[îñ 4 ṁîñš ~~~]");
    EXPECT_EQ(ost_pseudoLocalized("{{literal}}"), "[{{ļîţéŕåļ}} ~~~]");
}

// The placeholders of a text: the names between single braces.
std::set<std::string> placeholdersOf(std::string_view text) {
    // A set drops order and repetition, so a translation that moves its placeholders compares
    // equal: "{count} nights in {city}" and "In {city}: {count} Nächte" both give city and count.
    std::set<std::string> names;
    for (size_t at = 0; at < text.size(); ++at) {
        // Doubled braces stand for a literal brace in a format string. Both characters are stepped
        // over, so "{{literal}}" yields no name.
        if (text.substr(at).starts_with("{{") || text.substr(at).starts_with("}}")) {
            ++at;
        } else if (text[at] == '{') {
            size_t close = text.find('}', at);
            names.insert(std::string(text.substr(at + 1, close - at - 1)));
            at = close;
        }
    }
    return names;
}

TEST(TranslationCatalogueTest, TheAppsCataloguesReadAndKeepTheSourcesPlaceholders) {
    for (const char* language : {"fr", "de", "es", "ja", "ar"}) {
        std::ifstream file(std::filesystem::path(OSTREL_SOURCE_RESOURCES_DIR) / "locale" /
                           (std::string(language) + ".po"));
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        auto catalogue = TranslationCatalogue::fromPoText(text.str(), error);
        // A catalogue that does not parse ends the whole test, so the languages after it are not
        // looked at in that run.
        ASSERT_TRUE(catalogue) << language << ": " << error;
        // Without this, a catalogue that parses but holds nothing would pass, as the loop below
        // would have nothing to compare.
        EXPECT_GT(catalogue->entries().size(), 0u) << language;
        for (const auto& [source, translations] : catalogue->entries()) {
            std::set<std::string> expected = placeholdersOf(source);
            for (const auto& translation : translations) {
                // An entry with a single translation must use exactly the source's names. With
                // several forms a subset is enough; std::includes relies on both ranges being
                // sorted, which std::set provides.
                std::set<std::string> used = placeholdersOf(translation);
                // A plural form may leave the count out ("one minute"), never name a value that is not given.
                bool fits = translations.size() > 1
                                ? std::includes(expected.begin(), expected.end(), used.begin(), used.end())
                                : used == expected;
                EXPECT_TRUE(fits) << language << ": \"" << translation << "\" for \"" << source << "\"";
            }
        }
    }
}

// A context whose resources hold one German catalogue.
class TranslatorTest : public ::testing::Test {
  protected:
    TranslatorTest() {
        std::filesystem::create_directories(resources_.path() / "locale");
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the context is made. The name "{nmae}" is misspelled deliberately, to give a
        // translation that asks for a value nobody supplies.
        std::ofstream(resources_.path() / "locale" / "de.po") << R"po(msgid ""
msgstr "Plural-Forms: nplurals=2; plural=(n != 1);\n"

msgid "{count} nights in {city}"
msgstr "In {city}: {count} Nächte"

msgid "Welcome, {name}"
msgstr "Willkommen, {nmae}"

msgid "in {n} min"
msgid_plural "in {n} mins"
msgstr[0] "in {n} Minute"
msgstr[1] "in {n} Minuten"
)po";
        // The closing quote is left out deliberately: this catalogue exists but cannot be parsed.
        std::ofstream(resources_.path() / "locale" / "ja.po") << "msgid \"Sign In\"\nmsgstr \"サインイン";
        AppContextOptions options;
        options.dataDirectory = data_.path();
        options.resourcesDirectory = resources_.path();
        context_ = std::make_unique<AppContext>(std::move(options));
    }

    void useLocale(const std::string& localeId) { context_->deviceSettings().setLocaleId(localeId); }

    // The folders are declared before the context, so they are destroyed after it and outlive
    // everything that may still use them.
    TemporaryFolder data_;
    TemporaryFolder resources_;
    std::unique_ptr<AppContext> context_;
};

TEST_F(TranslatorTest, TranslatesInTheDevicesLanguageWithEnglishAsTheFallback) {
    // The texts are wrapped in functions because each has to be translated anew after the locale
    // changes.
    auto nights = [] {
        return ost_tr("{count} nights in {city}", fmt::arg("count", 3), fmt::arg("city", "Köln"));
    };
    auto welcome = [] { return ost_tr("Welcome, {name}", fmt::arg("name", "Ana")); };
    auto soon = [](uint64_t minutes) { return ost_trn("in {n} min", "in {n} mins", minutes); };
    struct Case {
        std::string localeId;
        std::string nights, welcome, inOne, inFour;
        bool rightToLeft;
    };
    // de_AT finds the German catalogue by its language alone. Italian and Arabic have no file here
    // and Japanese has a broken one, so all three show English; Arabic is still right to left, as
    // direction does not depend on a catalogue. In en_XA the source is accented but the inserted
    // Köln and Ana are not.
    const std::vector<Case> cases{
        {"de_DE", "In Köln: 3 Nächte", "Welcome, Ana", "in 1 Minute", "in 4 Minuten", false},
        {"de_AT", "In Köln: 3 Nächte", "Welcome, Ana", "in 1 Minute", "in 4 Minuten", false},
        {"en_US", "3 nights in Köln", "Welcome, Ana", "in 1 min", "in 4 mins", false},
        {"it_IT", "3 nights in Köln", "Welcome, Ana", "in 1 min", "in 4 mins", false},
        {"ja_JP", "3 nights in Köln", "Welcome, Ana", "in 1 min", "in 4 mins", false},
        {"ar_AE", "3 nights in Köln", "Welcome, Ana", "in 1 min", "in 4 mins", true},
        {"en_XA", "[3 ñîĝĥţš îñ Köln ~~~~~]", "[Ŵéļçöṁé, Ana ~~~~]", "[îñ 1 ṁîñ ~~~]", "[îñ 4 ṁîñš ~~~]",
         false},
    };
    for (const auto& c : cases) {
        useLocale(c.localeId);
        EXPECT_EQ(nights(), c.nights) << c.localeId << ": placeholders may change places";
        EXPECT_EQ(welcome(), c.welcome) << c.localeId << ": a translation naming a wrong placeholder";
        // The same with values named at run time, as a front end hands them over.
        EXPECT_EQ(ost_trNamed("{count} nights in {city}", {{"count", "3"}, {"city", "Köln"}}), c.nights)
            << c.localeId;
        EXPECT_EQ(ost_trNamed("Welcome, {name}", {{"name", "Ana"}}), c.welcome) << c.localeId;
        EXPECT_EQ(soon(1), c.inOne) << c.localeId;
        EXPECT_EQ(soon(4), c.inFour) << c.localeId;
        EXPECT_EQ(ost_isRightToLeft(), c.rightToLeft) << c.localeId;
    }
}

}  // namespace
}  // namespace ost::test
