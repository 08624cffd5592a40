#include "PictureNetworkAccess.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>

#include "platform/DebugLog.h"

namespace ost {

PictureNetworkAccess::PictureNetworkAccess(QString cacheDirectory) : cacheDirectory_(std::move(cacheDirectory)) {}

QNetworkAccessManager* PictureNetworkAccess::create(QObject* parent) {
    auto* manager = new PictureNetworkAccessManager(parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(cacheDirectory_);
    cache->setMaximumCacheSize(cacheBytes);
    manager->setCache(cache);
    return manager;
}

QNetworkReply* PictureNetworkAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                          QIODevice* outgoingData) {
    QNetworkRequest cached(request);
    if (operation == GetOperation) {
        cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        cached.setAttribute(QNetworkRequest::CacheSaveControlAttribute, true);
    }
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, cached, outgoingData);
    connect(reply, &QNetworkReply::finished, reply, [reply] {
        if (reply->error() != QNetworkReply::NoError) {
            // The address without its query: a picture's address carries nothing secret, but the
            // log keeps to what identifies the picture.
            OST_LOG("picture not loaded from {}: {}",
                    reply->url().adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString().toStdString(),
                    reply->errorString().toStdString());
        }
    });
    return reply;
}

}  // namespace ost
