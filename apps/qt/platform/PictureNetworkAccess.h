#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace ost {

// The window's network access for pictures loaded from an address: every manager the QML engine
// asks for (it asks once per loading thread) keeps what it loads in one disk cache in the app's
// data folder, so a picture seen once shows again without a network. A picture that cannot be
// loaded writes one debug line; the image keeps its placeholder.
class PictureNetworkAccess : public QQmlNetworkAccessManagerFactory {
  public:
    explicit PictureNetworkAccess(QString cacheDirectory);

    QNetworkAccessManager* create(QObject* parent) override;

    static constexpr qint64 cacheBytes = 50 * 1024 * 1024;

  private:
    QString cacheDirectory_;
};

// A manager that answers a picture from its cache whenever it holds it, and asks the network
// otherwise: a picture's address names one picture (a new picture comes with a new address), so a
// kept copy is never out of date, and it shows without a network or with the service away.
class PictureNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT

  public:
    using QNetworkAccessManager::QNetworkAccessManager;

  protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;
};

}  // namespace ost
