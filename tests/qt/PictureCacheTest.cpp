#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "PictureNetworkAccess.h"

namespace ost {
namespace {

struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    bool fromCache = false;
};

// Makes the asynchronous request look like a plain call by running a local event loop until the
// reply finishes. It needs a QCoreApplication to exist.
Fetched fetch(QNetworkAccessManager& manager, const QString& address) {
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(address))));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return {reply->error(), reply->readAll(),
            reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool()};
}

TEST(PictureCacheTest, APictureSeenOnceLoadsAgainWithTheServiceGone) {
    int argc = 1;
    char name[] = "ostrel_qt_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);

    const std::string png("\x89PNG\r\n\x1a\n-a-room-", 17);
    std::atomic<int> served{0};
    httplib::Server server;
    server.set_keep_alive_max_count(1);
    server.Get("/media/rooms/suite.png", [&](const httplib::Request&, httplib::Response& response) {
        ++served;
        response.set_header("Cache-Control", "public, max-age=86400");
        response.set_content(png, "image/png");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.listen_after_bind(); });
    const QString base = QStringLiteral("http://127.0.0.1:%1/media/rooms/").arg(port);

    QTemporaryDir cacheFolder;
    PictureNetworkAccess access(cacheFolder.path(),
                                QStringLiteral("http://127.0.0.1:%1").arg(port).toStdString());
    std::unique_ptr<QNetworkAccessManager> manager(access.create(nullptr));

    Fetched first = fetch(*manager, base + "suite.png");
    EXPECT_EQ(first.error, QNetworkReply::NoError);
    EXPECT_EQ(first.body.toStdString(), png);
    EXPECT_FALSE(first.fromCache);

    server.stop();
    serving.join();

    // A new manager, as after a restart of the app: the copy is on disk.
    std::unique_ptr<QNetworkAccessManager> later(access.create(nullptr));
    Fetched again = fetch(*later, base + "suite.png");
    EXPECT_EQ(again.error, QNetworkReply::NoError);
    EXPECT_EQ(again.body.toStdString(), png);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(served.load(), 1);

    Fetched neverSeen = fetch(*later, base + "other.png");
    EXPECT_NE(neverSeen.error, QNetworkReply::NoError);
}

}  // namespace
}  // namespace ost
