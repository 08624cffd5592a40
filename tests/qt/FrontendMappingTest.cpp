// How the Qt front end reads the app's state (the tree QML draws and the rich-text pages it shows) and
// which keychain it keeps the session in.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>
#include <string>
#include <vector>

#include "KeyedListModel.h"
#include "RichTextPages.h"
#include "SecretServiceKeychain.h"
#include "UiStateConverter.h"
#include "WindowLayers.h"
#include "ui/KitAccessibility.h"
#include "ui/KitSpacing.h"

namespace ost {
namespace {

// The folder must exist already. A failed ASSERT leaves this helper but not the calling test. The
// file is closed on return, so the contents are on disk before anything reads them.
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

    RichTextPages::Page page = pages.pageFor(html, folder.path().toStdString());

    EXPECT_EQ(page.html.toStdString(), html);
    EXPECT_EQ(page.baseUrl, QUrl::fromLocalFile(folder.path()).toString() + "/");
}

TEST(UiStateConverter, FontsColoursAndImages) {
    struct Case {
        Font font;
        int weight;
    };
    // The family is the same for each font, so the weight has to carry the difference between
    // them: the name ending in Bold gives 700, and the three app fonts give 300, 500 and 400.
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
    // A path inside the resources gets the prefix of the app's own QML image provider, while a
    // full web address passes through unchanged for QML to load.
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

    UiElement named("tableView", table);
    ost_nameForAccessibility(named);
    KeyedRow converted = converter.element(named);
    ASSERT_TRUE(converted.children.has_value());
    const std::vector<KeyedRow>& items = *converted.children;

    ASSERT_EQ(items.size(), 4U);
    std::vector<std::string> keys;
    for (const auto& item : items) {
        keys.push_back(item.key.toStdString());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"header#0", "row#0", "row#1", "row#2"}));
    QVariantMap head = items[0].values;
    EXPECT_EQ(head["type"], "header");
    EXPECT_EQ(head["height"].toDouble(), 44);
    EXPECT_EQ(head["view"].toMap()["text"], "Current Stay");
    QVariantMap empty = items[1].values;
    EXPECT_EQ(empty["height"].toDouble(), 47) << "rows without a height take the table's";
    EXPECT_FALSE(empty["touches"].toBool());
    EXPECT_TRUE(empty["cell"].toMap()["centred"].toBool());
    QVariantMap twoLabels = items[2].values;
    EXPECT_EQ(twoLabels["height"].toDouble(), kAutomaticRowHeight);
    EXPECT_EQ(twoLabels["cell"].toMap()["rightInset"].toDouble(), 15 + kSmallArrowRightImageWidth + 15);
    QVariantMap custom = items[3].values;
    EXPECT_EQ(custom["section"].toInt(), 1);
    EXPECT_EQ(custom["row"].toInt(), 0);
    EXPECT_FALSE(custom["touches"].toBool());
    EXPECT_EQ(custom["spokenName"], "Logout") << "a row is spoken as the core names it";
    ASSERT_TRUE(items[3].children.has_value());
    QVariantMap logout = items[3].children->front().values;
    EXPECT_EQ(logout["text"], "Logout");
    EXPECT_TRUE(logout["compact"].toBool()) << "elements in rows are drawn compact";
    QVariantMap where = logout["where"].toMap();
    EXPECT_EQ(where["table"], "tableView");
    EXPECT_EQ(where["section"].toInt(), 1);
    EXPECT_EQ(where["row"].toInt(), 0);
}

// Where an element sits decides how its delegate draws it: the bridge marks it, so that no delegate
// hands these down to another.
TEST(UiStateConverter, MarksWhereEachElementSits) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    Image picture{"HotelBackground"};
    picture.role = ImageRole::backdrop;
    UiElement lightPanel(Panel{Color{255, 255, 255}, 0.5, {label("On glass")}});
    UiElement darkPanel(Panel{Color{0, 0, 0}, 0.5, {label("On dark glass")}});
    KeyedRow column = converter.element(
        vstack({UiElement(picture), lightPanel, darkPanel, hstack({label("In a row")}), label("Alone")}));

    ASSERT_TRUE(column.children.has_value());
    const std::vector<KeyedRow>& children = *column.children;
    ASSERT_EQ(children.size(), 4U) << "the backdrop picture is the column's, not a child";
    EXPECT_EQ(column.values["backdrop"], "image://ostrel/HotelBackground");

    EXPECT_TRUE(children[0].values["frosted"].toBool()) << "a translucent panel over the picture";
    EXPECT_TRUE(children[0].values["lightMaterial"].toBool());
    EXPECT_TRUE(children[0].children->front().values["vibrant"].toBool());
    EXPECT_TRUE(children[1].values["frosted"].toBool());
    EXPECT_FALSE(children[1].values["lightMaterial"].toBool()) << "only a white panel is the light material";
    EXPECT_FALSE(children[1].children->front().values.contains("vibrant"));

    EXPECT_FALSE(children[3].values.contains("compact"));
    EXPECT_FALSE(children[3].values.contains("where"));

    KeyedRow plain = converter.element(vstack({UiElement(Panel{Color{255, 255, 255}, 0.5, {}})}));
    EXPECT_FALSE(plain.children->front().values["frosted"].toBool())
        << "no picture behind it, nothing to blur";
}

TEST(WindowLayers, ABodyKeepsItsModelWhileItsScreenStays) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    WindowLayers layers;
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
    auto bodyOf = [](const QVariant& screen) {
        return qobject_cast<KeyedListModel*>(screen.toMap()["body"].value<QObject*>());
    };
    auto rowsOf = [&](const QVariant& screen) {
        KeyedListModel* body = bodyOf(screen);
        return body != nullptr ? body->itemsAt(0) : nullptr;
    };
    int topChanges = 0;
    QObject::connect(&layers, &WindowLayers::topChanged, [&] { ++topChanges; });

    layers.update(stateWithRows("OSTListViewController", {"Towels", "Pillows"}), converter);
    KeyedListModel* rows = rowsOf(layers.top());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(bodyOf(layers.top())->count(), 1);
    EXPECT_EQ(bodyOf(layers.top())->valuesAt(0)["kind"], "table");
    EXPECT_EQ(topChanges, 1);
    int changes = 0;
    QObject::connect(rows, &QAbstractItemModel::dataChanged, [&] { ++changes; });

    layers.update(stateWithRows("OSTListViewController", {"Towels", "Blanket"}), converter);
    EXPECT_EQ(rowsOf(layers.top()), rows) << "the same table on the same screen keeps its model";
    EXPECT_EQ(topChanges, 1) << "a change inside the rows leaves the rest of the screen as it was";
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(rows->valuesAt(1)["cell"].toMap()["text"], "Blanket");

    KeyedListModel* body = bodyOf(layers.top());
    int replaced = 0;
    QObject::connect(body, &QAbstractItemModel::rowsRemoved, [&] { ++replaced; });
    UiState column = stateWithRows("OSTListViewController", {});
    column.screen->body = vstack({UiElement("noteLabel", Label{"Nothing yet"})});
    layers.update(column, converter);
    EXPECT_EQ(bodyOf(layers.top()), body);
    EXPECT_EQ(replaced, 1) << "a body of another kind is another row, whose delegate is made with its "
                              "own children's model";
    EXPECT_EQ(body->valuesAt(0)["kind"], "stack");
    EXPECT_NE(rowsOf(layers.top()), rows);

    layers.update(stateWithRows("OSTOtherViewController", {"Towels"}), converter);
    EXPECT_NE(bodyOf(layers.top()), body) << "another screen's body has a model of its own";
    EXPECT_EQ(topChanges, 2);
}

// The layers in front of the root, bottom to top: the HUD goes above the last modal screen and
// under the alerts presented after it, which take input while it is up.
TEST(WindowLayers, TheHudLiesUnderTheAlertsAfterTheLastModalScreen) {
    auto screen = [] {
        return PresentedState{ScreenState{"OSTSheetViewController", {}, {}, {}, vstack({})}};
    };
    auto alert = [](AlertControllerStyle style = AlertControllerStyle::alert) {
        return PresentedState{AlertState{"Network Unavailable.", "", style, {}}};
    };
    struct Case {
        const char* name;
        std::vector<PresentedState> presented;
        bool hud;
        std::vector<std::string> drawn;  // key:kind, bottom to top
    };
    const std::vector<Case> cases{
        {"nothing presented, the HUD alone", {}, true, {"hud:hud"}},
        {"no HUD", {screen(), alert()}, false, {"presented0:screen", "presented1:alert"}},
        {"an alert over the HUD", {alert()}, true, {"hud:hud", "presented0:alert"}},
        {"a modal screen under the HUD, its alert and sheet over it",
         {screen(), alert(), alert(AlertControllerStyle::actionSheet)},
         true,
         {"presented0:screen", "hud:hud", "presented1:alert", "presented2:sheet"}},
        {"an alert under a later modal screen stays under the HUD",
         {alert(), screen()},
         true,
         {"presented0:alert", "presented1:screen", "hud:hud"}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        RichTextPages pages;
        UiStateConverter converter(pages);
        UiState state;
        state.presented = check.presented;
        state.progressHUD = check.hud;
        std::vector<std::string> drawn;
        for (const KeyedRow& row : WindowLayers::frontRows(state, converter)) {
            drawn.push_back((row.key + ":" + row.kind).toStdString());
        }
        EXPECT_EQ(drawn, check.drawn);
    }
}

TEST(WindowLayers, TheHudSaysWhenItsCallsWaitForTheNetwork) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    WindowLayers layers;
    UiState state;
    state.progressHUD = true;
    state.texts.loading = "Loading";
    layers.update(state, converter);
    ASSERT_EQ(layers.front().count(), 1);
    EXPECT_FALSE(layers.front().valuesAt(0)["waiting"].toBool());
    EXPECT_EQ(layers.front().valuesAt(0)["name"], "Loading");

    int changes = 0;
    QObject::connect(&layers.front(), &QAbstractItemModel::dataChanged, [&] { ++changes; });
    state.progressHUDWaiting = ProgressHUDWaitingState{"Waiting for the network…", "Cancel"};
    layers.update(state, converter);
    EXPECT_EQ(changes, 1) << "the same HUD, told what changed";
    EXPECT_TRUE(layers.front().valuesAt(0)["waiting"].toBool());
    EXPECT_EQ(layers.front().valuesAt(0)["waitingText"], "Waiting for the network…");
    EXPECT_EQ(layers.front().valuesAt(0)["cancelTitle"], "Cancel");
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
        EXPECT_EQ(converter.element(element).values["expands"].toBool(), expands) << kindName(element.kind());
    }
}

// Every gap the window draws is one the core settled: the converter hands each over as it is.
TEST(UiStateConverter, CarriesTheCoresGapsPaddingsAndEdges) {
    RichTextPages pages;
    UiStateConverter converter(pages);
    Table table;
    table.rowPadding = 12;
    table.rowEdge = 20;
    TableSection section;
    section.rows.emplace_back(CustomTableViewCell{"Own", {label("a")}});
    OSTSingleButtonTableViewCell single;
    single.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
    section.rows.emplace_back(single);
    table.sections.push_back(section);
    UiElement body =
        vstack({label("Welcome"), hstack({label("a"), UiElement("s", Switch{})}),
                UiElement(Panel{.children = {label("b")}, .padding = 6, .spacing = 2}),
                UiElement("g", Grid{.spacing = 10}), UiElement("t", table),
                UiElement("go", Button{.title = "Go", .style = ButtonStyle::blueFontAndWhiteBackground})});
    ost_settleSpacing(body);

    KeyedRow column = converter.element(body);
    EXPECT_EQ(column.values["topPadding"].toDouble(), 8);
    EXPECT_EQ(column.values["bottomPadding"].toDouble(), 15);
    ASSERT_TRUE(column.children.has_value());
    const std::vector<KeyedRow>& children = *column.children;
    EXPECT_EQ(children[0].values["sideMargin"].toDouble(), 15);
    const KeyedRow& row = children[1];
    EXPECT_EQ(row.values["spacing"].toDouble(), 8);
    EXPECT_EQ(row.values["sideMargin"].toDouble(), 15);
    EXPECT_EQ((*row.children)[1].values["sideMargin"].toDouble(), 0) << "in a row: no edge";
    const QVariantMap& panel = children[2].values;
    EXPECT_EQ(panel["padding"].toDouble(), 6);
    EXPECT_EQ(panel["spacing"].toDouble(), 2);
    EXPECT_EQ(children[3].values["spacing"].toDouble(), 10);
    EXPECT_EQ(children[3].values["sideMargin"].toDouble(), 16);

    ASSERT_TRUE(children[4].children.has_value());
    const std::vector<KeyedRow>& items = *children[4].children;
    ASSERT_EQ(items.size(), 2U);
    QVariantMap own = items[0].values["cell"].toMap();
    EXPECT_EQ(own["padding"].toDouble(), 12);
    EXPECT_EQ(own["edge"].toDouble(), 20);
    QVariantMap button = items[1].values["cell"].toMap()["button"].toMap();
    EXPECT_EQ(button["sideMargin"].toDouble(), 20) << "a styled button across a row keeps the row's edge";
}

TEST(SecretServiceKeychain, TheFileStoreStaysWhenNoSecretServiceAnswers) {
    // QCoreApplication keeps references to argc and argv, so they are locals that outlive it.
    int argc = 1;
    char name[] = "ostrel_qt_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied at once, because changing the environment can invalidate the pointer getenv returned.
    std::string previous = saved != nullptr ? saved : "";

    // Two ways to have no service: no bus address at all, then an address with no bus behind it.
    // Both must give null, with the time limit passed along to bound the wait.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_EQ(SecretServiceKeychain::connectIfAvailable("probe", std::chrono::milliseconds(500)), nullptr);

    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/ostrel-bus", 1);
    EXPECT_EQ(SecretServiceKeychain::connectIfAvailable("probe", std::chrono::milliseconds(500)), nullptr);

    // The environment belongs to the whole process, so it is put back for later tests. The checks
    // above use EXPECT, which lets a failing run reach this point too.
    if (saved != nullptr) {
        setenv("DBUS_SESSION_BUS_ADDRESS", previous.c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
}

}  // namespace
}  // namespace ost
