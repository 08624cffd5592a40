// The window's controls as a person uses them: the picker, the stepper and the text view by mouse,
// touch, wheel and keyboard, and a long list that makes rows only for what is in view. The real window and
// delegates, drawn offscreen; every input goes through the router to the screen.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QJSValue>
#include <QMetaObject>
#include <QQuickItem>
#include <QSignalSpy>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "OstrelQmlModule.h"
#include "WindowHarness.h"
#include "ui/OSTImageAdditions.h"
#include "ui/OSTTwoLabelAndSeparatorTableViewCell.h"
#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

// A pick-up time, a quantity and instructions, as the taxi, check-out and item screens ask for them.
class ControlsScreen : public ViewController {
  public:
    std::vector<std::string> times{"10:00 AM", "10:15 AM", "10:30 AM", "10:45 AM", "11:00 AM", "11:15 AM"};
    int pickedTime = 2;
    int quantity = 1;
    std::string instructions;
    bool instructionsFocused = false;

    UiElement body() override {
        TextView notes{instructions};
        notes.focused = instructionsFocused;
        notes.scrollEnabled = false;
        return vstack({UiElement("pickUpTimePicker", Picker{times, pickedTime}),
                       UiElement("quantityStepper", Stepper{quantity, 1, 5, 1}),
                       UiElement("instructionsTextView", notes)});
    }
    void pickerRowPicked(const EventTarget& /*target*/, int row) override { pickedTime = row; }
    void stepperChanged(const EventTarget& /*target*/, int value) override { quantity = value; }
    void textChanged(const EventTarget& /*target*/, const std::string& text) override { instructions = text; }
    void tap(const EventTarget& target) override {
        instructionsFocused = instructionsFocused || target.id == "instructionsTextView";
    }
};

// A catalogue's worth of results in one scrolling table.
class LongListScreen : public ViewController {
  public:
    static constexpr int kRows = 2000;
    std::vector<IndexPath> selected;
    std::vector<std::string> quantities = std::vector<std::string>(kRows, "Qty 1");

    UiElement body() override {
        TableSection section;
        for (int i = 1; i <= kRows; ++i) {
            OSTTwoLabelAndSeparatorTableViewCell cell;
            cell.configureWithLeftText("Item " + std::to_string(i),
                                       quantities[static_cast<std::size_t>(i - 1)], true);
            section.rows.emplace_back(cell);
        }
        Table table;
        table.sections.push_back(std::move(section));
        return vstack({UiElement("resultsTable", std::move(table))});
    }
    void rowSelected(const EventTarget& /*table*/, IndexPath path) override { selected.push_back(path); }
};

QPointF centreOf(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
}

TEST(WindowPicker, PicksByClickWheelAndArrowKeys) {
    auto owned = std::make_unique<ControlsScreen>();
    ControlsScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    QQuickItem* picker = harness.item("pickUpTimePicker");
    ASSERT_NE(picker, nullptr);
    const double rowHeight = picker->property("rowHeight").toDouble();
    ASSERT_GT(rowHeight, 0);

    // The chosen row sits in the middle band: a click one row below it picks the next time.
    harness.click(centreOf(*picker) + QPointF(0, rowHeight));
    EXPECT_EQ(screen.pickedTime, 3) << "a click on the row below the chosen one";
    EXPECT_TRUE(picker->hasActiveFocus()) << "a click gives the wheel the keyboard";

    harness.key(Qt::Key_Down);
    EXPECT_EQ(screen.pickedTime, 4);
    harness.key(Qt::Key_Up);
    harness.key(Qt::Key_Up);
    EXPECT_EQ(screen.pickedTime, 2);

    harness.wheel(centreOf(*picker), -120);  // one notch towards the guest: the next row
    EXPECT_EQ(screen.pickedTime, 3);
    harness.wheel(centreOf(*picker), 240);
    EXPECT_EQ(screen.pickedTime, 1);
    harness.wheel(centreOf(*picker), 60);  // half a notch, as a touchpad sends it: not yet
    EXPECT_EQ(screen.pickedTime, 1);
    harness.wheel(centreOf(*picker), 60);
    EXPECT_EQ(screen.pickedTime, 0);

    harness.touch(centreOf(*picker) + QPointF(0, 2 * rowHeight));
    EXPECT_EQ(screen.pickedTime, 2) << "a finger on the row two below the chosen one";
    harness.touch(centreOf(*picker) - QPointF(0, 2 * rowHeight));
    EXPECT_EQ(screen.pickedTime, 0);

    harness.key(Qt::Key_Up);
    EXPECT_EQ(screen.pickedTime, 0) << "nothing above the first row";
    harness.wheel(centreOf(*picker), -120 * 10);
    EXPECT_EQ(screen.pickedTime, 5) << "a long turn stops at the last row";
}

TEST(WindowStepper, StepsByClickAndKeysWithinItsBounds) {
    auto owned = std::make_unique<ControlsScreen>();
    ControlsScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    QQuickItem* stepper = harness.item("quantityStepper");
    ASSERT_NE(stepper, nullptr);
    // The pair is 94 points wide from the side margin: minus on the left half, plus on the right.
    const double left = stepper->property("inset").toBool() ? 15 : 0;
    QPointF minus = stepper->mapToScene(QPointF(left + 94 * 0.25, stepper->height() / 2));
    QPointF plus = stepper->mapToScene(QPointF(left + 94 * 0.75, stepper->height() / 2));

    harness.click(minus);
    EXPECT_EQ(screen.quantity, 1) << "minus at the minimum does nothing";
    harness.click(plus);
    harness.click(plus);
    EXPECT_EQ(screen.quantity, 3);
    EXPECT_TRUE(stepper->hasActiveFocus());

    harness.key(Qt::Key_Up);
    EXPECT_EQ(screen.quantity, 4);
    harness.key(Qt::Key_Plus);
    harness.key(Qt::Key_Right);
    EXPECT_EQ(screen.quantity, 5) << "stops at the maximum";
    harness.key(Qt::Key_Down);
    harness.key(Qt::Key_Minus);
    harness.key(Qt::Key_Left);
    EXPECT_EQ(screen.quantity, 2);
    harness.click(minus);
    EXPECT_EQ(screen.quantity, 1);
    harness.touch(plus);
    EXPECT_EQ(screen.quantity, 2) << "a finger's tap on plus";
}

// A row's "View My Stay" caption beside its arrow, as the reservations list shows it.
class CaptionedArrowScreen : public ViewController {
  public:
    int taps = 0;
    UiElement body() override {
        return vstack(
            {hstack({UiElement("viewMyStayLabel", Label{.text = "View My Stay"}),
                     UiElement("viewMyStayButton", Button{.imageName = std::string(kSmallArrowRightImage)})}),
             label("Below")});
    }
    void tap(const EventTarget& target) override { taps += target.id == "viewMyStayButton" ? 1 : 0; }
};

TEST(WindowTouchTargets, TheCaptionAndTheRimAroundASmallDrawingTakeItsTaps) {
    auto owned = std::make_unique<CaptionedArrowScreen>();
    CaptionedArrowScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    QQuickItem* caption = harness.item("viewMyStayLabel");
    QQuickItem* arrow = harness.item("viewMyStayButton");
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(arrow, nullptr);
    const QQuickItem* drawing = nullptr;
    for (const QQuickItem* inside : arrow->findChildren<QQuickItem*>()) {
        if (inside->inherits("QQuickImage") && inside->isVisible()) {
            drawing = inside;
        }
    }
    ASSERT_NE(drawing, nullptr);
    ASSERT_LT(drawing->height(), 44) << "the arrow is drawn smaller than a fingertip";

    harness.click(centreOf(*caption));
    EXPECT_EQ(screen.taps, 1) << "a tap on the words";
    // Just outside the drawing, inside the 44-point square around its centre.
    harness.click(centreOf(*arrow) + QPointF(0, 20));
    EXPECT_EQ(screen.taps, 2) << "a tap just below the arrow";
    harness.click(centreOf(*arrow) + QPointF(0, 30));
    EXPECT_EQ(screen.taps, 2) << "a tap beyond the square is not the arrow's";
}

TEST(WindowTextView, TakesTypedTextWhereTheCursorIs) {
    auto owned = std::make_unique<ControlsScreen>();
    ControlsScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    QQuickItem* notes = harness.item("instructionsTextView");
    ASSERT_NE(notes, nullptr);

    harness.click(centreOf(*notes));
    EXPECT_TRUE(screen.instructionsFocused) << "a click puts the cursor in the text view";
    harness.type("Two towels, please");
    EXPECT_EQ(screen.instructions, "Two towels, please");
    harness.key(Qt::Key_Backspace);
    harness.type("!");
    EXPECT_EQ(screen.instructions, "Two towels, pleas!");
}

TEST(WindowTable, MakesRowsOnlyForWhatIsInView) {
    auto owned = std::make_unique<LongListScreen>();
    LongListScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    QQuickItem* list = harness.item("tableList");
    ASSERT_NE(list, nullptr);

    int atTop = harness.countItems("TableItemView");
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    harness.settle();
    int atEnd = harness.countItems("TableItemView");
    std::printf("rows made for a %d-row table: %d at the top, %d at the end\n", LongListScreen::kRows, atTop,
                atEnd);
    EXPECT_GT(atTop, 10) << "the rows in view are drawn";
    EXPECT_LT(atTop, 100);
    EXPECT_LT(atEnd, 100);

    // The last rows are the ones drawn now, and a click selects the row under it.
    QPointF lastRow = list->mapToScene(QPointF(list->width() / 2, list->height() - 10));
    harness.click(lastRow);
    ASSERT_EQ(screen.selected.size(), 1u);
    EXPECT_EQ(screen.selected[0].row, LongListScreen::kRows - 1);
}

// The table item a delegate shows, as the rows model handed it over.
QVariantMap shownItem(const QQuickItem& delegate) {
    QVariant value = delegate.property("item");
    if (value.canConvert<QJSValue>()) {
        value = value.value<QJSValue>().toVariant();
    }
    return value.toMap();
}

TEST(WindowTable, AChangedRowIsRedrawnInPlaceAndTheOthersKeepTheirItems) {
    auto owned = std::make_unique<LongListScreen>();
    LongListScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    std::map<int, QQuickItem*> before;
    for (QQuickItem* delegate : harness.items("TableItemView")) {
        before[shownItem(*delegate)["row"].toInt()] = delegate;
    }
    ASSERT_TRUE(before.count(3));
    std::map<int, std::unique_ptr<QSignalSpy>> handedNewItem;
    for (const auto& [row, delegate] : before) {
        handedNewItem[row] = std::make_unique<QSignalSpy>(delegate, SIGNAL(itemChanged()));
        ASSERT_TRUE(handedNewItem[row]->isValid());
    }

    screen.quantities[3] = "Qty 2";
    harness.refresh();

    for (const auto& [row, spy] : handedNewItem) {
        EXPECT_EQ(spy->count(), row == 3 ? 1 : 0) << "row " << row << " heard of the change";
    }

    std::map<int, QQuickItem*> after;
    for (QQuickItem* delegate : harness.items("TableItemView")) {
        after[shownItem(*delegate)["row"].toInt()] = delegate;
    }
    // Rows made ahead of scrolling may still arrive meanwhile (the list makes them a few at a time);
    // every row that was there keeps its delegate.
    for (const auto& [row, delegate] : before) {
        EXPECT_EQ(after[row], delegate) << "row " << row << " keeps its delegate, the changed one included";
    }
    EXPECT_EQ(shownItem(*after[3])["cell"].toMap()["rightText"], "Qty 2");
    EXPECT_EQ(shownItem(*after[4])["cell"].toMap()["rightText"], "Qty 1");
}

}  // namespace
}  // namespace ost

int main(int argc, char** argv) {
    // Drawn offscreen with Qt Quick's software renderer, as the tour is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    ost::OstrelQmlModule::registerTypes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
