#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "EmbeddedResources.h"

namespace ost {
namespace {

namespace fs = std::filesystem;

// The leading colon makes this a path in Qt's resource system, not on disk.
const QString kRoot = QStringLiteral(":/embedded-test");

// A file that cannot be opened gives a marker text, so a failed comparison tells it apart from an
// empty file.
QByteArray contentsOf(const fs::path& file) {
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// One of the two files lies in a subfolder, so this also shows that the folder tree was kept.
void expectWholeCopy(const EmbeddedResources& resources) {
    EXPECT_EQ(resources.fileCount(), 2);
    EXPECT_EQ(contentsOf(resources.folder() / "greeting.txt"), "Welcome to the harbour.\n");
    EXPECT_EQ(contentsOf(resources.folder() / "pages" / "page.html"), "<p>Page</p>\n");
}

// The added slash keeps a sibling such as cache2 from counting as inside cache. The paths are
// compared as text, without following links.
bool isInside(const fs::path& path, const QString& folder) {
    return QString::fromStdString(path.string()).startsWith(folder + "/");
}

class EmbeddedResourcesTest : public ::testing::Test {
  protected:
    // Must stay declared before cache_, whose initial value is built from it.
    QTemporaryDir scratch_;
    QString cache_ = scratch_.filePath("cache");

    // Reads cache_ at each call, so a test can point it elsewhere first. A null result is recorded
    // as a failure but still returned, because gtest's ASSERT macros need a function that returns
    // void; callers assert for themselves.
    std::unique_ptr<EmbeddedResources> unpack(const QString& digest = QStringLiteral("0a1b2c3d")) {
        QString error;
        auto resources = EmbeddedResources::unpack(&error, digest, kRoot, cache_);
        EXPECT_NE(resources, nullptr) << error.toStdString();
        return resources;
    }
};

TEST_F(EmbeddedResourcesTest, TheFirstStartUnpacksIntoTheCacheAndLaterStartsReadThatCopy) {
    auto first = unpack();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->shared());
    EXPECT_TRUE(isInside(first->folder(), cache_));
    EXPECT_EQ(first->folder().filename().string().rfind("resources-", 0), 0u);
    expectWholeCopy(*first);
    struct stat before {};
    // The inode number is kept to compare with the second start: a file deleted and written anew
    // could have the same path and contents.
    ASSERT_EQ(::stat((first->folder() / "greeting.txt").c_str(), &before), 0);

    auto second = unpack();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->shared());
    EXPECT_EQ(second->folder(), first->folder());
    struct stat after {};
    ASSERT_EQ(::stat((second->folder() / "greeting.txt").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the copy was written again";
    // Nothing but the one copy: no scratch folder left behind.
    EXPECT_EQ(QDir(cache_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);

    // Another build's resources get a copy of their own.
    auto other = unpack(QStringLiteral("4e5f6a7b"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->shared());
    EXPECT_NE(other->folder(), first->folder());
    EXPECT_EQ(other->folder().filename().string(), "resources-4e5f6a7b");
    expectWholeCopy(*other);
}

TEST_F(EmbeddedResourcesTest, ACopyThatIsNotWholeOrNotClosedIsPassedOverForAPrivateOne) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& copy)> damage;
    };
    const Case cases[] = {
        {"a file gone", [](const fs::path& copy) { fs::remove(copy / "pages" / "page.html"); }},
        {"a file cut short",
         [](const fs::path& copy) {
             fs::permissions(copy / "greeting.txt", fs::perms::owner_write, fs::perm_options::add);
             fs::resize_file(copy / "greeting.txt", 3);
         }},
        {"a file changed to other bytes of the same size",
         [](const fs::path& copy) {
             fs::permissions(copy / "greeting.txt", fs::perms::owner_write, fs::perm_options::add);
             QFile file(QString::fromStdString((copy / "greeting.txt").string()));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Welcome to the harbour!\n");  // as long as the embedded text
         }},
        {"one byte of a file changed",
         [](const fs::path& copy) {
             fs::permissions(copy / "pages" / "page.html", fs::perms::owner_write, fs::perm_options::add);
             QFile file(QString::fromStdString((copy / "pages" / "page.html").string()));
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.seek(1));
             file.write("P");
         }},
        {"others can write to it",
         [](const fs::path& copy) { fs::permissions(copy, fs::perms::all, fs::perm_options::add); }},
        {"a link in its place",
         [](const fs::path& copy) {
             fs::path elsewhere = copy.parent_path().parent_path() / "elsewhere";
             fs::rename(copy, elsewhere);
             fs::create_directory_symlink(elsewhere, copy);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir scratch;
        cache_ = scratch.filePath("cache");
        fs::path sharedFolder = unpack()->folder();
        c.damage(sharedFolder);

        auto second = unpack();
        ASSERT_NE(second, nullptr);
        EXPECT_FALSE(second->shared());
        EXPECT_FALSE(isInside(second->folder(), cache_));
        expectWholeCopy(*second);
        fs::path privateFolder = second->folder();
        second.reset();
        EXPECT_FALSE(fs::exists(privateFolder)) << "the private copy outlived the app";
    }
}

TEST_F(EmbeddedResourcesTest, WithoutAUsableCacheTheAppStillGetsAPrivateCopy) {
    // A plain file stands where a parent folder would be needed, so file/cache cannot be created
    // whatever rights the user has.
    QFile blocker(scratch_.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& cache : {scratch_.filePath("file/cache"), QString()}) {
        SCOPED_TRACE(cache.toStdString());
        cache_ = cache;
        auto resources = unpack();
        ASSERT_NE(resources, nullptr);
        EXPECT_FALSE(resources->shared());
        expectWholeCopy(*resources);
    }
}

TEST_F(EmbeddedResourcesTest, CopiesOfEarlierBuildsGoAfterAWeek) {
    fs::path cache = cache_.toStdString();
    fs::create_directories(cache / "resources-0ld" / "images");
    fs::create_directories(cache / "unpacking-Ab12Cd");
    fs::create_directories(cache / "resources-recent");
    auto eightDaysAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 8);
    // The times are set after the subfolder is made, since adding an entry to a folder renews its
    // modification time. Eight days is one past the limit; resources-recent keeps the present time
    // and must survive.
    fs::last_write_time(cache / "resources-0ld", eightDaysAgo);
    fs::last_write_time(cache / "unpacking-Ab12Cd", eightDaysAgo);
    fs::permissions(cache, fs::perms::group_all | fs::perms::others_all, fs::perm_options::remove);

    auto resources = unpack();
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->shared());
    EXPECT_FALSE(fs::exists(cache / "resources-0ld"));
    EXPECT_FALSE(fs::exists(cache / "unpacking-Ab12Cd"));
    EXPECT_TRUE(fs::exists(cache / "resources-recent"));
}

}  // namespace
}  // namespace ost
