// The window's last guard: whatever markup reaches a text item, the window loads pictures from the
// service's own origin only. A hostile <img> put straight into a drawn text item (as a hole in the
// sanitizer would let through) makes no request, while the same item still loads the service's.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "PictureNetworkAccess.h"
#include "WindowHarness.h"
#include "support/TestHttpServer.h"
#include "ui/NavigationController.h"
#include "ui/UiElement.h"

namespace ost {
namespace {

class PictureScreen : public ViewController {
  public:
    std::string picture;

    UiElement body() override {
        std::vector<UiElement> children;
        if (!picture.empty()) {
            children.emplace_back("roomPicture", Image{.address = picture});
        }
        children.emplace_back("descriptionView",
                              RichText{.html = "<p>Suite</p>",
                                       .baseFolder = AppContext::current().resourcePath("css").string()});
        return vstack(std::move(children));
    }
};

QQuickItem* richTextIn(QQuickItem* item) {
    if (item->inherits("QQuickText") && item->property("textFormat").toInt() == Qt::RichText) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = richTextIn(child)) {
            return found;
        }
    }
    return nullptr;
}

// One green pixel.
test::TestHttpServer::Response picture() {
    static const std::string png(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08"
        "\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x00\x03"
        "\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        69);
    return {.body = png, .contentType = "image/png"};
}

TEST(WindowPictureGuard, AHostilePictureInATextItemIsNeverRequested) {
    test::TestHttpServer service;
    test::TestHttpServer hostile;
    for (const char* path : {"/media/rooms/suite.png", "/media/rooms/in-text.png"}) {
        service.on("GET", path, picture());
    }
    hostile.on("GET", "/pixel.png", picture());
    QTemporaryDir cache;
    PictureNetworkAccess access(cache.path(), service.root());  // outlives the window's engine

    auto owned = std::make_unique<PictureScreen>();
    PictureScreen* screen = owned.get();
    WindowHarness harness(std::make_unique<NavigationController>(std::move(owned)));
    harness.engine().setNetworkAccessManagerFactory(&access);
    screen->picture = service.root() + "/media/rooms/suite.png";
    harness.refresh();
    ASSERT_TRUE(harness.waitFor([&] { return !service.requestsTo("GET", "/media/rooms/suite.png").empty(); }))
        << "the screen's own picture was never asked for";

    QQuickItem* description = harness.item("descriptionView");
    ASSERT_NE(description, nullptr);
    QQuickItem* text = richTextIn(description);
    ASSERT_NE(text, nullptr);
    const std::string hostilePicture = hostile.root() + "/pixel.png";
    text->setProperty("text",
                      QString::fromStdString("<p>Suite</p><img src=\"" + service.root() +
                                             "/media/rooms/in-text.png\"><img src=\"" + hostilePicture +
                                             "\"><img src=\"" + hostile.root() + "/pixel.png?again\">"));

    const std::string refusal = "the window refused to load " + hostilePicture;
    ASSERT_TRUE(harness.waitFor([&] {
        return !service.requestsTo("GET", "/media/rooms/in-text.png").empty() &&
               (AppContext::current().log().contains(refusal) || !hostile.requests().empty());
    })) << "the text item never loaded the service's picture";
    harness.settle();

    EXPECT_TRUE(hostile.requests().empty())
        << "the window asked another host for " << hostile.requests()[0].target;
    EXPECT_TRUE(AppContext::current().log().contains(refusal));
}

}  // namespace
}  // namespace ost
