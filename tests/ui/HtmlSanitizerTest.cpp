// The one gate for formatted text: what a description or page may keep, and what a link may open.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "support/TestContext.h"
#include "ui/HtmlDocument.h"
#include "ui/HtmlSanitizer.h"
#include "ui/UiElement.h"
#include "ui/ViewController.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

// One input with its exact expected output. The name becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct SanitizeCase {
    const char* name;
    std::string html;
    std::string expected;
};

// GoogleTest finds this by argument type and prints the short name in reports in place of the raw
// object.
void PrintTo(const SanitizeCase& c, std::ostream* os) {
    *os << c.name;
}

// The context must stay declared before folders, whose initializer asks it for both paths.
class HtmlSanitizerTest : public ::testing::TestWithParam<SanitizeCase> {
  protected:
    test::TestContext context;
    // The page folder comes first, then the resources as a whole. A picture in "../images" is
    // inside the second but not the first, and is dropped for that.
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
};

TEST_P(HtmlSanitizerTest, KeepsOnlyWhatIsAllowed) {
    // Compares the whole text, so quoting and escaping count as well as what was dropped.
    EXPECT_EQ(HtmlSanitizer::sanitized(GetParam().html, folders), GetParam().expected);
}

const SanitizeCase sanitizeCases[] = {
    {"OwnDescriptionAsWritten", "<body><p class=\"x\">A <b>king</b> room.</p></body>",
     "<body><p class=\"x\">A <b>king</b> room.</p></body>"},
    {"DoctypeAndMetaKeptCommentDropped", "<!DOCTYPE html><meta charset=\"utf-8\"><!-- note --><p>Hi</p>",
     "<!DOCTYPE html><meta charset=\"utf-8\"><p>Hi</p>"},
    {"RemoteImageDropped", "<p>Pool<img src=http://127.0.0.1:9/x.png></p>", "<p>Pool</p>"},
    {"RemoteImageThroughReferencesDropped", "<img src=\"&#104;ttp://evil.example/x\">", ""},
    {"PictureWithAQueryDropped", "<img src=\"CloseButton.svg?x=http://evil.example/\">", ""},
    {"PictureOutsideThePageFolderDropped", "<img src=\"../images/CloseButton.svg\">", ""},
    {"RemoteStyleSheetDropped", "<link rel=stylesheet href=\"https://evil.example/a.css\"><p>x</p>",
     "<p>x</p>"},
    {"StyleSheetOutsideResourcesDropped", "<link rel=stylesheet href=\"../../../etc/passwd\">", ""},
    {"LocalFileStyleSheetDropped", "<link rel=stylesheet href=\"file:///etc/passwd\">", ""},
    {"LinkThatIsNoStyleSheetDropped", "<link rel=import href=\"base.css\">", ""},
    {"ScriptAndStyleDroppedWithContent",
     "<p>a</p><script>alert('<p>')</script><STYLE>p{background:url(http://x)}</STYLE><p>b</p>",
     "<p>a</p><p>b</p>"},
    {"FramesAndFormsGoTheirTextStays", "<iframe src=x></iframe><form action=x>Name</form>", "Name"},
    {"EventHandlersAndStylesDropped", "<p onclick=\"steal()\" style=\"color:red\" class=c>t</p>",
     "<p class=\"c\">t</p>"},
    {"HttpsMailtoTelAndOwnPagesKept",
     "<a href=\"https://ostrel.example\">w</a><a href=\"mailto:a@b.example\">m</a><a href=\"tel:+1555\">t</a>"
     "<a href=\"filename:taxi\">p</a><a href=\"maps-and-directions:\">d</a>",
     "<a href=\"https://ostrel.example\">w</a><a href=\"mailto:a@b.example\">m</a><a href=\"tel:+1555\">t</a>"
     "<a href=\"filename:taxi\">p</a><a href=\"maps-and-directions:\">d</a>"},
    {"FileLinkLosesItsAddress", "<a class=more href=\"file:///etc/passwd\">x</a>", "<a class=\"more\">x</a>"},
    {"ScriptLinkLosesItsAddress", "<a href=\" java&#x09;script:alert(1)\">x</a>", "<a>x</a>"},
    {"SchemeHiddenByReferenceLosesItsAddress", "<a href=\"javascript&colon;alert(1)\">x</a>", "<a>x</a>"},
    {"ParentFolderLinkLosesItsAddress", "<a href=\"../pages/privacy-policy.html\">x</a>", "<a>x</a>"},
    {"PageBesideKept", "<a href=\"base.css#top\">x</a>", "<a href=\"base.css#top\">x</a>"},
    {"UnknownTagsGoTheirTextStays", "<blink>Now</blink> <marquee>open</marquee>", "Now open"},
    {"StrayAngleEscaped", "1 < 2 and <3", "1 &lt; 2 and &lt;3"},
    {"UnfinishedPictureRefused", "<p>x</p><img src=\"http://e", "<p>x</p>"},
    // The page's language and direction stay on its html element; the head's own tags and the html end
    // tag are left out (a renderer needs neither), the blanks between them moved into the body.
    {"DocumentKeepsItsLanguageDirectionAndBody",
     "<!DOCTYPE html>\n<html lang=\"ar\" dir=\"rtl\">\n<head>\n<title>t</title>\n</head>\n<body "
     "class=\"page\">\n"
     "<p>x</p>\n</body>\n</html>\n",
     "<!DOCTYPE html><html lang=\"ar\" dir=\"rtl\"><title>t</title>\n<body "
     "class=\"page\">\n\n\n<p>x</p>\n</body>\n"},
    {"MarkupInsideAValueStaysText",
     "<p title=\"<link rel=stylesheet href='base.css'><img src=http://127.0.0.2:18099/pixel.png>\">Hostile "
     "room "
     "text.</p>",
     "<p title=\"&lt;link rel=stylesheet href='base.css'&gt;&lt;img "
     "src=http://127.0.0.2:18099/pixel.png&gt;\">"
     "Hostile room text.</p>"},
    {"MailtoKeepsOnlySubjectAndBody",
     "<a href=\"mailto:front@harbourline.example?attach=/etc/passwd&subject=Late%20arrival&cc=x@y.example&"
     "body=Hello\">m</a>",
     "<a href=\"mailto:front@harbourline.example?subject=Late%20arrival&amp;body=Hello\">m</a>"},
    {"UnclosedLinkTagEndsTheText", "<p>Room</p><a href=\"https://ostrel.example\" ",
     "<p>Room</p><a href=\"https://ostrel.example\"></a>"},
    {"ParagraphsWrittenOrLeftOutStayAsWritten", "Lobby <p class=\"a\">Pool</p><p>Spa</p>",
     "Lobby <p class=\"a\">Pool</p><p>Spa</p>"},
    {"ElementsOfAnotherDocumentGoWithTheirText", "<p>a</p><xmp><p>b</p></xmp><xmp></xmp><p>c</p>",
     "<p>a</p><p>c</p>"},
    {"QuotesInKeptValueStayQuoted", "<p title='say \"hi\"' onload=x>t</p>",
     "<p title=\"say &quot;hi&quot;\">t</p>"},
};

// Names each test after its case instead of its index, so a failure points to the row.
INSTANTIATE_TEST_SUITE_P(Inputs, HtmlSanitizerTest, ::testing::ValuesIn(sanitizeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// No front end fetches a linked sheet or edits the markup to put one in: the sanitizer writes the
// app's own sheet into the page as a <style> element, and refuses one that could end that element.
TEST(HtmlSanitizerStyleSheets, TheAppsOwnSheetComesInAsAStyleElement) {
    test::TestContext context;
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
    std::string css = fileText(context.context().resourcePath("css") / "check-in.css");
    ASSERT_FALSE(css.empty());

    EXPECT_EQ(
        HtmlSanitizer::sanitized(
            "<head><link rel='stylesheet' type='text/css' href='check-in.css'></head><p>Room</p>", folders),
        "<style>" + css + "</style><p>Room</p>")
        << "the head's own tags are not written: a renderer has no use for them";
}

TEST(HtmlSanitizerStyleSheets, ASheetThatCouldEndItsElementIsRefused) {
    test::TestContext context;
    fs::path folder = context.dataDirectory() / "sheets";
    fs::create_directories(folder);
    std::ofstream(folder / "evil.css") << "p{}</style><img src=http://127.0.0.1:9/pixel.png>";
    std::ofstream(folder / "large.css") << std::string(65 * 1024, ' ');
    HtmlSanitizer::Folders folders{folder, folder};

    for (const char* sheet : {"evil.css", "large.css", "absent.css"}) {
        EXPECT_EQ(HtmlSanitizer::sanitized(std::string("<link rel=stylesheet href=") + sheet + "><p>x</p>",
                                           folders),
                  "<p>x</p>")
            << sheet;
        EXPECT_TRUE(context.context().log().contains(std::string("style sheet was refused: ") + sheet))
            << sheet;
    }
}

std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

std::string repeated(const std::string& piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Text shaped to freeze a layout or the sanitizer itself comes out bounded: nesting trimmed with its
// words kept, overlong text shown as its characters, each with a debug line.
TEST(HtmlSanitizerBounds, NestingPastTheBoundsIsTrimmedAndItsTextKept) {
    struct Case {
        const char* name;
        std::string html;
        std::string element;
        std::size_t written;
    };
    const Case cases[] = {
        {"22 nested tables", repeated("<table><tr><td>", 22) + "deep", "<table>",
         HtmlSanitizer::deepestTables},
        {"22 nested tables' cells", repeated("<table><tr><td>", 22) + "deep", "<td>",
         HtmlSanitizer::deepestTables},
        {"30 nested blocks", repeated("<div>", 30) + "deep", "<div>",
         static_cast<std::size_t>(HtmlSanitizer::deepestElements)},
        {"quotes in lists", repeated("<blockquote><ul><li>", 10) + "deep", "<li>",
         static_cast<std::size_t>(HtmlSanitizer::deepestElements / 3)},
    };
    for (const Case& c : cases) {
        test::TestContext context;
        HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                       context.context().resourcesDirectory()};
        std::string out = HtmlSanitizer::sanitized(c.html, folders);
        EXPECT_EQ(occurrences(out, c.element), c.written) << c.name << ": " << out;
        EXPECT_NE(out.find("deep"), std::string::npos) << c.name;
        EXPECT_TRUE(context.context().log().contains("nested too deep was trimmed")) << c.name;
        EXPECT_EQ(HtmlSanitizer::sanitized(out, folders), out) << c.name << " is trimmed once and for all";
    }
}

// The parser reads text in blocks and makes up the paragraph around it at a block's end; a '/' or
// '>' standing there once made the made-up paragraph look written, and the text came out wrapped
// in <html><body><p> that the next reading kept. Every offset around the first block's end.
TEST(HtmlSanitizerImpliedElements, TextWithASlashAtTheParsersBlockEndStaysPlain) {
    test::TestContext context;
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
    for (std::size_t before = 980; before < 1040; ++before) {
        for (const char* mark : {"//", ">>"}) {
            std::string text = std::string(before, 'x') + mark + "room";
            std::string expected = mark[0] == '>' ? std::string(before, 'x') + "&gt;&gt;room" : text;
            EXPECT_EQ(HtmlSanitizer::sanitized(text, folders), expected)
                << before << " characters before " << mark;
        }
    }
    // A written paragraph is known by where its tag ends, however long its values.
    for (const std::string& html :
         {std::string("<p title=\"a/b\">Room</p>"), "<p title=\"" + std::string(3000, 'x') + "\">Room</p>"}) {
        EXPECT_EQ(HtmlSanitizer::sanitized(html, folders), html);
    }
}

TEST(HtmlSanitizerBounds, TablesWithinTheBoundsAreKeptWhole) {
    test::TestContext context;
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
    std::string html = repeated("<table><tr><td>", 3) + "x" + repeated("</td></tr></table>", 3);
    EXPECT_EQ(HtmlSanitizer::sanitized(html, folders), html);
    EXPECT_FALSE(context.context().log().contains("trimmed"));
}

TEST(HtmlSanitizerBounds, TextTooDeepToParseStopsThere) {
    test::TestContext context;
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
    std::string out = HtmlSanitizer::sanitized(
        "<p>start</p>" + repeated("<span>", HtmlDocument::deepestParse + 10) + "end", folders);
    EXPECT_EQ(out.rfind("<p>start</p>", 0), 0u) << out;
    EXPECT_EQ(out.find("end"), std::string::npos) << "what follows the deepest element is not read";
    EXPECT_TRUE(context.context().log().contains("nested too deep was trimmed"));
}

TEST(HtmlSanitizerBounds, TextLongerThanTheBoundIsShownAsItsCharacters) {
    test::TestContext context;
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
    std::string html = "<p title=\"a\">" + std::string(HtmlSanitizer::longestMarkup, 'x') + "&amp;</p>";

    std::string out = HtmlSanitizer::sanitized(html, folders);

    EXPECT_EQ(out, "&lt;p title=&quot;a&quot;&gt;" + std::string(HtmlSanitizer::longestMarkup, 'x') +
                       "&amp;amp;&lt;/p&gt;");
    EXPECT_TRUE(context.context().log().contains("is shown as plain text"));
    std::string atTheBound = "<b>" + std::string(HtmlSanitizer::longestMarkup - 7, 'x') + "</b>";
    EXPECT_EQ(HtmlSanitizer::sanitized(atTheBound, folders), atTheBound);
}

TEST(HtmlSanitizerBounds, ManyRefusalsLeaveAFewDebugLines) {
    test::TestContext context;
    HtmlSanitizer::Folders folders{context.context().resourcePath("css"),
                                   context.context().resourcesDirectory()};
    EXPECT_EQ(HtmlSanitizer::sanitized(repeated("<xmp></xmp>", 5000), folders), "");
    std::size_t lines = 0;
    for (const std::string& line : context.context().log().lines()) {
        lines += line.find("was refused") != std::string::npos ? 1 : 0;
    }
    EXPECT_LE(lines, 10u);
    EXPECT_TRUE(context.context().log().contains("4992 more refusals"));
}

// The image case above names a picture outside the page folder ("../images"): pictures, like
// style sheets, must also lie beside the page.
TEST(HtmlSanitizerFolders, APictureBesideThePageInTheResourcesIsKept) {
    test::TestContext context;
    // Here the page folder is images itself, so the picture lies beside the page and the tag
    // passes unchanged.
    HtmlSanitizer::Folders folders{context.context().resourcePath("images"),
                                   context.context().resourcesDirectory()};
    EXPECT_EQ(HtmlSanitizer::sanitized("<img src=\"CloseButton.svg\" alt=\"Close\">", folders),
              "<img src=\"CloseButton.svg\" alt=\"Close\">");
}

// Being in the folder by name isn't enough: the file a link resolves to must be there too.
TEST(HtmlSanitizerFolders, ALinkOutThroughASymbolicLinkIsRefused) {
    test::TestContext context;
    // The page gets a subfolder, so that secret.html sits one level above it and "../secret.html"
    // names a file that does exist. The refusal is then due to its place, not to a missing file.
    fs::path page = context.dataDirectory() / "page";
    fs::create_directories(page);
    std::ofstream(context.dataDirectory() / "secret.html") << "<p>secret</p>";
    fs::create_symlink(context.dataDirectory() / "secret.html", page / "escape.html");
    std::ofstream(page / "beside.html") << "<p>beside</p>";

    // The control case: a plain file in the folder gives its full path, so the refusals below
    // don't come from refusing everything.
    EXPECT_EQ(HtmlSanitizer::localFileInFolder("beside.html", page), page / "beside.html");
    EXPECT_EQ(HtmlSanitizer::localFileInFolder("escape.html", page), std::nullopt);
    // Covers absolute paths, climbing out directly or by way of a subfolder, dots written as %2e,
    // and a scheme in capitals. "FILE:beside.html" is refused although beside.html exists, because
    // of its scheme.
    for (const char* address :
         {"file:///etc/passwd", "/etc/passwd", "../secret.html", "sub/../../secret.html",
          "%2e%2e/secret.html", "FILE:beside.html", "", "C:\\secret"}) {
        EXPECT_EQ(HtmlSanitizer::localFileInFolder(address, page), std::nullopt) << address;
    }
}

// Screens hand the kit raw HTML; the state a front end draws holds only what passed the sanitizer.
TEST(HtmlSanitizerInTheKit, TheDrawnStateHoldsTheSanitizedPage) {
    // Overrides only body(), so any cleaning of the HTML must happen in the base class.
    class DescriptionScreen : public ViewController {
      public:
        UiElement body() override {
            return vstack({UiElement(
                "description", RichText{.html = "<p>Suite<img src=\"http://127.0.0.1:9/pixel\"></p>",
                                        .baseFolder = AppContext::current().resourcePath("css").string()})});
        }
    };
    // Must come before the screen: body() asks AppContext::current() for the css folder.
    test::TestContext context;
    DescriptionScreen screen;

    // Calls renderedBody() and not body(), which would return the raw HTML with the image still in
    // it.
    UiElement drawn = screen.renderedBody();
    const UiElement* description = findElement(drawn, "description");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->as<RichText>()->html, "<p>Suite</p>");
    // A refused address isn't dropped silently: the log names it.
    EXPECT_TRUE(context.context().log().contains("was refused: http://127.0.0.1:9/pixel"));
}

}  // namespace
}  // namespace ost
