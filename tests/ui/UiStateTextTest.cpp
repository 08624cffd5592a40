#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "support/GoldenText.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/OSTTableViewController.h"
#include "ui/UiStateText.h"
#include "ui/Window.h"

namespace ost {
namespace {

class SampleListScreen : public OSTTableViewController<std::string> {
  public:
    // The names handed to the base class cover the headers and cells built below, the custom
    // switch cell included. Keep this list in step when a new kind of row is added.
    SampleListScreen()
        : OSTTableViewController(TableStyle::grouped,
                                 {std::string(OSTLabelAndSeparatorHeaderCell::kName),
                                  std::string(OSTTwoLabelAndSeparatorHeaderCell::kName)},
                                 {std::string(OSTLabelAndSeparatorTableViewCell::kName),
                                  std::string(OSTSelectableTwoLabelTableViewCell::kName),
                                  std::string(OSTSingleButtonTableViewCell::kName), "OSTSampleSwitchCell"}) {
        setTitle("Request an Item");
    }
    void viewDidLoad() override {
        OSTTableViewController::viewDidLoad();
        // One item for each of the two rows section 0 reports. cellForRowAtIndexPath indexes the
        // items by row, so with fewer items row 1 would have nothing to read.
        setDataSourceItems({"Towels", "No Results"});
    }
    int numberOfSections() override { return 2; }
    // The three rows of section 1 have no data items behind them; they are fixed cells chosen by
    // row number.
    int numberOfRowsInSection(int section) override { return section == 0 ? 2 : 3; }
    std::optional<TableHeaderView> viewForHeaderInSection(int section) override {
        if (section == 0) {
            OSTLabelAndSeparatorHeaderCell header;
            header.configureWithText("Popular");
            return header;
        }
        OSTTwoLabelAndSeparatorHeaderCell header;
        header.configureWithLeftLabelText("Options", "Price", true, true);
        return header;
    }
    double heightForHeaderInSection(int) override { return 44; }
    TableRow cellForRowAtIndexPath(IndexPath path) override {
        if (path.section == 0) {
            OSTLabelAndSeparatorTableViewCell cell;
            // The flag differs between the two rows, true for "Towels" and false for "No Results",
            // so both values are used.
            cell.configureWithText(dataSourceItems()[static_cast<std::size_t>(path.row)], path.row == 0);
            return cell;
        }
        if (path.row == 0) {
            OSTSelectableTwoLabelTableViewCell cell;
            cell.configureWithHeaderText("Luggage Assistance", "We'll meet you at your room.", true);
            return cell;
        }
        if (path.row == 1) {
            OSTSingleButtonTableViewCell cell;
            cell.configureWithTitle("Select Checkout Time");
            cell.buttonStyle = ButtonStyle::whiteFontAndBlueBackground;
            // Height belongs to the row and not to the cell, so the cell is wrapped by hand here;
            // the cells above are returned directly and convert to a TableRow.
            TableRow row(cell);
            row.height = kAutomaticRowHeight;
            return row;
        }
        // Reached by row 2 of section 1, the one left after the checks above. It is wrapped as a
        // named row because the accessory image is also set on the row.
        TableRow row(
            CustomTableViewCell{"OSTSampleSwitchCell",
                                {label("Use my Location"), UiElement("locationSwitch", Switch{.on = true})}});
        row.accessoryImageName = "SmallArrow-Right";
        return row;
    }
};

class SampleScreen : public ViewController {
  public:
    SampleScreen() {
        setTitle("Sample");
        setBackgroundColor(ost_systemBackgroundColor());
        // The child is attached under the id of the placeholder that ends body(). The two strings
        // have to stay equal for the list to have its place in the column.
        ost_addChildViewController(std::make_unique<SampleListScreen>(), "childViewControllerPlaceholder");
    }
    void viewDidLoad() override {
        ost_hideBackBarButtonText();
        ost_displayCloseButtonWithImageNamed("CloseButton");
    }
    void viewWillAppear(bool) override { ost_configureNavBarAppearance(); }
    // Some texts are chosen for their characters: the header has quotes, the text view a line
    // break and the first picker row a no-break space, which quotedStateText writes as an escaped
    // quote, \n and a plain space. Renaming an id or changing a value here calls for a new golden
    // file.
    UiElement body() override {
        // Only the username field gets this decoration, so the column holds a framed text field
        // and an unframed one.
        Decoration framed{.systemBorder = true, .systemCornerRadius = true};
        UiElement column = vstack({
            UiElement("headerLabel", Label{.text = "Welcome \"back\"",
                                           .font = ost_navigationBarTitleFont(),
                                           .alignment = TextAlignment::centre}),
            UiElement("hotelImageView", Image{.address = "https://example.com/hotel.jpg"}),
            UiElement(
                "usernameTextField",
                TextField{.text = "1234567", .placeholder = "Ostrel Veyra # or Username", .insetText = true},
                framed),
            UiElement(
                "passwordTextField",
                TextField{.text = "secret", .placeholder = "Password", .secure = true, .focused = true}),
            UiElement("signInButton",
                      Button{.title = "Sign In", .style = ButtonStyle::whiteFontAndBlueBackground}),
            UiElement("specialInstructionsTextView", TextView{.text = "Line one\nLine two"}),
            UiElement("optionsCollectionView", Grid{.columns = 2,
                                                    .tiles = {Tile{"RequestAnItem", "Request an Item", true},
                                                              Tile{"RoomCharges", "Room Charges", false}}}),
            UiElement("timePicker", Picker{.rows = {"11:00\u00A0am", "11:30 am"}, .selectedRow = 1}),
            UiElement("quantityStepper", Stepper{.value = 2, .minimum = 1, .maximum = 10}),
            UiElement("segmentControl",
                      SegmentedControl{.segments = {"Popular", "Categories"}, .selectedSegment = 0}),
            UiElement("searchBar", SearchBar{.text = "tow", .placeholder = "Search", .active = true}),
            UiElement("webView", RichText{.html = "<link rel='stylesheet' href='base.css'><body>Hello</body>",
                                          .baseFolder = "/resources",
                                          .scrollEnabled = false}),
            UiElement("mapView", Map{.centre = {40.7128, -74.006},
                                     .latitudeDelta = 0.05,
                                     .longitudeDelta = 0.05,
                                     .pins = {MapPin{{40.7128, -74.006}, "Ostrel Downtown", "1 Main St"}}}),
            UiElement("barcodeImageView", Barcode{.text = "123456789", .width = 120, .height = 40}),
            UiElement("dimmedOverlayView",
                      Panel{.color = ost_blackColor(), .opacity = 0.5, .children = {label("Searching")}}),
            placeholder("childViewControllerPlaceholder"),
        });
        // The spacing is set on the Stack inside the finished element. The pointer is used without
        // a check because vstack has just built the column.
        column.as<Stack>()->spacing = 8;
        return column;
    }
};

TEST(UiStateTextTest, SampleScreenRendersAsItsGoldenFile) {
    test::TestContext context;
    auto delegate = std::make_shared<test::TestAppDelegate>();
    context.context().install<AppDelegateInterface>(delegate);
    delegate->slidingViewController().setUnderRightViewController(std::make_unique<ViewController>());
    Window& window = Window::shared();
    window.makeKeyAndVisible();
    auto root = std::make_unique<ViewController>();
    root->setTitle("My Stay");
    delegate->setTopViewController(std::move(root));
    auto* stack = delegate->slidingViewController().topViewController();
    static_cast<NavigationController*>(stack)->pushViewController(std::make_unique<SampleScreen>(), true);
    context.drainQueues();

    auto alert = AlertController::alertControllerWithTitle("Unable to logout", "Caller is not authenticated.",
                                                           AlertControllerStyle::alert);
    // One action with its id, one without (the kit's own tests leave it out).
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel));
    alert->addAction(AlertAction::actionWithTitle("OK", AlertActionStyle::defaultStyle, "alert.ok"));
    window.rootViewController()->present(std::move(alert), true);
    auto hud = OSTProgressHUD::shown();
    window.noteAddressHandedToSystem("telprompt://18005551234");

    std::string text = renderUiStateText(window.snapshot());
    test::expectMatchesGoldenText(text, "ui/sample_screen.txt");
    EXPECT_EQ(text, renderUiStateText(window.snapshot())) << "rendering twice gives the same text";
}

TEST(UiStateTextTest, OpenSideMenuIsRenderedUnderItsHeading) {
    test::TestContext context;
    auto delegate = std::make_shared<test::TestAppDelegate>();
    context.context().install<AppDelegateInterface>(delegate);
    class Menu : public ViewController {
        UiElement body() override { return vstack({label("My Stay"), label("Logout")}); }
    };
    delegate->slidingViewController().setUnderRightViewController(std::make_unique<Menu>());
    Window::shared().makeKeyAndVisible();
    delegate->setTopViewController(std::make_unique<ViewController>());
    // The menu is closed at this point, so this anchors the top view to the left. It has to come
    // after setTopViewController, which closes an open menu before it shows a screen.
    delegate->toggleMenu();
    context.drainQueues();
    test::expectMatchesGoldenText(renderUiStateText(Window::shared().snapshot()), "ui/side_menu_open.txt");
}

}  // namespace
}  // namespace ost
