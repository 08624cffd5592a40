// The keyboard's ring as the eye sees it in the real window, drawn offscreen: it stands out from
// filled and plain controls alike, and only controls that do something take the keyboard.

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TextContrast.h"
#include "WindowHarness.h"
#include "reservations/OSTFindReservationTableViewController.h"
#include "reservations/OSTLoginTableViewController.h"
#include "reservations/OSTReservationsTableViewController.h"
#include "store/OSTReservationDatabaseController.h"
#include "ui/NavigationController.h"
#include "ui/OSTLabelAndSeparatorHeaderCell.h"
#include "ui/OSTTableViewController.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

std::string focusedId(const WindowHarness& harness) {
    for (QQuickItem* item = harness.focusedItem(); item != nullptr; item = item->parentItem()) {
        QString name = item->objectName();
        if (name.startsWith(QStringLiteral("textfield:"))) {
            return name.mid(10).toStdString();
        }
        if (!name.isEmpty()) {
            return name.toStdString();
        }
    }
    return "";
}

// Tabs until the control with this id has the keyboard (a table's rows answer to the list's name,
// "tableList"); false when it never did.
bool tabTo(WindowHarness& harness, const std::string& id) {
    for (int tabs = 0; tabs < 30; ++tabs) {
        if (focusedId(harness) == id) {
            return true;
        }
        harness.key(Qt::Key_Tab);
    }
    return false;
}

std::vector<QQuickItem*> visibleRings(const WindowHarness& harness) {
    std::vector<QQuickItem*> shown;
    for (QQuickItem* ring : harness.items("FocusRing")) {
        if (ring->isVisible() && ring->width() > 0) {
            shown.push_back(ring);
        }
    }
    return shown;
}

// How many one-pixel outlines, from the ring's edge inwards, changed by 3 : 1 or more all round (85 %
// of their pixels: the rounded corners) between the pictures without and with the ring: the
// ring's visible thickness, as the focus-appearance guideline measures it.
int outlinesThatStandOut(const QImage& without, const QImage& with, const QRect& ring) {
    int standing = 0;
    for (int depth = 0; depth < 6; ++depth) {
        const QRect line = ring.adjusted(depth, depth, -depth, -depth);
        if (line.width() < 2 || line.height() < 2) {
            break;
        }
        int changed = 0;
        int all = 0;
        auto look = [&](int x, int y) {
            ++all;
            if (TextContrast::ratio(QColor(without.pixel(x, y)), QColor(with.pixel(x, y))) >= 3.0) {
                ++changed;
            }
        };
        for (int x = line.left(); x <= line.right(); ++x) {
            look(x, line.top());
            look(x, line.bottom());
        }
        for (int y = line.top() + 1; y < line.bottom(); ++y) {
            look(line.left(), y);
            look(line.right(), y);
        }
        if (changed * 100 >= all * 85) {
            ++standing;
        }
    }
    return standing;
}

// A screen of one of each plain and framed look of a button.
class LooksScreen : public ViewController {
  public:
    UiElement body() override {
        return vstack({
            UiElement("filledButton",
                      Button{.title = "Filled", .style = ButtonStyle::whiteFontAndBlueBackground}),
            UiElement("framedButton",
                      Button{.title = "Framed", .style = ButtonStyle::blueFontAndWhiteBackground}),
            UiElement("plainButton", Button{"Plain"}),
        });
    }
    void tap(const EventTarget&) override {}
};

TEST(WindowFocusRing, StandsOutFromFilledAndPlainControls) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ViewController>()> screen;
        const char* control;
    };
    auto looks = [] { return std::make_unique<NavigationController>(std::make_unique<LooksScreen>()); };
    const std::vector<Case> cases{
        {"Sign In, filled blue",
         [] {
             return std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>());
         },
         "signInButton"},
        {"the member number, a framed field",
         [] {
             return std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>());
         },
         "usernameTextField"},
        {"Show, plain inside the password field",
         [] {
             return std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>());
         },
         "showHideButton"},
        {"Join Ostrel Veyra, a row",
         [] {
             return std::make_unique<NavigationController>(std::make_unique<OSTLoginTableViewController>());
         },
         "tableList"},
        {"a filled button", looks, "filledButton"},
        {"a framed white button", looks, "framedButton"},
        {"a plain button", looks, "plainButton"},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        WindowHarness harness(check.screen());
        const QImage without = harness.window().grabWindow().convertToFormat(QImage::Format_RGB32);
        ASSERT_TRUE(tabTo(harness, check.control));
        const std::vector<QQuickItem*> rings = visibleRings(harness);
        ASSERT_EQ(rings.size(), 1U) << "one ring, on the control that has the keyboard";
        const QImage with = harness.window().grabWindow().convertToFormat(QImage::Format_RGB32);
        const qreal scale = harness.window().devicePixelRatio();
        const QRectF ring =
            rings.front()->mapRectToScene(QRectF(0, 0, rings.front()->width(), rings.front()->height()));
        const QRect pixels = QRectF(ring.topLeft() * scale, ring.size() * scale).toAlignedRect();
        EXPECT_GE(outlinesThatStandOut(without, with, pixels), 2)
            << "a ring at least two pixels thick that differs by 3 : 1 from what it covers";
    }
}

class BlankScreen : public ViewController {
  public:
    UiElement body() override { return vstack({}); }
};

// A list with a section header over rows that lead somewhere, and a row that shows only text.
class SectionsScreen : public OSTTableViewController<> {
  public:
    SectionsScreen()
        : OSTTableViewController(TableStyle::plain, {std::string(OSTLabelAndSeparatorHeaderCell::kName)},
                                 {"NoteCell", "StayCell"}) {}
    int numberOfSections() override { return 1; }
    int numberOfRowsInSection(int) override { return 2; }
    std::optional<TableHeaderView> viewForHeaderInSection(int) override {
        OSTLabelAndSeparatorHeaderCell header;
        header.configureWithText("Current Stay");
        return header;
    }
    double heightForHeaderInSection(int) override { return 40; }
    TableRow cellForRowAtIndexPath(IndexPath path) override {
        if (path.row == 0) {
            return CustomTableViewCell{.name = "NoteCell", .content = {UiElement(Label{"Only words"})}};
        }
        return CustomTableViewCell{.name = "StayCell",
                                   .content = {UiElement("viewMyStayButton", Button{"View My Stay"})}};
    }
};

// Every stop of a Tab round is a control that does something, and it alone wears the ring.
TEST(WindowFocusRing, OnlyWhatActsTakesTheKeyboard) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ViewController>()> root;
        std::function<std::unique_ptr<ViewController>()> pushed;  // over the root, once the app is up
        std::vector<std::string> stops;                           // in order, from the first Tab
    };
    const std::vector<Case> cases{
        {"find a reservation",
         [] { return std::make_unique<OSTLoginTableViewController>(); },
         [] { return std::make_unique<OSTFindReservationTableViewController>(); },
         {"barButton:backButton", "firstNameTextField", "lastNameTextField",
          "reservationConfirmationTextField", "retrieveReservationButton"}},
        {"sign-in",
         [] { return std::make_unique<OSTLoginTableViewController>(); },
         nullptr,
         {"usernameTextField", "passwordTextField", "showHideButton", "signInButton", "tableList",
          "tableList"}},
        {"the reservation list",
         [] { return std::make_unique<BlankScreen>(); },
         [] {
             OSTReservation upcoming;
             upcoming.tesselCode = "OSTNONE";
             upcoming.reservationNameId = "1";
             upcoming.confirmationNumber = "11110000";
             upcoming.checkInDateRaw = "2025-06-20";
             upcoming.checkOutDateRaw = "2025-06-22";
             upcoming.status = "RESERVED";
             EXPECT_TRUE(OSTReservationDatabaseController::shared().replaceAllReservationsWithReservations(
                 {upcoming}));
             return std::make_unique<OSTReservationsTableViewController>();
         },
         {"barButton:backButton", "barButton:menuButton", "viewMyStayButton"}},
        {"a header over a row of words and a row with a button",
         [] { return std::make_unique<SectionsScreen>(); },
         nullptr,
         {"viewMyStayButton"}},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        auto owned = std::make_unique<NavigationController>(check.root());
        NavigationController& stack = *owned;
        WindowHarness harness(std::move(owned));
        if (check.pushed) {
            stack.pushViewController(check.pushed(), false);
            harness.refresh();
        }
        std::vector<std::string> stops;
        for (std::size_t i = 0; i < check.stops.size() + 1; ++i) {
            harness.key(Qt::Key_Tab);
            stops.push_back(focusedId(harness));
            EXPECT_LE(visibleRings(harness).size(), 1U) << "at " << stops.back();
        }
        std::vector<std::string> expected = check.stops;
        expected.push_back(check.stops.front());  // and round again
        EXPECT_EQ(stops, expected);
    }
}

}  // namespace
}  // namespace ost
