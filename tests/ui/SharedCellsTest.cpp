/*
 * Tests the table cells, headers, colours and brand images that screens share. The fixture's tests
 * put a table screen into the window and send events through its dispatch; the screen's
 * cellForRowAtIndexPath builds the rows and ties actions to them, and the journal shows which
 * actions ran. The tests without the fixture call the cells, headers and lookup functions
 * directly, with no window.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/NavigationController.h"
#include "ui/OSTTableViewController.h"
#include "ui/TableCellContent.h"
#include "ui/Window.h"

namespace ost {
namespace {

using test::Journal;
using Entries = std::vector<std::string>;

// A search-results list: one label row per item, or the "No Results" row.
class ResultsScreen : public OSTTableViewController<std::string> {
  public:
    // The empty list is for header kinds and the other for cell kinds. A kind that
    // cellForRowAtIndexPath returns has to be in the list, or the debug log reports it.
    explicit ResultsScreen(Journal& journal)
        : OSTTableViewController(TableStyle::plain, {},
                                 {std::string(OSTLabelAndSeparatorTableViewCell::kName)}),
          journal_(journal) {}
    // path.row must be within the items. "No Results" is configured by the same call as any other
    // item, so it is the cell that tells the two apart, by the text alone.
    TableRow cellForRowAtIndexPath(IndexPath path) override {
        OSTLabelAndSeparatorTableViewCell cell;
        cell.configureWithText(dataSourceItems()[static_cast<std::size_t>(path.row)], false);
        return cell;
    }
    void didSelectRowAtIndexPath(IndexPath path) override {
        journal_.add(fmt::format("selected {}", path.row));
    }

  private:
    Journal& journal_;
};

class SharedCellsTest : public ::testing::Test {
  protected:
    // Returns the screen under its own type so that a test can reach its table. The stack takes
    // ownership, so the reference is valid until the window gets another root.
    template <class Screen>
    Screen& show(std::unique_ptr<Screen> screen) {
        Screen& shown = *screen;
        Window::shared().setRootViewController(std::make_unique<NavigationController>(std::move(screen)));
        Window::shared().makeKeyAndVisible();
        context.drainQueues();
        return shown;
    }
    UiEventResult send(const UiEvent& event) { return Window::shared().dispatch(event); }

    Journal journal;  // outlives the context, whose screens write to it as they go
    test::TestContext context;
};

TEST_F(SharedCellsTest, ANoResultsRowTakesNoTouchesAndTheSameRowReusedForAnItemDoes) {
    auto& results = show(std::make_unique<ResultsScreen>(journal));
    results.setDataSourceItems({"No Results"});
    auto* cell = results.tableView().cellAt<OSTLabelAndSeparatorTableViewCell>({0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->centred());
    EXPECT_EQ(send(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::refused);
    // Follows the row's content down to its label, to check that the text is really laid out
    // centred and that centred() isn't just a flag.
    EXPECT_EQ(cellContent(*results.tableView().rowAt({0, 0}))
                  .as<Stack>()
                  ->children[0]
                  .as<Stack>()
                  ->children[0]
                  .as<Label>()
                  ->alignment,
              TextAlignment::centre);

    results.setDataSourceItems({"Towels"});
    // Looked up again, since the pointer from before need not survive a change of items.
    cell = results.tableView().cellAt<OSTLabelAndSeparatorTableViewCell>({0, 0});
    EXPECT_FALSE(cell->centred());
    EXPECT_EQ(send(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::selectRow("", {0, 0})), UiEventResult::handled) << "the table in front";
    // One item makes one row, so row 1 doesn't exist. That is a different result from the refusal
    // of a row that exists but takes no touches.
    EXPECT_EQ(send(UiEvent::selectRow("tableView", {0, 1})), UiEventResult::unknownTarget);
    EXPECT_EQ(journal.take(), (Entries{"selected 0", "selected 0"}));
}

// The check-out options: two selectable rows and a button row that reloads the table when tapped.
class OptionsScreen : public OSTTableViewController<> {
  public:
    explicit OptionsScreen(Journal& journal)
        : OSTTableViewController(TableStyle::grouped, {std::string(OSTTwoLabelAndSeparatorHeaderCell::kName)},
                                 {std::string(OSTSelectableTwoLabelTableViewCell::kName),
                                  std::string(OSTSingleButtonTableViewCell::kName)}),
          journal_(journal) {}
    void viewDidLoad() override {
        OSTTableViewController::viewDidLoad();
        // From here on a tap on a row as a whole is refused, while the controls inside the rows
        // still answer.
        tableView().setAllowsSelection(false);
    }
    int numberOfRowsInSection(int) override { return 3; }
    // Rows 0 and 1 are selectable, row 2 is the button. The cell is returned by value, so the
    // callbacks are registered with the table under the row's path, again each time the row is
    // built.
    TableRow cellForRowAtIndexPath(IndexPath path) override {
        if (path.row == 2) {
            OSTSingleButtonTableViewCell cell;
            cell.configureWithTitle("Select Checkout Time");
            // The action reloads the very table it is registered with, which has this method build
            // the row and register the action anew.
            tableView().onTapped(path, [this] {
                journal_.add("button");
                tableView().reloadData();
            });
            return cell;
        }
        OSTSelectableTwoLabelTableViewCell cell;
        std::string name = path.row == 0 ? "luggage" : "transport";
        cell.configureWithHeaderText(name, "detail", path.row == 0);
        // name is captured by value because it is local to this call. The callback also runs on
        // configuration, so row 0, configured as selected, journals "luggage yes" before anyone
        // taps it.
        tableView().onSelected(path, [this, name](bool on) { journal_.add(name + (on ? " yes" : " no")); });
        return cell;
    }

  private:
    Journal& journal_;
};

TEST_F(SharedCellsTest, TheSelectableTwoLabelRowCallsBackOnConfigurationThenOnEveryTap) {
    auto& options = show(std::make_unique<OptionsScreen>(journal));
    // Taken only so that the rows get built; the snapshot itself isn't needed.
    Window::shared().snapshot();
    EXPECT_EQ(journal.take(), (Entries{"luggage yes", "transport no"})) << "configuration, before any tap";
    EXPECT_EQ(send(UiEvent::tap("cellSelectedButton", IndexPath{0, 0})), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::tap("cellSelectedButton", IndexPath{0, 1})), UiEventResult::handled);
    // Each tap flips its own row: luggage was configured on and goes to "no", transport was off
    // and goes to "yes". There are no further entries, so a tap doesn't configure the rows again.
    EXPECT_EQ(journal.take(), (Entries{"luggage no", "transport yes"}));
    EXPECT_FALSE(
        options.tableView().cellAt<OSTSelectableTwoLabelTableViewCell>({0, 0})->selectedImageHighlighted);
    EXPECT_TRUE(
        options.tableView().cellAt<OSTSelectableTwoLabelTableViewCell>({0, 1})->selectedImageHighlighted);
    EXPECT_EQ(send(UiEvent::selectRow("tableView", {0, 0})), UiEventResult::refused)
        << "rows act by their controls";
}

TEST_F(SharedCellsTest, AButtonRowWhoseActionReloadsTheTableRunsSafely) {
    show(std::make_unique<OptionsScreen>(journal));
    Window::shared().snapshot();
    journal.take();
    EXPECT_EQ(send(UiEvent::tap("button", IndexPath{0, 2})), UiEventResult::handled);
    // After the button's own entry, the reload configures both selectable rows again, which gives
    // the same two entries as when the table was first built.
    EXPECT_EQ(journal.take(), (Entries{"button", "luggage yes", "transport no"}));
}

TEST_F(SharedCellsTest, TableScreensShowNoHeaderGapAndRowsOf47PointsUnlessTheyAskOtherwise) {
    auto& results = show(std::make_unique<ResultsScreen>(journal));
    results.setDataSourceItems({"Towels", "Pillows"});
    UiElement body = results.body();
    // Refers into body, which therefore has to stay in scope.
    const auto& table = *body.as<Table>();
    ASSERT_EQ(table.sections.size(), 1u);
    EXPECT_DOUBLE_EQ(table.sections[0].headerHeight, 0.01);
    EXPECT_DOUBLE_EQ(table.sections[0].footerHeight, 0.01);
    EXPECT_FALSE(table.sections[0].header.has_value());
    EXPECT_DOUBLE_EQ(table.rowHeight, 47);
    EXPECT_FALSE(table.showsSeparators);
    EXPECT_EQ(table.backgroundColor, ost_systemBackgroundColor());
}

TEST_F(SharedCellsTest, UnregisteredRowKindsAreReportedInTheDebugLog) {
    // Registers no kinds at all but returns a cell, so building its single row is bound to meet an
    // unregistered one.
    class Careless : public OSTTableViewController<> {
      public:
        Careless() : OSTTableViewController(TableStyle::plain, {}, {}) {}
        int numberOfRowsInSection(int) override { return 1; }
        TableRow cellForRowAtIndexPath(IndexPath) override { return OSTTitleAndSubtitleTableViewCell{}; }
    };
    show(std::make_unique<Careless>());
    Window::shared().snapshot();
    EXPECT_TRUE(
        context.context().log().contains("cell \"OSTTitleAndSubtitleTableViewCell\" is not registered"));
}

// Holds when a header can be configured from one string. Asking through a concept turns a missing
// overload into false, where a direct call would stop the build.
template <class Header>
concept TextOnlyConfigurable = requires(Header header) {
    header.configureWithText(std::string());
};

TEST(SharedCellKindsTest, TheImageHeaderCannotBeConfiguredWithTextAlone) {
    // Shows that the concept can hold at all; otherwise the negative check below could pass for
    // the wrong reason.
    static_assert(TextOnlyConfigurable<OSTLabelAndSeparatorHeaderCell>);
    static_assert(!TextOnlyConfigurable<OSTImageLabelAndSeparatorHeaderCell>,
                  "text alone would leave the image unset: it must not compile");
    OSTImageLabelAndSeparatorHeaderCell header;
    header.configureWithText("Popular", "PopularIcon");
    EXPECT_EQ(header.text, "Popular");
    EXPECT_EQ(header.leftImageName, "PopularIcon");
}

TEST(SharedCellKindsTest, PaddedHeadersLineUpWithArrowRowsAndReusedRowsDropTheirArrow) {
    OSTTwoLabelAndSeparatorHeaderCell header;
    header.configureWithLeftLabelText("Date", "Amount", true, false);
    OSTTwoLabelAndSeparatorTableViewCell row;
    row.configureWithLeftText("Room", "$120.00", true);
    // Header and row are compared with each other and not with a fixed number, so the columns must
    // line up whatever the spacing is. The second pair below does the same for a row without an
    // arrow.
    EXPECT_DOUBLE_EQ(header.rightTextTrailingSpace(), row.rightTextTrailingSpace());
    EXPECT_DOUBLE_EQ(row.indicatorWidth(), kSmallArrowRightImageWidth);
    EXPECT_DOUBLE_EQ(row.indicatorTrailingSpace(), 15);

    // Configures the same object again, as happens to a reused row, so an arrow left over from
    // "Room" would show up here.
    row.configureWithLeftText("Tax", "$12.00", false);
    EXPECT_EQ(row.indicatorImageName(), "");
    EXPECT_DOUBLE_EQ(row.indicatorWidth(), 0);
    header.configureWithLeftLabelText("Date", "Amount", false, true);
    EXPECT_DOUBLE_EQ(header.rightTextTrailingSpace(), row.rightTextTrailingSpace());
}

TEST(SharedCellKindsTest, TheThreeGreysAreOneColour) {
    EXPECT_EQ(ost_systemPlaceholderTextColor(), ost_systemBorderColor());
    EXPECT_EQ(ost_systemBorderColor(), ost_tableCellSeparatorColor());
}

TEST(SharedCellKindsTest, BrandImagesComeFromTheBrandBundleAndNamesCannotLeaveIt) {
    test::TestContext context;
    // The image name is relative to the resources directory, while the bundle's path below
    // includes that directory.
    EXPECT_EQ(ost_brandImageNamed("Harbourline"), "ResourceBundles/BrandLogos.bundle/Harbourline");
    // A brand without a logo in the bundle gets none, so the row shows no picture at all.
    EXPECT_FALSE(ost_brandImageNamed("Lanternway").has_value());
    EXPECT_EQ(ost_brandImagesBundle(),
              context.context().resourcesDirectory() / "ResourceBundles/BrandLogos.bundle");
    // ".." and "../secrets" would lead above the bundle and "a/b" into a directory below it, so
    // such names are expected to give no image at all.
    for (std::string_view name : {"", "..", "../secrets", "a/b"}) {
        EXPECT_FALSE(ost_brandImageNamed(name).has_value()) << name;
    }
}

}  // namespace
}  // namespace ost
