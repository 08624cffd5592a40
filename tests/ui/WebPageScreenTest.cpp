#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/RecordingUrlOpener.h"
#include "ui/NavigationController.h"
#include "ui/OSTAbstractWebViewController.h"
#include "ui/Window.h"

namespace ost {
namespace {

// A page screen over the app's information pages that opens "page:" links as sub-pages in place.
class PageScreen : public OSTAbstractWebViewController {
  public:
    explicit PageScreen(std::string name) : OSTAbstractWebViewController(std::move(name)) {}

    int finishedLoads = 0;

  protected:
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
    EXPECT_EQ(rich->baseFolder, context.context().resourcePath("pages").string());
    EXPECT_NE(rich->html.find("href=\"information.css\""), std::string::npos);
    EXPECT_EQ(page.documentTitle(), "Terms & Conditions") << "entities in the title are decoded";
}

TEST_F(WebPageScreenTest, PageNamesStayInsideThePageFolder) {
    PageScreen& page = show("about-the-app");
    ASSERT_FALSE(page.html().empty());
    struct Case {
        const char* name;
        bool loads;
    };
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
    EXPECT_FALSE(OSTAbstractWebViewController::isPlainPageName(std::string("a\0b", 3)));
}

TEST_F(WebPageScreenTest, OutsideAddressesGoToTheSystemAndNothingElseLoadsInThePage) {
    PageScreen& page = show("privacy-policy");
    struct Case {
        const char* address;
        bool handedToSystem;
    };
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
        opener().clear();
        EXPECT_EQ(follow(c.address), UiEventResult::declined);
        EXPECT_EQ(opener().openedURLs().size(), c.handedToSystem ? 1U : 0U);
    }
    EXPECT_NE(page.documentTitle(), std::nullopt) << "the page itself stays";
}

TEST_F(WebPageScreenTest, ASubclassOpensItsOwnLinksAsSubPages) {
    PageScreen& page = show("about-the-app");
    EXPECT_EQ(follow("page:privacy-policy"), UiEventResult::declined);
    EXPECT_EQ(page.htmlFilename(), "privacy-policy");
    EXPECT_EQ(page.documentTitle(), "Privacy Policy");
    EXPECT_EQ(page.finishedLoads, 2);

    EXPECT_EQ(follow("page:../sql/create"), UiEventResult::declined);
    EXPECT_TRUE(page.html().empty());
    EXPECT_EQ(page.finishedLoads, 3) << "a failed load is announced too";
}

}  // namespace
}  // namespace ost
