// What the picture check finds in a small window drawn offscreen: faint texts and icons, large text
// held to the lower threshold, texts that do not fit their box, and controls lying over each other.

#include <gtest/gtest.h>

#include <optional>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "VisualAudit.h"

namespace ost {
namespace {

// A white window holding `items`, drawn and grabbed; the faults VisualAudit finds in it.
QStringList faultsIn(const QByteArray& items) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nWindow { width: 300; height: 300; visible: true; color: \"white\"\n" + items + "\n}",
        QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    if (window == nullptr) {
        ADD_FAILURE() << component.errorString().toStdString();
        return {};
    }
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QImage picture = window->grabWindow();
    return VisualAudit::textFaults(*window->contentItem(), picture, window->devicePixelRatio());
}

TEST(VisualAuditTest, TextIsHeldToTheThresholdOfItsSize) {
    const struct {
        const char* name;
        const char* text;
        bool faulty;
    } cases[] = {
        {"dark body text", R"(Text { text: "Readable"; color: "#393C3D"; font.pixelSize: 16 })", false},
        {"light grey body text", R"(Text { text: "Faint"; color: "#D6D7D6"; font.pixelSize: 16 })", true},
        {"mid grey body text (3.3 : 1)", R"(Text { text: "Grey"; color: "#8A8D8E"; font.pixelSize: 16 })",
         true},
        {"mid grey large text", R"(Text { text: "Large"; color: "#8A8D8E"; font.pixelSize: 26 })", false},
        {"mid grey bold text past 18.66",
         R"(Text { text: "Bold"; color: "#8A8D8E"; font.pixelSize: 20; font.bold: true })", false},
        {"white on a dark band",
         R"(Rectangle { width: 200; height: 40; color: "#292929"; Text { anchors.centerIn: parent; text: "Night"; color: "white"; font.pixelSize: 16 } })",
         false},
        {"white on white", R"(Text { text: "Ghost"; color: "#FAFAFA"; font.pixelSize: 16 })", true},
        {"see-through on purpose",
         R"(Text { text: "Off"; color: "#D6D7D6"; opacity: 0.5; font.pixelSize: 16 })", false},
    };
    for (const auto& c : cases) {
        const QStringList faults = faultsIn(c.text);
        EXPECT_EQ(!faults.isEmpty(), c.faulty) << c.name << ": " << faults.join("; ").toStdString();
    }
}

TEST(VisualAuditTest, TextThatDoesNotFitItsBoxIsFoundUnlessItMayElide) {
    const struct {
        const char* name;
        const char* text;
        bool faulty;
    } cases[] = {
        {"fits", R"(Text { width: 200; text: "Short"; color: "black"; font.pixelSize: 16 })", false},
        {"elided without leave",
         R"(Text { width: 60; text: "A rather long title"; elide: Text.ElideRight; color: "black"; font.pixelSize: 16 })",
         true},
        {"elided with leave",
         R"(Text { width: 60; property bool mayElide: true; text: "A rather long title"; elide: Text.ElideRight; color: "black"; font.pixelSize: 16 })",
         false},
        {"two lines in a box of one",
         R"(Text { width: 60; height: 20; wrapMode: Text.WordWrap; text: "Seven am"; color: "black"; font.pixelSize: 16 })",
         true},
        {"cut by a clipping holder",
         R"(Item { width: 100; height: 10; clip: true; Text { text: "Hidden"; color: "black"; font.pixelSize: 16 } })",
         true},
        {"spilling out of a table row into the next",
         R"(Column { Rectangle { property bool isRow: true; width: 200; height: 20; Text { width: 200; wrapMode: Text.WordWrap; text: "A sentence that takes three lines in a row of one"; color: "black"; font.pixelSize: 16 } } Rectangle { property bool isRow: true; width: 200; height: 20 } })",
         true},
        {"within its table row",
         R"(Rectangle { property bool isRow: true; width: 200; height: 40; Text { width: 200; text: "Fits"; color: "black"; font.pixelSize: 16 } })",
         false},
        {"scrolled partly out of a view",
         R"(Flickable { width: 100; height: 30; contentHeight: 200; contentY: 10; clip: true; Text { y: 0; text: "Scrolled"; color: "black"; font.pixelSize: 16 } })",
         false},
    };
    for (const auto& c : cases) {
        const QStringList faults = faultsIn(c.text);
        EXPECT_EQ(!faults.isEmpty(), c.faulty) << c.name << ": " << faults.join("; ").toStdString();
    }
}

// A bar over a column that has scrolled up under it, as a screen with a clear bar draws them: the
// bar's white title must stand out from what is behind it (another text there lends it nothing),
// and what a solid bar covers is out of sight.
TEST(VisualAuditTest, ABarOverScrolledContentIsHeldToWhatIsBehindIt) {
    const char* scrolled =
        R"(Flickable { width: 300; height: 300; contentHeight: 600; contentY: 40; clip: true
             Rectangle { y: 40; width: 300; height: 120; color: "#E4E8EC"
               Text { x: 100; y: 12; text: "Thu, Jun 12 - Sat, Jun 14"; color: "#393C3D"; font.pixelSize: 16 } } })";
    const struct {
        const char* name;
        const char* bar;
        bool faulty;
    } cases[] = {
        {"clear: a white title over the light band and its text",
         R"(Item { width: 300; height: 64; Text { x: 110; y: 14; text: "My Stay"; color: "white"; font.pixelSize: 20 } })",
         true},
        {"solid: the white title on the bar, the text beneath out of sight",
         R"(Rectangle { width: 300; height: 64; color: "#36689A"; property bool coversContent: true
             Text { x: 110; y: 14; text: "My Stay"; color: "white"; font.pixelSize: 20 } })",
         false},
    };
    for (const auto& c : cases) {
        const QStringList faults = faultsIn(QByteArray(scrolled) + "\n" + c.bar);
        EXPECT_EQ(!faults.isEmpty(), c.faulty) << c.name << ": " << faults.join("; ").toStdString();
    }
}

TEST(VisualAuditTest, ControlsThatOverlapArePairedAndNestedOrClippedOnesAreNot) {
    auto control = [](QString name, QRectF frame, std::optional<QRectF> shown = std::nullopt) {
        AccessibilityAudit::Control made;
        made.role = QAccessible::Button;
        made.name = std::move(name);
        made.frame = frame;
        made.visibleFrame = shown.value_or(frame);
        return made;
    };
    const std::vector<AccessibilityAudit::Control> controls{
        control("Minus", {0, 0, 44, 44}),
        control("Plus", {44, 0, 44, 44}),  // side by side
        control("Row", {0, 100, 300, 60}),
        control("Inside", {10, 108, 44, 44}),
        control("Field", {100, 0, 120, 44}),
        control("Stepper", {200, 0, 94, 44}),
        // A list's last row runs on under the button below the list, which clips it.
        control("Scrolled row", {0, 300, 300, 94}, QRectF{0, 300, 300, 40}),
        control("Search", {0, 344, 300, 44}),
    };
    const QStringList found = VisualAudit::overlaps(controls);
    ASSERT_EQ(found.size(), 1) << found.join("; ").toStdString();
    EXPECT_TRUE(found.front().contains("Field") && found.front().contains("Stepper"))
        << found.front().toStdString();
}

// A row scrolled partly out of a list lies over the button under the list only where it shows.
TEST(VisualAuditTest, ARowHiddenByItsListDoesNotOverlapWhatLiesBelowTheList) {
    const struct {
        const char* name;
        bool listClips;
        bool faulty;
    } cases[] = {
        {"a list that clips its rows", true, false},
        {"a list that lets its rows spill over", false, true},
    };
    for (const auto& c : cases) {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQuick\nWindow { width: 300; height: 300; visible: true\n"
                                     "  Flickable { width: 300; height: 100; contentHeight: 300; clip: ") +
                              (c.listClips ? "true" : "false") +
                              "\n    Rectangle { objectName: \"row\"; y: 80; width: 300; height: 44 } }\n"
                              "  Rectangle { objectName: \"button\"; y: 110; width: 300; height: 44 }\n}",
                          QUrl());
        std::unique_ptr<QObject> made(component.create());
        auto* window = qobject_cast<QQuickWindow*>(made.get());
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        std::vector<AccessibilityAudit::Control> controls;
        for (const char* name : {"row", "button"}) {
            auto* item = window->findChild<QQuickItem*>(name);
            ASSERT_NE(item, nullptr) << name;
            AccessibilityAudit::Control control;
            control.role = QAccessible::Button;
            control.name = name;
            control.item = item;
            control.frame = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            controls.push_back(control);
        }
        const QStringList found = VisualAudit::overlaps(controls);
        EXPECT_EQ(!found.isEmpty(), c.faulty) << c.name << ": " << found.join("; ").toStdString();
    }
}

}  // namespace
}  // namespace ost
