// What a screen reader finds in the window: the accessibility tree of screens the guest sees (the
// sign-in, finding a reservation, an alert, and every element kind and shared row of the kit's
// gallery), walked as an assistive tool walks it. Every control the guest can act on has a role
// and a name to speak; tiles, bar buttons and rows are named by the texts they show.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>

#include <algorithm>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KitGalleryViewController.h"
#include "WindowHarness.h"
#include "reservations/OSTFindReservationTableViewController.h"
#include "reservations/OSTLoginTableViewController.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"

namespace ost {
namespace {

struct Spoken {
    QAccessible::Role role;
    QString name;
    QString value;
    bool secure;
};

bool actsOnTouch(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::EditableText:
        case QAccessible::CheckBox:
        case QAccessible::SpinBox:
        case QAccessible::PageTab:
        case QAccessible::ListItem:
            return true;
        default:
            return false;
    }
}

void walk(QAccessibleInterface* node, std::vector<Spoken>& found, int depth = 0) {
    if (node == nullptr || !node->isValid() || depth > 64) {
        return;
    }
    if (node->state().invisible) {
        return;
    }
    if (actsOnTouch(node->role())) {
        const bool secure = node->state().passwordEdit != 0;
        // Qt hands assistive tools no name for a password edit; its label is in the description.
        found.push_back({node->role(), node->text(secure ? QAccessible::Description : QAccessible::Name),
                         node->text(QAccessible::Value), secure});
    }
    for (int i = 0; i < node->childCount(); ++i) {
        walk(node->child(i), found, depth + 1);
    }
}

std::vector<Spoken> controls(QQuickWindow& window) {
    std::vector<Spoken> found;
    walk(QAccessible::queryAccessibleInterface(&window), found);
    return found;
}

std::vector<QString> names(const std::vector<Spoken>& spoken) {
    std::vector<QString> found;
    for (const Spoken& control : spoken) {
        found.push_back(control.name);
    }
    return found;
}

bool contains(const std::vector<QString>& all, const QString& name) {
    return std::find(all.begin(), all.end(), name) != all.end();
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

TEST(WindowAccessibility, EveryControlHasARoleAndANameToSpeak) {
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
        {"Plain", "White on blue", "Blue on white", "Password"},  // "Password" holds the text "secret"
        {"Label row", "Left Right", "Selectable", "Title Subtitle", "Single button"},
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
        const std::vector<Spoken> spoken = controls(harness.window());
        if (!check.expected.empty()) {
            ASSERT_FALSE(spoken.empty()) << "the walk finds the screen's controls";
        }
        for (const Spoken& control : spoken) {
            EXPECT_FALSE(control.name.trimmed().isEmpty())
                << "a control of role " << control.role << " without a name";
            if (control.secure) {
                EXPECT_FALSE(control.value.contains(QStringLiteral("secret")))
                    << control.name.toStdString() << " gives its text away";
            }
        }
        const std::vector<QString> all = names(spoken);
        for (const QString& name : check.expected) {
            EXPECT_TRUE(contains(all, name)) << name.toStdString() << " is not spoken";
        }
    }
}

}  // namespace
}  // namespace ost
