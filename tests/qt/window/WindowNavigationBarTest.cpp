// The clear bar in the real window, drawn offscreen on a small phone: it lets the screen's picture
// show through until the content scrolls up under it, then turns solid so that its white items stay
// readable, and clear again when the content is back.

#include <gtest/gtest.h>

#include <QQuickItem>

#include <chrono>
#include <memory>
#include <vector>

#include "VisualAudit.h"
#include "WindowHarness.h"
#include "ui/NavigationController.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

// A screen with a clear bar and a light column taller than the window, as My Stay is on a small
// phone.
class TallClearScreen : public ViewController {
  public:
    TallClearScreen() {
        setTitle("My Stay");
        setOst_usesClearNavBar(true);
    }
    void viewWillAppear(bool) override { ost_configureNavBarAppearance(); }
    UiElement body() override {
        std::vector<UiElement> lines;
        for (int i = 0; i < 30; ++i) {
            lines.push_back(UiElement(Label{.text = "Thu, Jun 12, 2025 – Sat, Jun 14, 2025"}));
        }
        return vstack(std::move(lines));
    }
};

TEST(WindowNavigationBar, AClearBarTurnsSolidWhileContentIsUnderIt) {
    WindowHarness harness(std::make_unique<NavigationController>(std::make_unique<TallClearScreen>()));
    harness.window().resize(360, 640);
    harness.settle();
    QQuickItem* bar = harness.item(QStringLiteral("navigationBar"));
    ASSERT_NE(bar, nullptr);
    auto barStyle = [bar] { return bar->property("barStyle").toString().toStdString(); };
    ASSERT_EQ(barStyle(), "clear");
    const QPointF middle(180, 320);

    // The wheel's scroll runs on for a moment.
    harness.wheel(middle, -360);
    EXPECT_TRUE(harness.waitFor([&] { return barStyle() == "standard"; }, std::chrono::seconds(3)))
        << "the content has moved up under it";
    const QStringList faults = VisualAudit::textFaults(
        *harness.window().contentItem(), harness.window().grabWindow(), harness.window().devicePixelRatio());
    EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();

    // Once the content has come to rest, as a guest's wheel would find it.
    const std::vector<QQuickItem*> bodies = harness.items("BodyView");
    ASSERT_EQ(bodies.size(), 1U);
    QQuickItem* scroller = bodies.front()->childItems().value(0);
    ASSERT_TRUE(scroller != nullptr && scroller->inherits("QQuickFlickable"));
    ASSERT_TRUE(
        harness.waitFor([&] { return !scroller->property("moving").toBool(); }, std::chrono::seconds(3)));
    harness.wheel(middle, 720);
    EXPECT_TRUE(harness.waitFor([&] { return barStyle() == "clear"; }, std::chrono::seconds(3)))
        << "back at the top";
}

}  // namespace
}  // namespace ost
