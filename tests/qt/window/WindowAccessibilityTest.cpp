// What a screen reader and a finger find in the window: the accessibility tree of screens the guest
// sees (the sign-in, finding a reservation, an alert, and every element kind and shared row of the
// kit's gallery), walked as an assistive tool walks it. Every control the guest can act on has a
// role, a name to speak and a hit area of at least 44 x 44 points; tiles, bar buttons and rows are
// named by the texts they show. The tour audits every screen of the guest's journey the same way.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AccessibilityAudit.h"
#include "KitGalleryViewController.h"
#include "WindowHarness.h"
#include "reservations/OSTFindReservationTableViewController.h"
#include "reservations/OSTLoginTableViewController.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"

namespace ost {
namespace {

using Control = AccessibilityAudit::Control;

bool speaks(const std::vector<Control>& controls, const QString& name) {
    return std::any_of(controls.begin(), controls.end(), [&](const Control& c) { return c.name == name; });
}

// An alert over a plain screen.
class AskingScreen : public ViewController {
  public:
    UiElement body() override { return vstack({label("Behind the alert")}); }
    void viewDidAppear(bool animated) override {
        ViewController::viewDidAppear(animated);
        auto alert = AlertController::alertControllerWithTitle("Remove Request", "Remove this request?",
                                                               AlertControllerStyle::alert);
        alert->addAction(AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel));
        alert->addAction(AlertAction::actionWithTitle("Remove", AlertActionStyle::destructive));
        present(std::move(alert), false);
    }
};

TEST(WindowAccessibility, EveryControlCanBeSpokenAndHitByAFingertip) {
    struct Case {
        std::string name;
        std::function<std::unique_ptr<ViewController>()> screen;
        std::vector<QString> expected;                // names that must be spoken, as the screen shows them
        std::function<void(ViewController&)> then{};  // what happens once the window shows the screen
    };
    std::vector<Case> cases{
        {"sign-in",
         [] {
             return std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>());
         },
         {"Ostrel Veyra # or Username", "Password", "Show", "Sign In", "Join Ostrel Veyra",
          "Find a Reservation"}},
        {"find a reservation, pushed over the sign-in",
         [] {
             return std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>());
         },
         {"Back", "First Name / Given Name", "Last Name / Surname", "Reservation Confirmation #",
          "Retrieve Reservation"},
         [](ViewController& root) {
             static_cast<NavigationController&>(root).pushViewController(
                 std::make_unique<OSTFindReservationTableViewController>(), false);
         }},
        {"an alert", [] { return std::make_unique<AskingScreen>(); }, {"Cancel", "Remove"}},
    };
    const std::vector<std::vector<QString>> galleryTexts{
        // "Password" holds the text "secret"; the switch is spoken by the label before it.
        {"Plain", "White on blue", "Blue on white", "Password", "Row label"},
        {"Label row", "Left Right", "Selectable", "Title Subtitle", "Single button", "Custom row"},
        {"Request an Item", "Order a Meal", "Transportation", "Valet Service"},
        {},
    };
    for (int page = 0; page < KitGalleryViewController::kPageCount; ++page) {
        cases.push_back({"gallery page " + std::to_string(page),
                         [page] {
                             return std::make_unique<NavigationController>(
                                 std::make_unique<KitGalleryViewController>(page));
                         },
                         galleryTexts[static_cast<std::size_t>(page)]});
    }
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        std::unique_ptr<ViewController> root = check.screen();
        ViewController& shown = *root;
        WindowHarness harness(std::move(root));
        if (check.then) {
            check.then(shown);
            harness.refresh();
        }
        const std::vector<Control> controls = AccessibilityAudit::controls(harness.window());
        if (!check.expected.empty()) {
            ASSERT_FALSE(controls.empty()) << "the walk finds the screen's controls";
        }
        EXPECT_EQ(AccessibilityAudit::faults(controls).join("\n").toStdString(), "");
        for (const Control& control : controls) {
            if (control.secure) {
                EXPECT_FALSE(control.value.contains(QStringLiteral("secret")))
                    << control.name.toStdString() << " gives its text away";
            }
        }
        for (const QString& name : check.expected) {
            EXPECT_TRUE(speaks(controls, name)) << name.toStdString() << " is not spoken";
        }
    }
}

}  // namespace
}  // namespace ost
