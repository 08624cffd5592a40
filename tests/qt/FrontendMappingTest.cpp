// How the Qt front end reads the app's state (the tree QML draws, the rich-text pages it shows and
// the links it follows) and which keychain it keeps the session in.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>
#include <string>
#include <vector>

#include "RichTextPages.h"
#include "SecretServiceKeychain.h"
#include "TableRowsModel.h"
#include "UiStateConverter.h"

namespace ost {
namespace {

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

// The window shows the page as the sanitizer wrote it: markup inside an attribute value (which once
// drew a sheet in and broke out of the attribute) is not looked at, let alone replaced.
TEST(RichTextPages, ShowsTheSanitizedPageAsWritten) {
    QTemporaryDir folder;
    writeFile(folder.filePath("base.css"), "p { color: \"#393C3D\"; }");
    const std::string html =
        "<p title=\"&lt;link rel=stylesheet href='base.css'&gt;&lt;img src=http://127.0.0.2:9/x.png&gt;\">"
        "Room</p>";
    RichTextPages pages;

    RichTextPages::Page page = pages.pageFor("description", html, folder.path().toStdString());

    EXPECT_EQ(page.html.toStdString(), html);
    EXPECT_EQ(page.baseUrl, QUrl::fromLocalFile(folder.path()).toString() + "/");
}

TEST(RichTextPages, OpensLocalLinksInPlaceUntilTheScreenShowsAnotherPage) {
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("pages");
    writeFile(folder.filePath("pages/taxi.html"), "<link rel=stylesheet href='base.css'><p>Taxi</p>");
    writeFile(folder.filePath("pages/base.css"), "p { margin: 0; }");
    RichTextPages pages;
    const std::string screenPage = "<a href='pages/taxi.html'>Taxi</a>";
    const std::string base = folder.path().toStdString();

    EXPECT_FALSE(pages.navigate("web", screenPage, base, "pages/absent.html"));
    EXPECT_FALSE(pages.navigate("web", screenPage, base, "https://example.org/"));
    ASSERT_TRUE(pages.navigate("web", screenPage, base, "pages/taxi.html"));

    RichTextPages::Page opened = pages.pageFor("web", screenPage, base);
    EXPECT_TRUE(opened.html.contains("<style>p { margin: 0; }</style><p>Taxi</p>"))
        << opened.html.toStdString();
    EXPECT_TRUE(opened.baseUrl.endsWith("/pages/"));
    EXPECT_TRUE(pages.pageFor("other", screenPage, base).html.contains("href='pages/taxi.html'"))
        << "another element keeps the screen's page";

    RichTextPages::Page changed = pages.pageFor("web", "<p>New</p>", base);
    EXPECT_EQ(changed.html, "<p>New</p>") << "the screen's new page replaces the opened one";
    EXPECT_EQ(pages.pageFor("web", screenPage, base).html.toStdString(), screenPage);
}

TEST(UiStateConverter, FontsColoursAndImages) {
    struct Case {
        Font font;
        int weight;
    };
    for (const auto& [font, weight] :
         {Case{ost_navigationBarTitleFont(), 300}, Case{ost_buttonTitleFont(), 500},
          Case{ost_segmentedControlFont(), 400}, Case{{"HelveticaNeue-Bold", 17}, 700}}) {
        QVariantMap map = UiStateConverter::font(font);
        EXPECT_EQ(map["family"].toString(), "Liberation Sans") << font.name;
        EXPECT_EQ(map["weight"].toInt(), weight) << font.name;
        EXPECT_EQ(map["size"].toDouble(), font.size) << font.name;
    }
    EXPECT_EQ(UiStateConverter::colorName(ost_systemBlueColor()), "#407BAE");
    EXPECT_EQ(UiStateConverter::colorName(ost_menuBackgroundColor()), "#292929");
    EXPECT_EQ(UiStateConverter::imageSource("ResourceBundles/BrandLogos.bundle/Copperline"),
              "image://ostrel/ResourceBundles/BrandLogos.bundle/Copperline");
    EXPECT_EQ(UiStateConverter::imageSource("https://media.example/room.jpg"),
              "https://media.example/room.jpg");
    EXPECT_TRUE(UiStateConverter::imageSource("").isEmpty());
}

TEST(UiStateConverter, TablesFlattenIntoHeadersRowsAndFootersWithTheirHeights) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    Table table;
    table.rowHeight = 47;
    TableSection first;
    OSTLabelAndSeparatorHeaderCell header;
    header.configureWithText("Current Stay");
    first.header = header;
    first.headerHeight = 44;
    OSTLabelAndSeparatorTableViewCell noResults;
    noResults.configureWithText("No Results", false);
    first.rows.emplace_back(noResults);
    OSTTwoLabelAndSeparatorTableViewCell charge;
    charge.configureWithLeftText("Room", "$120.00", true);
    TableRow automatic(charge);
    automatic.height = kAutomaticRowHeight;
    first.rows.push_back(automatic);
    table.sections.push_back(first);
    TableSection second;  // no header view: the 0.01 gap shows nothing
    second.rows.emplace_back(CustomTableViewCell{"OSTMenuCell", {label("Logout")}, false});
    table.sections.push_back(second);

    auto* rows = qobject_cast<TableRowsModel*>(
        converter.element(UiElement("tableView", table))["rows"].value<QObject*>());
    ASSERT_NE(rows, nullptr);
    QVariantList items = rows->items();

    ASSERT_EQ(items.size(), 4);
    QVariantMap head = items[0].toMap();
    EXPECT_EQ(head["type"], "header");
    EXPECT_EQ(head["height"].toDouble(), 44);
    EXPECT_EQ(head["view"].toMap()["text"], "Current Stay");
    QVariantMap empty = items[1].toMap();
    EXPECT_EQ(empty["height"].toDouble(), 47) << "rows without a height take the table's";
    EXPECT_FALSE(empty["touches"].toBool());
    EXPECT_TRUE(empty["cell"].toMap()["centred"].toBool());
    QVariantMap twoLabels = items[2].toMap();
    EXPECT_EQ(twoLabels["height"].toDouble(), kAutomaticRowHeight);
    EXPECT_EQ(twoLabels["cell"].toMap()["rightInset"].toDouble(), 15 + kSmallArrowRightImageWidth + 15);
    QVariantMap custom = items[3].toMap();
    EXPECT_EQ(custom["section"].toInt(), 1);
    EXPECT_EQ(custom["row"].toInt(), 0);
    EXPECT_FALSE(custom["touches"].toBool());
    EXPECT_EQ(custom["cell"].toMap()["children"].toList().first().toMap()["text"], "Logout");
}

// What a rows model announces when it takes a new list: the runs of items changed in place, and the
// items inserted or removed, as "changed 1-1", "inserted 2-3", "removed 0-0".
std::vector<std::string> announcements(const QVariantList& before, const QVariantList& after) {
    TableRowsModel model;
    model.update(before);
    std::vector<std::string> heard;
    auto range = [](const char* what, int first, int last) {
        return std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last);
    };
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last) {
                         heard.push_back(range("changed", first.row(), last.row()));
                     });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        heard.push_back(range("inserted", first, last));
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int first, int last) {
        heard.push_back(range("removed", first, last));
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { heard.push_back("reset"); });
    model.update(after);
    EXPECT_EQ(model.items(), after) << "the model holds the new list whatever it announced";
    return heard;
}

TEST(TableRowsModel, AnnouncesOnlyTheItemsThatChanged) {
    struct Case {
        const char* name;
        QVariantList before;
        QVariantList after;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"same items", {"a", "b", "c"}, {"a", "b", "c"}, {}},
        {"one row changed", {"a", "b", "c"}, {"a", "B", "c"}, {"changed 1-1"}},
        {"two rows apart", {"a", "b", "c", "d"}, {"A", "b", "c", "D"}, {"changed 0-0", "changed 3-3"}},
        {"rows appended", {"a", "b"}, {"a", "b", "c", "d"}, {"inserted 2-3"}},
        {"row inserted in the middle", {"a", "c"}, {"a", "b", "c"}, {"inserted 1-1"}},
        {"rows removed from the middle", {"a", "b", "c", "d"}, {"a", "d"}, {"removed 1-2"}},
        {"search narrows", {"a", "b", "c"}, {"x"}, {"changed 0-0", "removed 1-2"}},
        {"from empty", {}, {"a", "b"}, {"inserted 0-1"}},
        {"to empty", {"a", "b"}, {}, {"removed 0-1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(announcements(c.before, c.after), c.heard) << c.name;
    }
}

TEST(UiStateConverter, ATableKeepsItsRowsModelWhileItStaysOnScreen) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    auto stateWithRows = [](const std::string& screenName, std::vector<std::string> texts) {
        TableSection section;
        for (auto& text : texts) {
            OSTLabelAndSeparatorTableViewCell cell;
            cell.configureWithText(std::move(text), true);
            section.rows.emplace_back(cell);
        }
        Table table;
        table.sections.push_back(section);
        UiState state;
        state.screen = ScreenState{screenName, {screenName}, {}, {}, UiElement("tableView", table)};
        return state;
    };
    auto rowsOf = [](const QVariantMap& state) {
        return qobject_cast<TableRowsModel*>(
            state["screen"].toMap()["body"].toMap()["rows"].value<QObject*>());
    };

    QVariantMap first = converter.convert(stateWithRows("OSTListViewController", {"Towels", "Pillows"}));
    TableRowsModel* rows = rowsOf(first);
    ASSERT_NE(rows, nullptr);
    int changes = 0;
    QObject::connect(rows, &QAbstractItemModel::dataChanged, [&] { ++changes; });

    QVariantMap second = converter.convert(stateWithRows("OSTListViewController", {"Towels", "Blanket"}));
    EXPECT_EQ(rowsOf(second), rows) << "the same table on the same screen keeps its model";
    EXPECT_EQ(second, first) << "a change inside the rows leaves the rest of the tree as it was";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rows->items()[1].toMap()["cell"].toMap()["text"], "Blanket");

    QVariantMap other = converter.convert(stateWithRows("OSTOtherViewController", {"Towels"}));
    EXPECT_NE(rowsOf(other), rows) << "another screen's table has a model of its own";
}

TEST(UiStateConverter, ElementsThatFillTheRemainingHeight) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    Table fixed;
    fixed.scrollEnabled = false;
    struct Case {
        UiElement element;
        bool expands;
    };
    const Case cases[] = {
        {UiElement(Table{}), true},
        {UiElement(fixed), false},
        {UiElement(Map{}), true},
        {vstack({label("a"), UiElement(Map{})}), true},
        {hstack({label("a"), UiElement(Map{})}), false},
        {UiElement(Panel{{}, 1, {UiElement(Table{})}}), true},
        {vstack({label("a"), UiElement(Image{"HotelBackground"})}), false},
    };
    for (const auto& [element, expands] : cases) {
        EXPECT_EQ(converter.element(element)["expands"].toBool(), expands) << kindName(element.kind());
    }
}

TEST(SecretServiceKeychain, TheFileStoreStaysWhenNoSecretServiceAnswers) {
    int argc = 1;
    char name[] = "ostrel_qt_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string previous = saved != nullptr ? saved : "";

    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(SecretServiceKeychain::connectIfAvailable("probe", std::chrono::milliseconds(500)), nullptr);

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ostrel-bus", 1);
    EXPECT_EQ(SecretServiceKeychain::connectIfAvailable("probe", std::chrono::milliseconds(500)), nullptr);

    if (saved != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

}  // namespace
}  // namespace ost
