#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

#include <string>

namespace ost {

// The window's network access: every manager the QML engine asks for (it asks once per loading
// thread) loads only pictures on the configured service's origin or local resources, whatever asks
// (an Image, a picture inside formatted text), so that markup which ever slipped past the sanitizer
// still fetches nothing from anywhere else. What it loads it keeps in one disk cache in the app's
// data folder, so a picture seen once shows again without a network. A picture that is refused or
// cannot be loaded writes one debug line; the image keeps its placeholder.
class PictureNetworkAccess : public QQmlNetworkAccessManagerFactory {
  public:
    // `serviceRoot`: "scheme://host[:port]" of the chain's service.
    PictureNetworkAccess(QString cacheDirectory, std::string serviceRoot);

    QNetworkAccessManager* create(QObject* parent) override;

    static constexpr qint64 cacheBytes = 50 * 1024 * 1024;

  private:
    QString cacheDirectory_;
    std::string serviceRoot_;
};

// A manager that refuses every request but a picture the rules allow, and answers a picture from its
// cache whenever it holds it, asking the network otherwise: a picture's address names one picture (a
// new picture comes with a new address), so a kept copy is never out of date, and it shows without a
// network or with the service away.
class PictureNetworkAccessManager : public QNetworkAccessManager {
    Q_OBJECT

  public:
    PictureNetworkAccessManager(std::string serviceRoot, QObject* parent);

  protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* outgoingData) override;

  private:
    std::string serviceRoot_;
};

}  // namespace ost
