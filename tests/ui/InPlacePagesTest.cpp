#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "platform/RecordingUrlOpener.h"
#include "support/TemporaryFolder.h"
#include "ui/Window.h"

namespace ost {
namespace {

// A screen showing a page from a folder and allowing every link, as a plain screen with rich text
// does; `allows` false keeps every link for itself.
class PageOwner : public ViewController {
  public:
    PageOwner(std::string pageHtml, std::string pageFolder)
        : html(std::move(pageHtml)), folder(std::move(pageFolder)) {}

    std::string html;
    std::string folder;
    bool allows = true;

    UiElement body() override { return UiElement("page", RichText{.html = html, .baseFolder = folder}); }
    bool linkFollowed(const EventTarget&, const std::string&) override { return allows; }
};

void write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class InPlacePagesTest : public ::testing::Test {
  protected:
    InPlacePagesTest() {
        write(folder / "pages/taxi.html", "<p>Taxi</p><a href='next.html'>Next</a>");
        write(folder / "pages/next.html", "<p>Next page</p>");
        write(folder / "pages/empty.html", "");
        write(folder.path().parent_path() / "outside.html", "<p>Outside</p>");
        auto screen = std::make_unique<PageOwner>(kScreenPage, folder.path().string());
        owner = screen.get();
        Window::shared().setRootViewController(std::move(screen));
        Window::shared().makeKeyAndVisible();
        context.context().mainQueue().drain();
    }
    UiEventResult follow(const std::string& address) {
        return Window::shared().dispatch(UiEvent::followLink("page", address));
    }
    RichText shown() { return *Window::shared().snapshot().screen->body.as<RichText>(); }
    RecordingUrlOpener& opener() { return dynamic_cast<RecordingUrlOpener&>(UrlOpener::shared()); }

    static constexpr const char* kScreenPage = "<a href='pages/taxi.html'>Taxi</a>";
    test::TestContext context;
    test::TemporaryFolder folder;
    PageOwner* owner = nullptr;
};

TEST_F(InPlacePagesTest, AnAllowedLinkToAPageBesideOpensItInPlaceAndOnFromThere) {
    EXPECT_EQ(follow("pages/taxi.html"), UiEventResult::handled);
    RichText taxi = shown();
    EXPECT_NE(taxi.html.find("<p>Taxi</p>"), std::string::npos) << taxi.html;
    EXPECT_EQ(std::filesystem::path(taxi.baseFolder), folder / "pages");

    // Relative to the page now shown, not to the screen's.
    EXPECT_EQ(follow("next.html"), UiEventResult::handled);
    EXPECT_NE(shown().html.find("Next page"), std::string::npos);
    EXPECT_TRUE(opener().openedURLs().empty());
}

TEST_F(InPlacePagesTest, WhatIsNotAReadablePageBesideOpensNothingInPlace) {
    struct Case {
        const char* address;
        bool handedToSystem;
    };
    const std::vector<Case> cases{
        {"https://www.ostrel.example/taxi", true},
        {"mailto:front.desk@ostrel.example", true},
        {"tel:+18005550100", true},
        {"pages/absent.html", false},
        {"pages/empty.html", false},
        {"../outside.html", false},
        {"file:///etc/passwd", false},
        {"sms:+18005550100", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.address);
        opener().clear();
        EXPECT_EQ(follow(check.address), UiEventResult::handled);
        EXPECT_EQ(shown().html.find("Taxi</a>") != std::string::npos, true) << "the screen's page stays";
        EXPECT_EQ(opener().openedURLs(), check.handedToSystem ? std::vector<std::string>{check.address}
                                                              : std::vector<std::string>{});
    }
}

TEST_F(InPlacePagesTest, TheScreensNewPageReplacesTheOpenedOne) {
    ASSERT_EQ(follow("pages/taxi.html"), UiEventResult::handled);
    owner->html = "<p>New</p>";
    EXPECT_NE(shown().html.find("<p>New</p>"), std::string::npos);
    owner->html = kScreenPage;
    EXPECT_NE(shown().html.find("Taxi</a>"), std::string::npos) << "the opened page was forgotten";
}

TEST_F(InPlacePagesTest, ALinkTheScreenKeepsOpensNothing) {
    owner->allows = false;
    EXPECT_EQ(follow("pages/taxi.html"), UiEventResult::declined);
    EXPECT_EQ(follow("https://www.ostrel.example/"), UiEventResult::declined);
    EXPECT_NE(shown().html.find("Taxi</a>"), std::string::npos);
    EXPECT_TRUE(opener().openedURLs().empty());
}

}  // namespace
}  // namespace ost
