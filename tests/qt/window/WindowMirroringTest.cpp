// In a language written right to left the window mirrors: the navigation bar's back and right-hand
// buttons change sides, rows' arrows point left from the left edge, texts start at the right.

#include <gtest/gtest.h>

#include <QQuickItem>

#include <memory>
#include <string>

#include "WindowHarness.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationController.h"
#include "ui/OSTLabelAndSeparatorTableViewCell.h"
#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

class RowsScreen : public ViewController {
  public:
    RowsScreen() {
        setTitle("Rows");
        navigationItem().rightBarButtonItems.push_back(
            ost_barButtonItemWithTitle("doneButton", "Done", [] {}));
    }

    UiElement body() override {
        OSTLabelAndSeparatorTableViewCell row;
        row.configureWithText("Extra towels", true);
        Table table;
        table.sections.push_back(TableSection{.rows = {row}});
        return vstack({UiElement("rowsTable", std::move(table))});
    }
};

// Maps the item's own rectangle into scene coordinates, so that items nested under different
// parents can be compared with the window's middle.
QRectF frameOf(const QQuickItem& item) {
    return item.mapRectToScene(QRectF(0, 0, item.width(), item.height()));
}

TEST(WindowMirroring, RightToLeftLanguagesMirrorTheBarRowsAndTexts) {
    struct Case {
        const char* locale;
        bool mirrored;
    };
    const Case cases[] = {{"en_US", false}, {"fr_FR", false}, {"ar_AE", true}};
    for (const Case& check : cases) {
        SCOPED_TRACE(check.locale);
        auto stack = std::make_unique<NavigationController>(std::make_unique<RowsScreen>());
        // Taken before the move below, which leaves the unique_ptr empty; the push still needs to
        // reach the controller.
        NavigationController* navigation = stack.get();
        WindowHarness harness(std::move(stack), check.locale);
        navigation->pushViewController(std::make_unique<RowsScreen>(), false);
        harness.settle();
        const qreal middle = harness.window().width() / 2;

        QQuickItem* back = harness.item(QStringLiteral("barButton:backButton"));
        QQuickItem* done = harness.item(QStringLiteral("barButton:doneButton"));
        ASSERT_NE(back, nullptr);
        ASSERT_NE(done, nullptr);
        // For "ar_AE" the centre must lie past the middle, for "en_US" it must not; a centre
        // exactly on the middle counts as not mirrored.
        EXPECT_EQ(frameOf(*back).center().x() > middle, check.mirrored) << "the back button's side";
        EXPECT_EQ(frameOf(*done).center().x() < middle, check.mirrored) << "the right-hand button's side";

        const auto arrows = harness.items("RowArrow");
        // Without an arrow the loop below would check nothing and still pass.
        ASSERT_FALSE(arrows.empty());
        for (QQuickItem* arrow : arrows) {
            EXPECT_EQ(arrow->property("mirror").toBool(), check.mirrored) << "the arrow's direction";
            EXPECT_EQ(frameOf(*arrow).center().x() < middle, check.mirrored) << "the arrow's side";
        }

        // Other texts are skipped, so this flag proves that the row's own text was among those
        // checked.
        bool rowTextSeen = false;
        for (QQuickItem* text : harness.items("RowText")) {
            if (text->property("text").toString() != QStringLiteral("Extra towels")) {
                continue;
            }
            rowTextSeen = true;
            // Text.AlignLeft, as written, drawn as AlignRight when mirrored.
            const int alignment = text->property("effectiveHorizontalAlignment").toInt();
            EXPECT_EQ(alignment, check.mirrored ? Qt::AlignRight : Qt::AlignLeft);
        }
        EXPECT_TRUE(rowTextSeen);
    }
}

}  // namespace
}  // namespace ost
