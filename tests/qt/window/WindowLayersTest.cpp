// The layers in front of the screen, drawn in the core's order: an alert the core puts above the
// progress HUD lies above it in the real window and takes the guest's tap, while the screen under
// the HUD takes none until the HUD goes.

#include <gtest/gtest.h>

#include <QQuickItem>

#include <memory>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "ui/AlertController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/OSTProgressHUDScope.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

// A screen whose call holds the HUD and, as the network drops, puts up an alert over it.
class WaitingScreen : public ViewController {
  public:
    std::shared_ptr<OSTProgressHUDScope> hud;
    std::vector<std::string> chosen;
    int taps = 0;

    UiElement body() override { return vstack({UiElement("underButton", Button{"Under"})}); }
    void tap(const EventTarget& target) override {
        if (target == "underButton") {
            ++taps;
        }
    }
    void holdHudAndAsk() {
        hud = OSTProgressHUD::shown();
        auto alert = AlertController::alertControllerWithTitle("Network Unavailable.", "",
                                                               AlertControllerStyle::alert);
        alert->addAction(AlertAction::actionWithTitle("OK", AlertActionStyle::defaultStyle,
                                                      [this] { chosen.emplace_back("OK"); }));
        present(std::move(alert), false);
    }
};

QPointF centreOf(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
}

// The window's layers in front of the root, bottom to top, by their names.
std::vector<std::string> layerNames(WindowHarness& harness) {
    std::vector<std::string> names;
    for (QQuickItem* child : harness.window().contentItem()->childItems()) {
        const QString name = child->objectName();
        if (child->isVisible() && (name == "presentedLayer" || name == "hudLayer")) {
            names.push_back(name.toStdString());
        }
    }
    return names;
}

TEST(WindowLayers, AnAlertOverTheProgressHudTakesATapAndTheScreenUnderItNone) {
    auto owned = std::make_unique<WaitingScreen>();
    WaitingScreen& screen = *owned;
    WindowHarness harness(std::move(owned));
    QQuickItem* under = harness.item("underButton");
    ASSERT_NE(under, nullptr);
    const QPointF underPoint = centreOf(*under);

    screen.holdHudAndAsk();
    harness.refresh();
    ASSERT_TRUE(harness.state().progressHUD);
    EXPECT_EQ(layerNames(harness), (std::vector<std::string>{"hudLayer", "presentedLayer"}))
        << "the alert lies above the HUD";

    QQuickItem* ok = harness.item("alertAction:OK");
    ASSERT_NE(ok, nullptr);
    harness.click(centreOf(*ok));
    EXPECT_EQ(screen.chosen, std::vector<std::string>{"OK"}) << "the alert took the tap through the HUD";
    EXPECT_EQ(harness.state().alertOnTop(), nullptr);
    EXPECT_EQ(layerNames(harness), std::vector<std::string>{"hudLayer"});

    harness.click(underPoint);
    EXPECT_EQ(screen.taps, 0) << "the HUD still holds the screen under it";

    screen.hud.reset();
    harness.refresh();
    EXPECT_TRUE(layerNames(harness).empty());
    harness.click(underPoint);
    EXPECT_EQ(screen.taps, 1) << "the screen takes taps again once the HUD is gone";
}

}  // namespace
}  // namespace ost
