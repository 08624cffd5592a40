// Text from the service is drawn as the characters it holds: a catalogue name holding markup shows
// the markup and fetches nothing, wherever the name appears (bar title, label, row, button, alert).

#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WindowHarness.h"
#include "support/TestHttpServer.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTTwoLabelAndSeparatorTableViewCell.h"
#include "ui/TableRow.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

// An item of the catalogue whose name came from a hostile answer, shown everywhere a name goes, with
// one picture the screen really shows as the proof that the window had its chance to load pictures.
class CatalogueItemScreen : public ViewController {
  public:
    CatalogueItemScreen(std::string name, std::string pictureAddress, std::string descriptionHtml)
        : name_(std::move(name)),
          picture_(std::move(pictureAddress)),
          description_(std::move(descriptionHtml)) {
        setTitle(name_);
    }

    UiElement body() override {
        OSTTwoLabelAndSeparatorTableViewCell row;
        row.configureWithLeftText(name_, "$4.00", false);
        Table table;
        table.sections.push_back(TableSection{.rows = {row}});
        return vstack(
            {UiElement("itemPicture", Image{.address = picture_}),
             UiElement("itemNameLabel", Label{.text = name_}),
             UiElement("orderButton", Button{.title = name_}), UiElement("itemsTable", std::move(table)),
             UiElement("descriptionView",
                       RichText{.html = description_,
                                .baseFolder = AppContext::current().resourcePath("css").string()})});
    }

    void viewDidAppear(bool animated) override {
        ViewController::viewDidAppear(animated);
        auto alert = AlertController::alertControllerWithTitle(name_, name_, AlertControllerStyle::alert);
        alert->addAction(AlertAction::actionWithTitle(name_, AlertActionStyle::defaultStyle));
        present(std::move(alert), false);
    }

  private:
    std::string name_;
    std::string picture_;
    std::string description_;
};

TEST(WindowPlainText, MarkupInServiceTextIsShownLiterallyAndFetchesNothing) {
    test::TestHttpServer server;
    const std::string root = server.root();
    const std::string name = "<b>Spa</b> robe<img src=" + root + "/tracking-pixel.png>";
    auto screen = std::make_unique<CatalogueItemScreen>(
        name, root + "/item-picture.png", "<p>Soft</p><img src=\"" + root + "/description-pixel.png\">");
    WindowHarness harness(std::make_unique<NavigationController>(std::move(screen)));

    ASSERT_TRUE(harness.waitFor([&server] { return !server.requestsTo("GET", "/item-picture.png").empty(); }))
        << "the screen's own picture was never asked for";
    harness.settle();

    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.path, "/item-picture.png") << "the window fetched what the text named";
    }
    std::vector<QQuickItem*> texts;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->inherits("QQuickText") &&
            item->property("text").toString() == QString::fromStdString(name)) {
            texts.push_back(item);
        }
        for (QQuickItem* child : item->childItems()) {
            collect(child);
        }
    };
    collect(harness.window().contentItem());
    // The bar title, the label, the button, the row, and the alert's title, message and button.
    EXPECT_GE(texts.size(), 7u);
    for (QQuickItem* text : texts) {
        // Text.PlainText: the characters as they are, "<b>" included.
        EXPECT_EQ(text->property("textFormat").toInt(), 0)
            << "not plain text: " << text->metaObject()->className();
    }
}

}  // namespace
}  // namespace ost
