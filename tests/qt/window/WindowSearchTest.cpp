// The catalogue's search as a guest uses it in the window: one click on the bar and the keyboard is
// there; the results changing under the bar with every letter never take it away. The real window
// and screen, the catalogue served by a scripted server on loopback.

#include <gtest/gtest.h>

#include <QQuickItem>

#include <memory>
#include <string>

#include "WindowHarness.h"
#include "core/OSTAppStateManager.h"
#include "requests/OSTRequestItemViewController.h"
#include "service/OSTServiceSettings.h"
#include "support/TestHttpServer.h"
#include "ui/NavigationController.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

const char* const kCatalogue = R"({
  "categories":[{"name":"Bath","display_order":1,"item_codes":["TOWEL","ROBE","BOOTS"]}],
  "items":[
    {"code":"TOWEL","name":"Bath Towel","purchase_type":"complimentary","max_order":5,"popularity_rank":1},
    {"code":"ROBE","name":"Bathrobe","purchase_type":"borrow/buy","max_order":1,"popularity_rank":2},
    {"code":"BOOTS","name":"Boot Dryer","purchase_type":"complimentary","max_order":1,"popularity_rank":3}]
})";

// A start screen under which the catalogue is pushed once the service and the stay are set up.
class StartScreen : public ViewController {
  public:
    UiElement body() override { return vstack({UiElement(Label{.text = "Start"})}); }
};

bool inside(const QQuickItem* item, const QQuickItem* container) {
    for (; item != nullptr; item = item->parentItem()) {
        if (item == container) {
            return true;
        }
    }
    return false;
}

const SearchBar* searchBarOf(const UiState& state) {
    const UiElement* element = state.screen ? findElement(state.screen->body, "searchBar") : nullptr;
    return element != nullptr ? element->as<SearchBar>() : nullptr;
}

TEST(WindowSearch, AWordTypedIntoTheCatalogueSearchStaysWholeWhileTheResultsChange) {
    auto start = std::make_unique<NavigationController>(std::make_unique<StartScreen>());
    NavigationController& navigation = *start;
    WindowHarness harness(std::move(start));
    test::TestHttpServer server;
    server.on("GET", "/v1/properties/QSD01/items", test::TestHttpServer::Response{200, kCatalogue});
    OSTServiceSettings::shared().serviceRoot = server.root();
    OSTReservation stay;
    stay.tesselCode = "QSD01";
    stay.reservationNameId = "77001";
    stay.status = "IN_HOUSE";
    OSTAppStateManager::shared().setCurrentReservation(stay);
    navigation.pushViewController(std::make_unique<OSTRequestItemViewController>(), false);
    harness.refresh();
    ASSERT_TRUE(harness.waitFor([&] {
        return harness.state().screen &&
               findElement(harness.state().screen->body, "segmentControl") != nullptr &&
               !harness.state().progressHUD;
    })) << "the catalogue is shown";

    QQuickItem* bar = harness.item(QStringLiteral("searchBar"));
    ASSERT_NE(bar, nullptr);
    // Near the bar's left end, on its icon rather than on the text it holds.
    harness.click(bar->mapToScene(QPointF(20, bar->height() / 2)));
    ASSERT_TRUE(inside(harness.focusedItem(), harness.item(QStringLiteral("searchBar"))))
        << "one click on the bar puts the keyboard in it";

    for (QChar letter : QStringLiteral("towel")) {
        harness.type(QString(letter));
        // Each letter changes the results under the bar before the next one comes.
        harness.settle();
    }
    ASSERT_TRUE(harness.waitFor([&] {
        const SearchBar* search = searchBarOf(harness.state());
        return search != nullptr && search->text == "towel";
    })) << "the screen holds the whole word";
    QQuickItem* shown = harness.item(QStringLiteral("searchBar"));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(inside(harness.focusedItem(), shown)) << "the keyboard is still in the bar";
    QQuickItem* input = nullptr;
    for (QQuickItem* item : shown->findChildren<QQuickItem*>()) {
        if (item->inherits("QQuickTextInput")) {
            input = item;
        }
    }
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("towel")) << "the bar shows the whole word";

    harness.type(QStringLiteral("s"));
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("towels"))
        << "typing goes on in the same field";
}

}  // namespace
}  // namespace ost
