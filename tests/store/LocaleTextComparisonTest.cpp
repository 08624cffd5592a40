/*
 * Runs a table of searches through the item controller and compares the names found, including
 * their order. Each case goes through searchCatalogue, which opens its own context for the case's
 * locale, stores the names as items of one property, searches for the text and returns the
 * results. Both halves of the text handling are covered this way: what counts as a match, and how
 * the locale sorts the matches.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/OSTDatabaseController.h"
#include "store/OSTItemDatabaseController.h"
#include "support/TestContext.h"

namespace ost::test {
namespace {

// A catalogue of the given names stored in a fresh database for the locale, searched as the guest
// types: which names are found, in which order.
std::vector<std::string> searchCatalogue(const std::string& localeId, const std::vector<std::string>& names,
                                         const std::string& text) {
    // Built before the controller is first used and gone on return, so the cases share no rows and
    // differ only in locale, names and text.
    TestContext context("Europe/Paris", localeId);
    std::vector<OSTItem> items;
    for (size_t i = 0; i < names.size(); ++i) {
        OSTItem item;
        item.tesselCode = "PAR01";
        item.code = std::to_string(i);
        item.name = names[i];
        items.push_back(item);
    }
    // An EXPECT, because the ASSERT macros can only be used in functions that return nothing.
    EXPECT_TRUE(OSTItemDatabaseController::shared().replaceAllItemsForTesselCode("PAR01", items));
    std::vector<std::string> found;
    OSTItemDatabaseController::shared().fetchItemsWithTesselCode(
        "PAR01", text,
        [&](std::vector<OSTItem> results) {
            for (const auto& item : results) {
                found.push_back(item.name.value_or("?"));
            }
        },
        nullptr);
    // Returned straight after the fetch, which relies on the results callback having run before
    // the fetch returns.
    return found;
}

TEST(LocaleTextComparisonTest, SearchIgnoresCaseAndAccentsAndNamesSortInTheLocalesOrder) {
    struct Case {
        const char* what;
        std::string localeId;
        std::vector<std::string> names;
        std::string text;
        std::vector<std::string> expected;
    };
    // Cases with an empty search text list the whole catalogue and so test the order alone. Plain
    // text order would put No. 10 before No. 2, and English places Öl before Orange (l before r)
    // where Swedish treats Ö as a letter after z. The last case proves that the text is not split
    // into alternatives: Crème and Bath each contain one word of "crème bath", and neither is
    // found.
    const std::vector<Case> cases{
        {"an unaccented word finds the accented name",
         "en_US",
         {"Crème brûlée", "Cream cheese", "Crepe"},
         "creme",
         {"Crème brûlée"}},
        {"an accented word finds the unaccented name",
         "fr_FR",
         {"CREME FRAICHE", "Crêpe"},
         "crème fraîche",
         {"CREME FRAICHE"}},
        {"case is ignored in both directions",
         "en_US",
         {"towel", "Bath TOWEL", "Towelette"},
         "TOWEL",
         {"Bath TOWEL", "towel", "Towelette"}},
        {"sharp s matches ss", "de_DE", {"Straßenkarte", "Stadtplan"}, "STRASSE", {"Straßenkarte"}},
        {"full-width letters are plain letters", "ja_JP", {"ＴＯＷＥＬ", "Pillow"}, "towel", {"ＴＯＷＥＬ"}},
        {"half-width katakana match full-width", "ja_JP", {"ﾎﾃﾙの朝食", "夕食"}, "ホテル", {"ﾎﾃﾙの朝食"}},
        {"Greek without tonos finds the accented word", "el_GR", {"ΚΑΦΈΣ", "Τσάι"}, "καφες", {"ΚΑΦΈΣ"}},
        {"Arabic without vowel marks finds the marked word",
         "ar_AE",
         {"قَهْوَة عربية", "شاي"},
         "قهوة",
         {"قَهْوَة عربية"}},
        {"numbers sort by value",
         "en_US",
         {"Pillow No. 10", "Pillow No. 2", "Pillow No. 1", "Pillow No. 100"},
         "pillow",
         {"Pillow No. 1", "Pillow No. 2", "Pillow No. 10", "Pillow No. 100"}},
        {"letters sort regardless of case",
         "en_US",
         {"banana", "Cherry", "apple"},
         "",
         {"apple", "banana", "Cherry"}},
        {"an accented letter sorts beside its letter in English",
         "en_US",
         {"Zebra", "Öl", "Orange"},
         "",
         {"Öl", "Orange", "Zebra"}},
        {"and after z in Swedish", "sv_SE", {"Zebra", "Öl", "Orange"}, "", {"Orange", "Zebra", "Öl"}},
        {"kana sorts before kanji in Japanese",
         "ja_JP",
         {"水", "みず", "アイス"},
         "",
         {"アイス", "みず", "水"}},
        {"a locale the collator does not know sorts as the root order",
         "xx_YY",
         {"b 10", "B 9", "a"},
         "",
         {"a", "B 9", "b 10"}},
        {"a name without any matching word is left out", "en_US", {"Crème", "Bath"}, "crème bath", {}},
    };
    for (const auto& c : cases) {
        // The description names the failing case, and the loop goes on to the rest.
        EXPECT_EQ(searchCatalogue(c.localeId, c.names, c.text), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace ost::test
