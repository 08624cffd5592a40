// A stay taken out of the app from the real window: the demo member signs in against the sample
// service over loopback, adds her stay to the calendar from My Stay and shares it from the
// reservation details. What leaves the app is checked where it arrives: the files in the downloads
// folder, the desktop's clipboard and the desktop's opener (Qt's own, with the file scheme's handler
// standing in for the calendar program).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QObject>
#include <QQuickItem>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DesktopClipboard.h"
#include "DesktopFileUrlOpener.h"
#include "WindowHarness.h"
#include "app/AppDelegate.h"
#include "platform/Clipboard.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/UrlOpener.h"
#include "service/OSTServiceSettings.h"
#include "support/SampleServiceProcess.h"
#include "ui/OSTProgressHUD.h"

namespace ost {

// What the desktop would hand to the program that opens a file: here, a list of what it was given.
class FileHandOffs : public QObject {
    Q_OBJECT

  public:
    FileHandOffs() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileHandOffs() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    std::vector<std::string> opened;

  public slots:
    void open(const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded).toStdString()); }
};

namespace {

namespace fs = std::filesystem;

QPointF centreOf(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
}

std::string screenShown(const UiState& state) {
    if (!state.presented.empty()) {
        const auto* screen = std::get_if<ScreenState>(&state.presented.back().content);
        return screen != nullptr ? screen->screen : std::string();
    }
    return state.screen ? state.screen->screen : std::string();
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

mode_t modeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Whether the window draws this text somewhere (the alert's message, say).
bool drawsText(QQuickItem* item, const QString& text) {
    if (item->isVisible() && item->inherits("QQuickText") && item->property("text").toString() == text) {
        return true;
    }
    const auto children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return drawsText(child, text); });
}

class WindowStayExport : public ::testing::Test {
  protected:
    WindowStayExport()
        : harness_(std::make_unique<ViewController>()),
          service_(AppContext::current().deviceSettings().timeZoneId(), AppContext::current().clock().now()) {
        AppContext& context = AppContext::current();
        // The desktop's own opener and clipboard, as the app installs them for a person at the desktop.
        context.install<UrlOpener>(
            std::make_shared<DesktopFileUrlOpener>(std::make_shared<RecordingUrlOpener>(), /*launch=*/true));
        context.install<Clipboard>(std::make_shared<DesktopClipboard>(/*enabled=*/true));
        QGuiApplication::clipboard()->clear();
        OSTServiceSettings::shared().serviceRoot = service_.root();
        OSTServiceSettings::shared().rideEstimateHost = service_.root();
    }

    fs::path downloads() { return AppContext::current().downloadsDirectory(); }

    void clickId(const QString& objectName) {
        QQuickItem* item = harness_.item(objectName);
        ASSERT_NE(item, nullptr) << objectName.toStdString() << " is not drawn";
        harness_.click(centreOf(*item));
    }

    bool waitForScreen(const std::string& name) {
        return harness_.waitFor([&] {
            const UiState& state = harness_.state();
            return screenShown(state) == name && !state.progressHUD && state.alertOnTop() == nullptr;
        });
    }

    // Signed in by keyboard, as a person at the window does; the stay due in today opens on its
    // check-in prompt, which she closes for My Stay.
    void signInToMyStay() {
        AppDelegate& app = AppDelegate::shared();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        app.applicationDidBecomeActive();
        ASSERT_TRUE(waitForScreen("OSTLoginTableViewController"));
        harness_.key(Qt::Key_Tab);
        harness_.type(QString::fromLatin1(test::SampleServiceProcess::memberLogin));
        harness_.key(Qt::Key_Tab);
        harness_.type(QString::fromLatin1(test::SampleServiceProcess::memberPassword));
        harness_.key(Qt::Key_Return);
        ASSERT_TRUE(waitForScreen("OSTCheckInViewController")) << screenShown(harness_.state());
        clickId(QStringLiteral("barButton:closeButton"));
        ASSERT_TRUE(waitForScreen("OSTMyStayViewController")) << screenShown(harness_.state());
    }

    WindowHarness harness_;
    test::SampleServiceProcess service_;
    FileHandOffs handOffs_;
};

TEST_F(WindowStayExport, CalendarAndShareReachTheDesktopsOpenerClipboardAndDownloadsFolder) {
    ASSERT_TRUE(service_.started()) << service_.failure();
    signInToMyStay();

    clickId(QStringLiteral("addToCalendarButton"));
    const fs::path calendarFile = downloads() / "Ostrel-stay-44172810.ics";
    ASSERT_TRUE(fs::is_regular_file(calendarFile));
    EXPECT_EQ(modeOf(calendarFile), 0600u);
    EXPECT_EQ(handOffs_.opened, std::vector<std::string>{"file://" + calendarFile.string()});
    const std::string ics = contentsOf(calendarFile);
    EXPECT_NE(ics.find("SUMMARY:Ostrel Harbourline Grand\r\n"), std::string::npos) << ics;
    EXPECT_EQ(harness_.state().alertOnTop(), nullptr) << "the desktop took the file: nothing to tell";

    clickId(QStringLiteral("reservationDetailsButton"));
    ASSERT_TRUE(waitForScreen("OSTReservationDetailsViewController"));
    clickId(QStringLiteral("shareStayButton"));
    const fs::path jsonLdFile = downloads() / "Ostrel-stay-44172810.jsonld";
    ASSERT_TRUE(fs::is_regular_file(jsonLdFile));
    EXPECT_EQ(modeOf(jsonLdFile), 0600u);
    nlohmann::json jsonLd = nlohmann::json::parse(contentsOf(jsonLdFile), nullptr, false);
    EXPECT_EQ(jsonLd.value("@type", ""), "LodgingReservation");
    EXPECT_EQ(jsonLd.value("reservationNumber", ""), "44172810");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Ostrel Harbourline Grand\n"
              "200 Lanternquay Walk\n"
              "Port Calder, CA 95061\n"
              "Check-in: Thu, Mar 05, 2015, 3:00\u00A0pm\n"
              "Check-out: Sat, Mar 07, 2015, 11:00\u00A0am\n"
              "Confirmation number: 44172810\n");
    EXPECT_EQ(handOffs_.opened.size(), 1u) << "sharing hands nothing to a program";

    const AlertState* alert = harness_.state().alertOnTop();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title, "Stay Shared");
    const std::string message =
        "The stay is copied to the clipboard and saved as " + jsonLdFile.string() + ".";
    EXPECT_EQ(alert->message, message);
    EXPECT_TRUE(drawsText(harness_.window().contentItem(), QString::fromStdString(message)))
        << "the window shows the message";
    clickId(QStringLiteral("alertAction:OK"));
    EXPECT_EQ(harness_.state().alertOnTop(), nullptr);

    // The details' own "Add to Calendar" hands the same file over again.
    clickId(QStringLiteral("addToCalendarButton"));
    EXPECT_EQ(handOffs_.opened, std::vector<std::string>(2, "file://" + calendarFile.string()));
    EXPECT_EQ(harness_.state().alertOnTop(), nullptr);
}

}  // namespace
}  // namespace ost

#include "WindowStayExportTest.moc"
