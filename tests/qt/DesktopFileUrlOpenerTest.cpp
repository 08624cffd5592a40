#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DesktopFileUrlOpener.h"
#include "platform/AppContext.h"
#include "platform/RecordingUrlOpener.h"

namespace ost {

// Stands in for the desktop's program for files: what QDesktopServices would have handed on.
class FileHandler : public QObject {
    Q_OBJECT

  public:
    FileHandler() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileHandler() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    std::vector<QString> opened;

  public slots:
    void open(const QUrl& url) { opened.push_back(url.toLocalFile()); }
};

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
}

std::string fileUrl(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string()))
        .toString(QUrl::FullyEncoded)
        .toStdString();
}

// Only the app's own exports in the downloads folder go to the desktop's program for files, and only
// when a person is at the desktop; other addresses go on to the opener for addresses.
TEST(DesktopFileUrlOpener, HandsOnlyTheAppsOwnExportsToTheDesktop) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const fs::path root = scratch.path().toStdString();
    const fs::path downloads = root / "Downloads";
    AppContextOptions options;
    options.dataDirectory = root / "data";
    options.downloadsDirectory = downloads;
    AppContext context(std::move(options));

    write(downloads / "Ostrel-stay-44172810.ics");
    write(downloads / "Ostrel-stay-44172810.jsonld");
    write(downloads / "notes.txt");
    write(downloads / "inner" / "Ostrel-stay.ics");
    write(root / "elsewhere.ics");
    fs::create_symlink(root / "elsewhere.ics", downloads / "linked.ics");
    fs::create_directory(downloads / "folder.ics");

    struct Case {
        const char* name;
        std::string url;
        bool launch;
        bool handedOn;
    };
    const std::vector<Case> cases{
        {"a saved calendar entry", fileUrl(downloads / "Ostrel-stay-44172810.ics"), true, true},
        {"a saved JSON-LD file", fileUrl(downloads / "Ostrel-stay-44172810.jsonld"), true, true},
        {"with nobody at the desktop", fileUrl(downloads / "Ostrel-stay-44172810.ics"), false, false},
        {"another type", fileUrl(downloads / "notes.txt"), true, false},
        {"in a folder under the downloads", fileUrl(downloads / "inner" / "Ostrel-stay.ics"), true, false},
        {"outside the downloads", fileUrl(root / "elsewhere.ics"), true, false},
        {"a link in the downloads", fileUrl(downloads / "linked.ics"), true, false},
        {"a folder named like an entry", fileUrl(downloads / "folder.ics"), true, false},
        {"a file that is not there", fileUrl(downloads / "Ostrel-stay-1.ics"), true, false},
        {"out of the downloads and back", "file://" + (downloads / ".." / "elsewhere.ics").string(), true,
         false},
        {"a host in the address", "file://example.org" + (downloads / "Ostrel-stay-44172810.ics").string(),
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileHandler handler;
        auto addresses = std::make_shared<RecordingUrlOpener>();
        DesktopFileUrlOpener opener(addresses, c.launch);
        EXPECT_EQ(opener.canOpenURL(c.url), c.handedOn);
        EXPECT_EQ(opener.openURL(c.url), c.handedOn);
        EXPECT_EQ(handler.opened.size(), c.handedOn ? 1U : 0U);
        EXPECT_TRUE(addresses->openedURLs().empty()) << "a file address never goes to the address opener";
    }

    FileHandler handler;
    auto addresses = std::make_shared<RecordingUrlOpener>();
    DesktopFileUrlOpener opener(addresses, true);
    EXPECT_TRUE(opener.openURL("https://example.org/stay"));
    EXPECT_EQ(addresses->openedURLs(), std::vector<std::string>{"https://example.org/stay"});
    EXPECT_TRUE(handler.opened.empty());
}

}  // namespace
}  // namespace ost

#include "DesktopFileUrlOpenerTest.moc"
