#include "PictureNetworkAccess.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>

#include "platform/AddressRules.h"
#include "platform/DebugLog.h"

namespace ost {

namespace {

// The address without its query: a picture's address carries nothing secret, but the log keeps to
// what identifies the picture.
std::string shownAddress(const QUrl& url) {
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString().toStdString();
}

}  // namespace

PictureNetworkAccess::PictureNetworkAccess(QString cacheDirectory, std::string serviceRoot)
    : cacheDirectory_(std::move(cacheDirectory)), serviceRoot_(std::move(serviceRoot)) {}

QNetworkAccessManager* PictureNetworkAccess::create(QObject* parent) {
    auto* manager = new PictureNetworkAccessManager(serviceRoot_, parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(cacheDirectory_);
    cache->setMaximumCacheSize(cacheBytes);
    manager->setCache(cache);
    return manager;
}

PictureNetworkAccessManager::PictureNetworkAccessManager(std::string serviceRoot, QObject* parent)
    : QNetworkAccessManager(parent), serviceRoot_(std::move(serviceRoot)) {}

QNetworkReply* PictureNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                          QIODevice* outgoingData) {
    const QUrl url = request.url();
    const bool allowed = operation == GetOperation &&
                         AddressRules::permitted(AddressRules::Use::picture,
                                                 url.toString(QUrl::FullyEncoded).toStdString(), serviceRoot_)
                             .has_value();
    if (!allowed) {
        OST_LOG("Error: the window refused to load {}", shownAddress(url));
        // An address no manager can load: the reply fails at once and nothing leaves the machine.
        return QNetworkAccessManager::createRequest(
            GetOperation, QNetworkRequest(QUrl(QStringLiteral("refused:"))), nullptr);
    }
    QNetworkRequest cached(request);
    cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    cached.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, cached, outgoingData);
    connect(reply, &QNetworkReply::finished, reply, [reply] {
        if (reply->error() != QNetworkReply::NoError) {
            OST_LOG("picture not loaded from {}: {}", shownAddress(reply->url()),
                    reply->errorString().toStdString());
        }
    });
    return reply;
}

}  // namespace ost
