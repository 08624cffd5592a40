/*
 * Tests of a web view screen that loads the app's HTML pages by name: which names load, where
 * followed links go, and which language's copy is picked. The first fixture shows a PageScreen in
 * the shared window and sends links through the window's dispatch, so the subclass hooks run as
 * part of the normal path. The second skips the screen and asks pageFileInFolder directly, against
 * a temporary folder whose files hold a marker telling which copy was chosen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/RecordingUrlOpener.h"
#include "support/TemporaryFolder.h"
#include "ui/NavigationController.h"
#include "ui/OSTAbstractWebViewController.h"
#include "ui/Window.h"

namespace ost {
namespace {

// A page screen over the app's information pages that opens "page:" links as sub-pages in place.
class PageScreen : public OSTAbstractWebViewController {
  public:
    explicit PageScreen(std::string name) : OSTAbstractWebViewController(std::move(name)) {}

    // Counts announced loads, failed ones included. Showing a screen brings it to 1, and each
    // sub-page link adds one more.
    int finishedLoads = 0;

  protected:
    // The prefix counts only at the start of the address. "page:privacy-policy" loses its first
    // five characters and loads "privacy-policy"; the false result then stops the link itself from
    // loading, since the sub-page has already taken its place. Other addresses keep the base
    // class's rules.
    bool shouldStartLoadWithAddress(const std::string& address) override {
        if (address.rfind("page:", 0) == 0) {
            loadWebViewWithHTMLFilename(address.substr(5));
            return false;
        }
        return OSTAbstractWebViewController::shouldStartLoadWithAddress(address);
    }
    void webViewDidFinishLoad() override { ++finishedLoads; }
};

class WebPageScreenTest : public ::testing::Test {
  protected:
    // Puts a new screen in a new stack as the window's root and drains the main queue, after which
    // the tests expect the first load to be finished. The returned reference does not own the
    // screen; the stack does, so stop using it once another show() replaces the root.
    PageScreen& show(const std::string& name) {
        auto screen = std::make_unique<PageScreen>(name);
        PageScreen& shown = *screen;
        Window::shared().setRootViewController(std::make_unique<NavigationController>(std::move(screen)));
        Window::shared().makeKeyAndVisible();
        context.context().mainQueue().drain();
        return shown;
    }
    UiEventResult follow(const std::string& address) {
        return Window::shared().dispatch(
            UiEvent::followLink(OSTAbstractWebViewController::kWebViewId, address));
    }
    // The cast is to a reference, so it throws std::bad_cast if the shared opener is of another
    // type.
    RecordingUrlOpener& opener() { return dynamic_cast<RecordingUrlOpener&>(UrlOpener::shared()); }

    test::TestContext context;
};

TEST_F(WebPageScreenTest, ShowsThePageTransparentlyFromItsFolderWithItsDocumentTitle) {
    PageScreen& page = show("terms-and-conditions");
    EXPECT_EQ(page.finishedLoads, 1);
    EXPECT_TRUE(page.ost_displaysMenuButton());
    const UiElement body = page.body();
    const auto* rich = body.as<RichText>();
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(body.id, OSTAbstractWebViewController::kWebViewId);
    EXPECT_FALSE(rich->opaque);
    // The page names its style sheet by a relative address, "information.css", so the base folder
    // has to be the one that holds the pages.
    EXPECT_EQ(rich->baseFolder, context.context().resourcePath("pages").string());
    EXPECT_NE(rich->html.find("href=\"information.css\""), std::string::npos);
    EXPECT_EQ(page.documentTitle(), "Terms & Conditions") << "entities in the title are decoded";
}

TEST_F(WebPageScreenTest, PageNamesStayInsideThePageFolder) {
    PageScreen& page = show("about-the-app");
    // Makes sure a page is present first, so that an empty view later is the result of a load that
    // failed and not the starting state.
    ASSERT_FALSE(page.html().empty());
    struct Case {
        const char* name;
        bool loads;
    };
    // One page that exists, one plain name with no file, then an empty name and names with dots,
    // slashes, a backslash or a colon. The good name comes first, so the first failing one has a
    // loaded page to clear.
    const std::vector<Case> cases = {
        {"privacy-policy", true},
        {"no-such-page", false},
        {"", false},
        {"../sql/create", false},
        {"..", false},
        {"/etc/passwd", false},
        {"pages/about-the-app", false},
        {"about-the-app\\x", false},
        {"file:about-the-app", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page.loadWebViewWithHTMLFilename(c.name), c.loads);
        EXPECT_EQ(page.html().empty(), !c.loads) << "a refused or missing page leaves the view empty";
        if (!c.loads) {
            EXPECT_EQ(page.documentTitle(), std::nullopt);
        }
    }
    EXPECT_FALSE(OSTAbstractWebViewController::isPlainPageName(std::string("a\nb")));
    // The length of 3 keeps the NUL inside the string; without it the text would end at "a".
    EXPECT_FALSE(OSTAbstractWebViewController::isPlainPageName(std::string("a\0b", 3)));
}

TEST_F(WebPageScreenTest, OutsideAddressesGoToTheSystemAndNothingElseLoadsInThePage) {
    PageScreen& page = show("privacy-policy");
    struct Case {
        const char* address;
        bool handedToSystem;
    };
    // The upper-case HTTPS entry checks that the case of the scheme does not matter. The relative
    // address at the end is not handed on either, even though it looks like a page.
    const std::vector<Case> cases = {
        {"mailto:privacy@ostrel.example", true},
        {"HTTPS://www.ostrel.example/", true},
        {"tel:+18005550100", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"other-page.html", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Cleared for each link, so the count below is 0 or 1 for this address alone.
        opener().clear();
        // The result is the same for every address here, so only the opener's record tells a link
        // handed to the system from one that was dropped.
        EXPECT_EQ(follow(c.address), UiEventResult::declined);
        EXPECT_EQ(opener().openedURLs().size(), c.handedToSystem ? 1U : 0U);
    }
    EXPECT_NE(page.documentTitle(), std::nullopt) << "the page itself stays";
}

TEST_F(WebPageScreenTest, ASubclassOpensItsOwnLinksAsSubPages) {
    PageScreen& page = show("about-the-app");
    // Declined although the sub-page does load: the hook loads it itself and returns false for the
    // link.
    EXPECT_EQ(follow("page:privacy-policy"), UiEventResult::declined);
    EXPECT_EQ(page.htmlFilename(), "privacy-policy");
    EXPECT_EQ(page.documentTitle(), "Privacy Policy");
    EXPECT_EQ(page.finishedLoads, 2);

    EXPECT_EQ(follow("page:../sql/create"), UiEventResult::declined);
    // A refused name does not leave the privacy policy showing; the view is emptied.
    EXPECT_TRUE(page.html().empty());
    EXPECT_EQ(page.finishedLoads, 3) << "a failed load is announced too";
}

TEST_F(WebPageScreenTest, ThePageComesInTheGuestsLanguageWithEnglishAsTheFallback) {
    struct Case {
        const char* localeId;
        const char* title;
        const char* htmlTag;
    };
    // The language part decides: fr_FR and fr_CA give the same French page. Italian expects the
    // English page, and so does en_XA. The Arabic page also has to carry its right-to-left
    // direction.
    const std::vector<Case> cases = {
        {"fr_FR", "Politique de confidentialité", "<html lang=\"fr\">"},
        {"fr_CA", "Politique de confidentialité", "<html lang=\"fr\">"},
        {"de_DE", "Datenschutzerklärung", "<html lang=\"de\">"},
        {"es_MX", "Política de privacidad", "<html lang=\"es\">"},
        {"ja_JP", "プライバシーポリシー", "<html lang=\"ja\">"},
        {"ar_AE", "سياسة الخصوصية", "<html lang=\"ar\" dir=\"rtl\">"},
        {"it_IT", "Privacy Policy", "<html lang=\"en\">"},
        {"en_GB", "Privacy Policy", "<html lang=\"en\">"},
        {"en_XA", "Privacy Policy", "<html lang=\"en\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.localeId);
        // Set before show(), which builds a new screen for each case, so the page is loaded under
        // this locale.
        context.context().deviceSettings().setLocaleId(c.localeId);
        PageScreen& page = show("privacy-policy");
        EXPECT_EQ(page.documentTitle(), c.title);
        EXPECT_NE(page.html().find(c.htmlTag), std::string::npos);
        const UiElement body = page.body();
        ASSERT_NE(body.as<RichText>(), nullptr);
        EXPECT_EQ(body.as<RichText>()->baseFolder, context.context().resourcePath("pages").string())
            << "every language's copy shares the folder's style sheet";
    }
}

// A page folder with an English and a French copy of one page, and a decoy copy outside the folder
// where a locale string taken as a path would lead.
class LocalizedPageFileTest : public ::testing::Test {
  protected:
    LocalizedPageFileTest() {
        // Creates the page folder along with its "fr" subfolder. The folders come first because
        // opening an output file does not create them.
        std::filesystem::create_directories(pages() / "fr");
        std::filesystem::create_directories(root_ / "sql");
        write(pages() / (name() + ".html"), "en");
        write(pages() / "fr" / (name() + ".html"), "fr");
        // The copy that a locale of "../sql" would reach if it were joined to the page folder as a
        // path.
        write(root_ / "sql" / (name() + ".html"), "escaped");
        // A language that names an absolute folder ("/tmp") would lead straight into it.
        decoy_ = std::filesystem::temp_directory_path() / (name() + ".html");
        write(decoy_, "escaped");
    }
    // The decoy lies outside root_, so it is removed by hand. The error_code overload reports a
    // failure without throwing, which matters in a destructor.
    ~LocalizedPageFileTest() override {
        std::error_code ignored;
        std::filesystem::remove(decoy_, ignored);
    }

    static void write(const std::filesystem::path& path, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before anything reads it.
        std::ofstream(path) << text;
    }
    std::filesystem::path pages() const { return root_ / "pages"; }
    // Unique to this test's folder, so the decoy beside the other temporary folders is its own.
    std::string name() const { return root_.path().filename().string(); }

    // Returns the marker on the first line of the chosen file, "en", "fr" or "escaped", or "none"
    // when no file is found. The locale is set first because pageFileInFolder is given only a name
    // and a folder.
    std::string pageFor(const std::string& localeId) {
        context.context().deviceSettings().setLocaleId(localeId);
        auto file = OSTAbstractWebViewController::pageFileInFolder(name(), pages());
        if (!file) {
            return "none";
        }
        std::ifstream in(*file);
        std::string text;
        std::getline(in, text);
        return text;
    }

    test::TestContext context;
    test::TemporaryFolder root_;
    std::filesystem::path decoy_;
};

TEST_F(LocalizedPageFileTest, ALocaleChoosesItsLanguagesCopyAndNeverLeadsOutOfTheFolder) {
    struct Case {
        std::string localeId;
        const char* page;
    };
    // Letter case, a hyphen and an @ suffix still lead to "fr", while German has no folder here
    // and gets "en". The last three would reach an "escaped" copy if joined as paths: appending an
    // absolute path such as "/tmp" to pages() gives just "/tmp", where the decoy lies.
    const std::vector<Case> cases = {
        {"fr_FR", "fr"},
        {"fr", "fr"},
        {"FR_be", "fr"},
        {"fr-CH@currency=CHF", "fr"},
        {"de_DE", "en"},
        {"en_US", "en"},
        {"", "en"},
        {"../sql", "en"},
        {"fr/../../sql", "en"},
        {std::filesystem::temp_directory_path().string(), "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pageFor(c.localeId), c.page) << "locale \"" << c.localeId << "\"";
    }
    // With the English copy gone, French still finds its own file, while German has neither a
    // translation nor a fallback left.
    std::filesystem::remove(pages() / (name() + ".html"));
    EXPECT_EQ(pageFor("fr_FR"), "fr") << "the translation needs no English copy beside it";
    EXPECT_EQ(pageFor("de_DE"), "none");
}

}  // namespace
}  // namespace ost
