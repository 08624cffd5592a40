#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/OSTTableViewController.h"
#include "ui/Window.h"

namespace ost {
namespace {

using test::Journal;
using Entries = std::vector<std::string>;

// A screen with one of each control, writing every hook call into the journal.
class ControlsScreen : public ViewController {
  public:
    // The journal is held by reference and must outlive the screen. The name is what tells two
    // screens apart when both hold the same control ids.
    ControlsScreen(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

    // Rebuilt from the members on each call: only username_, reminders_ and quantity_ carry input
    // over, the rest is constant. With a range of 1 to 2 and a start at 1, the stepper is at its
    // minimum first and at its maximum after one step.
    UiElement body() override {
        return vstack({
            UiElement("okButton", Button{.title = "OK"}),
            UiElement("lockedButton", Button{.title = "Locked", .enabled = false}),
            UiElement("usernameTextField", TextField{.text = username_, .placeholder = "User"}),
            UiElement("notesTextView", TextView{.text = "fixed", .editable = false}),
            UiElement("remindersSwitch", Switch{.on = reminders_}),
            UiElement("timePicker", Picker{.rows = {"9:00 am", "9:30 am"}, .selectedRow = 0}),
            UiElement("quantityStepper", Stepper{.value = quantity_, .minimum = 1, .maximum = 2}),
            UiElement("segmentControl", SegmentedControl{.segments = {"Popular", "Categories"}}),
            UiElement("searchBar", SearchBar{.placeholder = "Search"}),
            UiElement("pageWebView", RichText{.html = "<a href='x'>x</a>"}),
            UiElement("optionsGrid",
                      Grid{.tiles = {Tile{.text = "Valet"}, Tile{.text = "Charges", .enabled = false}}}),
            placeholder("childPlaceholder"),
        });
    }
    void tap(const EventTarget& target) override { add("tap " + target.id); }
    // The text replaces what was kept, and the next body() puts it back into the field.
    void textChanged(const EventTarget& target, const std::string& text) override {
        username_ = text;
        add("text " + target.id + "=" + text);
    }
    void switchToggled(const EventTarget& target, bool on) override {
        reminders_ = on;
        add("switch " + target.id + (on ? "=on" : "=off"));
    }
    void rowSelected(const EventTarget& target, IndexPath path) override {
        add(fmt::format("select {} {}.{}", target.id, path.section, path.row));
    }
    void pickerRowPicked(const EventTarget& target, int row) override {
        add(fmt::format("pick {} {}", target.id, row));
    }
    // Gets the resulting value, not the change: a step of +1 from 1 arrives here as 2. It must be
    // stored, or the next step would again start from 1.
    void stepperChanged(const EventTarget& target, int value) override {
        quantity_ = value;
        add(fmt::format("step {} {}", target.id, value));
    }
    void segmentChanged(const EventTarget& target, int index) override {
        add(fmt::format("segment {} {}", target.id, index));
    }
    // Typing into a search bar comes here and not to textChanged, although the tests send typeText
    // for both.
    void searchTextChanged(const EventTarget& target, const std::string& text) override {
        add("search " + target.id + "=" + text);
    }
    // The return value decides the dispatch result: true gives handled, false gives declined. The
    // address is logged before that, so a declined link still leaves an entry.
    bool linkFollowed(const EventTarget&, const std::string& address) override {
        add("link " + address);
        return address.starts_with("file:");
    }

  private:
    void add(const std::string& entry) { journal_.add(name_ + ": " + entry); }

    std::string name_;
    Journal& journal_;
    std::string username_;
    bool reminders_ = false;
    int quantity_ = 1;
};

// Each test gets a fresh context, journal and root screen, so no kept input passes from one test
// to the next.
class EventRoutingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto root = std::make_unique<ControlsScreen>("root", journal);
        // Taken before the move below, which leaves root empty. The pointer doesn't own the screen
        // and is good only while the window's navigation stack holds it.
        rootScreen = root.get();
        window().setRootViewController(std::make_unique<NavigationController>(std::move(root)));
        window().makeKeyAndVisible();
        // Runs the work that showing the window has queued, so a test starts with nothing pending.
        context.drainQueues();
    }
    Window& window() { return Window::shared(); }
    // Goes through the window and not straight to a screen's hook, because the window decides
    // which screen, alert or HUD gets the event.
    UiEventResult send(const UiEvent& event) { return window().dispatch(event); }

    // Members are destroyed in reverse order of declaration, so this has to stay above context.
    Journal journal;  // outlives the context, whose screens write to it as they go
    test::TestContext context;
    ControlsScreen* rootScreen = nullptr;
};

// One accepted event for each kind of control; the journal then proves that the right hook got the
// right value, in the order sent.
TEST_F(EventRoutingTest, EachControlKindReachesItsHookWithTheGuestsInput) {
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::typeText("usernameTextField", "1234567")), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::toggleSwitch("remindersSwitch", true)), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::pickRow("timePicker", 1)), UiEventResult::handled);
    // The event carries the change, the hook the result: 1 + 1 is logged as 2.
    EXPECT_EQ(send(UiEvent::step("quantityStepper", +1)), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::pickSegment("segmentControl", 1)), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::typeText("searchBar", "towel")), UiEventResult::handled);
    // Tile 1, "Charges", has enabled = false and still reaches rowSelected, whereas a disabled
    // button is refused.
    EXPECT_EQ(send(UiEvent::selectRow("optionsGrid", {0, 1})), UiEventResult::handled)
        << "dimmed tiles still answer";
    EXPECT_EQ(send(UiEvent::followLink("pageWebView", "file:///about.html")), UiEventResult::handled);
    // Declined is the screen's own answer: linkFollowed ran and returned false, so the journal
    // below holds this address too.
    EXPECT_EQ(send(UiEvent::followLink("pageWebView", "https://example.com")), UiEventResult::declined);
    EXPECT_EQ(journal.take(), (Entries{"root: tap okButton", "root: text usernameTextField=1234567",
                                       "root: switch remindersSwitch=on", "root: pick timePicker 1",
                                       "root: step quantityStepper 2", "root: segment segmentControl 1",
                                       "root: search searchBar=towel", "root: select optionsGrid 0.1",
                                       "root: link file:///about.html", "root: link https://example.com"}));
    // The snapshot shows the typed text because textChanged stored it in username_ and body() read
    // it back.
    UiState state = window().snapshot();
    const UiElement* field = findElement(state.screen->body, "usernameTextField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->as<TextField>()->text, "1234567") << "the screen's next body shows what it kept";
}

// Refused means the control is there but can't take the input now; unknownTarget means that no
// control of that kind, row, segment or action matches.
TEST_F(EventRoutingTest, InputTheControlCannotTakeIsRefusedOrUnknown) {
    struct Case {
        UiEvent event;
        UiEventResult expected;
    };
    // The cases share one screen, and none may change it: the stepper stays at 1, so -1 would give
    // 0, below its minimum. The picker has rows 0 and 1, so row 2 is unknown, as is tile 2 of two.
    // "okButton" exists but isn't a switch, so toggling it finds no target.
    const Case cases[] = {
        {UiEvent::tap("lockedButton"), UiEventResult::refused},
        {UiEvent::typeText("notesTextView", "x"), UiEventResult::refused},
        {UiEvent::step("quantityStepper", -1), UiEventResult::refused},
        {UiEvent::tap("noSuchButton"), UiEventResult::unknownTarget},
        {UiEvent::toggleSwitch("okButton", true), UiEventResult::unknownTarget},
        {UiEvent::pickRow("timePicker", 2), UiEventResult::unknownTarget},
        {UiEvent::pickSegment("segmentControl", -1), UiEventResult::unknownTarget},
        {UiEvent::selectRow("optionsGrid", {0, 2}), UiEventResult::unknownTarget},
        {UiEvent::tapBarButton("closeButton"), UiEventResult::unknownTarget},
        {UiEvent::chooseAlertAction("OK"), UiEventResult::unknownTarget},
        {UiEvent::openMenu(), UiEventResult::unknownTarget},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(send(c.event), c.expected) << c.event.target;
    }
    // Neither result may reach a hook, so the whole table leaves no entry.
    EXPECT_TRUE(journal.take().empty());
    // Moves the stepper from 1 to 2, its maximum. The entry is thrown away, and the next step,
    // which would give 3, must be refused.
    send(UiEvent::step("quantityStepper", +1));
    journal.take();
    EXPECT_EQ(send(UiEvent::step("quantityStepper", +1)), UiEventResult::refused) << "at its maximum";
}

// Both screens hold an "okButton", so only the name in the journal shows which of them got the
// tap.
TEST_F(EventRoutingTest, EventsGoToTheTopModalWhileItIsUp) {
    rootScreen->present(std::make_unique<ControlsScreen>("modal", journal), true);
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::handled);
    // Lets the presentation finish before the modal is dismissed.
    context.drainQueues();
    rootScreen->presentedViewController()->dismiss(true);
    // Sent without draining the queues: the root gets events again as soon as dismiss returns, not
    // a turn later.
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::handled);
    EXPECT_EQ(journal.take(), (Entries{"modal: tap okButton", "root: tap okButton"}));
}

TEST_F(EventRoutingTest, TheHudRefusesEverythingButTheAlertAboveItUntilItIsDismissed) {
    auto hud = OSTProgressHUD::shown();
    auto alert = AlertController::alertControllerWithTitle("Error", "Network Unavailable.",
                                                           AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle("OK", AlertActionStyle::defaultStyle));
    rootScreen->present(std::move(alert), true);
    EXPECT_TRUE(window().snapshot().progressHUD);
    // The alert sits above the HUD and takes input; the screens beneath wait.
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::refused);
    EXPECT_EQ(send(UiEvent::chooseAlertAction("OK")), UiEventResult::handled);
    // With the network there, the HUD offers no Cancel.
    EXPECT_FALSE(window().snapshot().progressHUDWaiting.has_value());
    EXPECT_EQ(send(UiEvent::cancelProgressHUD()), UiEventResult::unknownTarget);
    EXPECT_TRUE(OSTProgressHUD::isDisplayed());
    hud->dismiss();
    auto call = OSTProgressHUD::shown();
    auto loading = OSTProgressHUD::shown();  // a second holder, as the loading screen on return
    for (const auto& event : {UiEvent::tap("okButton"), UiEvent::typeText("usernameTextField", "1"),
                              UiEvent::tapBarButton("backButton"), UiEvent::tap("noSuchButton")}) {
        EXPECT_EQ(send(event), UiEventResult::refused);
    }
    call->dismiss();
    call.reset();
    EXPECT_TRUE(window().snapshot().progressHUD) << "shown while any holder holds it";
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::refused);
    EXPECT_TRUE(journal.take().empty());
    loading.reset();
    EXPECT_FALSE(OSTProgressHUD::isDisplayed());
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::handled);
}

// An action sheet blocks the screen below it just as an alert does. Choosing an action closes it,
// so the second tap on "okButton" reaches the root.
TEST_F(EventRoutingTest, AnAlertRefusesEverythingButItsOwnActions) {
    auto alert =
        AlertController::alertControllerWithTitle("Contact Hotel", "", AlertControllerStyle::actionSheet);
    alert->addAction(
        AlertAction::actionWithTitle("Call", AlertActionStyle::defaultStyle, [&] { journal.add("call"); }));
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel));
    rootScreen->present(std::move(alert), true);
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::refused);
    EXPECT_EQ(send(UiEvent::tapBarButton("menuButton")), UiEventResult::refused);
    EXPECT_EQ(send(UiEvent::chooseAlertAction("Call")), UiEventResult::handled);
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::handled);
    EXPECT_EQ(journal.take(), (Entries{"call", "root: tap okButton"}));
}

// Its body is nothing but the placeholder, so an "okButton" found in the drawn screen can only be
// the child's.
class ParentScreen : public ControlsScreen {
  public:
    using ControlsScreen::ControlsScreen;
    UiElement body() override { return vstack({placeholder("childPlaceholder")}); }
};

TEST_F(EventRoutingTest, ChildScreensInPlaceholdersShowTheirBodiesAndGetTheirOwnEvents) {
    auto parent = std::make_unique<ParentScreen>("parent", journal);
    // The second argument must match the id of a placeholder in the parent's body; that is where
    // the child's body appears.
    parent->ost_addChildViewController(std::make_unique<ControlsScreen>("child", journal),
                                       "childPlaceholder");
    rootScreen->present(std::move(parent), false);
    UiState state = window().snapshot();
    // Stops the test before presented[0] is read from an empty list.
    ASSERT_EQ(state.presented.size(), 1u);
    const auto& body = std::get<ScreenState>(state.presented[0].content).body;
    EXPECT_NE(findElement(body, "okButton"), nullptr);
    EXPECT_EQ(send(UiEvent::tap("okButton")), UiEventResult::handled);
    // The parent inherits the same tap hook, so the lone "child" entry shows that the event went
    // to the owner of the control and not to both.
    EXPECT_EQ(journal.take(), (Entries{"child: tap okButton"}));
}

// A kept table whose rows hold a switch each, as a settings screen has them.
class SettingsScreen : public OSTTableViewController<std::string> {
  public:
    explicit SettingsScreen(Journal& journal)
        : OSTTableViewController(TableStyle::grouped, {}, {"OSTSettingsCell"}), journal_(journal) {}
    void viewDidLoad() override {
        OSTTableViewController::viewDidLoad();
        setDataSourceItems({"welcome", "checkInCheckOut"});
    }
    // Returns a switch that is off each time, as the screen keeps no switch state. A row's new
    // state therefore lives only in the table's kept row.
    TableRow cellForRowAtIndexPath(IndexPath path) override {
        const auto& name = dataSourceItems()[static_cast<std::size_t>(path.row)];
        return CustomTableViewCell{"OSTSettingsCell",
                                   {label(name), UiElement("notificationSwitch", Switch{})}};
    }
    // Reads target.row unchecked, so it relies on the event coming from a control inside a table
    // row. Nothing is stored here, only logged.
    void switchToggled(const EventTarget& target, bool on) override {
        journal_.add(fmt::format("{} {} {}.{} {}", target.id, target.tableId, target.row->section,
                                 target.row->row, on ? "on" : "off"));
    }

  private:
    Journal& journal_;
};

TEST_F(EventRoutingTest, ControlsInKeptRowsAreAddressedByRowAndKeepTheirNewState) {
    auto settings = std::make_unique<SettingsScreen>(journal);
    // Kept for the checks below, as present takes over the ownership.
    auto* screen = settings.get();
    rootScreen->present(std::move(settings), false);
    EXPECT_EQ(send(UiEvent::toggleSwitch("notificationSwitch", true, IndexPath{0, 1})),
              UiEventResult::handled);
    // The table has rows 0 and 1. Row 5 is unknown and reaches no hook, so the journal holds one
    // entry.
    EXPECT_EQ(send(UiEvent::toggleSwitch("notificationSwitch", true, IndexPath{0, 5})),
              UiEventResult::unknownTarget);
    EXPECT_EQ(journal.take(), (Entries{"notificationSwitch tableView 0.1 on"}));
    auto* row = screen->tableView().cellAt<CustomTableViewCell>({0, 1});
    ASSERT_NE(row, nullptr);
    // Item 0 of the row is the label and item 1 the switch. The table changed its own copy,
    // without help from the screen.
    EXPECT_TRUE(row->content[1].as<Switch>()->on);
    // The switches share one id, so this checks that only the addressed row changed.
    EXPECT_FALSE(screen->tableView().cellAt<CustomTableViewCell>({0, 0})->content[1].as<Switch>()->on);
    // Asks cellForRowAtIndexPath for the rows again, which drops the kept state: the switch in row
    // 1 is off once more.
    screen->tableView().reloadData();
    EXPECT_FALSE(screen->tableView().cellAt<CustomTableViewCell>({0, 1})->content[1].as<Switch>()->on)
        << "a reload asks the screen again";
}

}  // namespace
}  // namespace ost
