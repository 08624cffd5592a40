#include "SecretServiceKeychain.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include <qt6keychain/keychain.h>

#include "platform/DebugLog.h"

namespace ost {

SecretServiceKeychain::SecretServiceKeychain(std::chrono::milliseconds timeout)
    : timeout_(timeout), worker_(std::make_unique<QObject>()) {
    thread_.setObjectName("keychain");
    worker_->moveToThread(&thread_);
    thread_.start();
}

SecretServiceKeychain::~SecretServiceKeychain() {
    QMetaObject::invokeMethod(
        worker_.get(), [worker = worker_.release()] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

std::unique_ptr<SecretServiceKeychain> SecretServiceKeychain::connectIfAvailable(
    const std::string& probeService, std::chrono::milliseconds timeout) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (bus == nullptr || *bus == '\0') {
        return nullptr;
    }
    std::unique_ptr<SecretServiceKeychain> keychain(new SecretServiceKeychain(timeout));
    const std::string account = "probe";
    const std::string value = "ostrel-keychain-probe";
    bool works = keychain->setPassword(value, probeService, account) &&
                 keychain->passwordForService(probeService, account) == value &&
                 keychain->deletePassword(probeService, account);
    if (!works) {
        OST_LOG("no usable secret service; keeping the file keychain");
        return nullptr;
    }
    return keychain;
}

SecretServiceKeychain::Outcome SecretServiceKeychain::run(Operation operation, const std::string& service,
                                                          const std::string& account,
                                                          const std::string& password) const {
    auto outcome = std::make_shared<Outcome>();
    auto work = [&, outcome] {
        QString serviceName = QString::fromStdString(service);
        QKeychain::Job* job = nullptr;
        QKeychain::ReadPasswordJob* reader = nullptr;
        switch (operation) {
            case Operation::read:
                job = reader = new QKeychain::ReadPasswordJob(serviceName);
                break;
            case Operation::write: {
                auto* writer = new QKeychain::WritePasswordJob(serviceName);
                writer->setTextData(QString::fromStdString(password));
                job = writer;
                break;
            }
            case Operation::remove:
                job = new QKeychain::DeletePasswordJob(serviceName);
                break;
        }
        // Jobs delete themselves once finished, also when the wait below has given up on them.
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(QString::fromStdString(account));
        QEventLoop loop;
        QObject::connect(job, &QKeychain::Job::finished, &loop,
                         [&loop, outcome, reader](QKeychain::Job* done) {
                             outcome->finished = true;
                             outcome->ok = done->error() == QKeychain::NoError;
                             if (reader != nullptr && outcome->ok) {
                                 outcome->text = reader->textData().toStdString();
                             }
                             loop.quit();
                         });
        QTimer::singleShot(timeout_, &loop, &QEventLoop::quit);
        job->start();
        if (!outcome->finished) {
            loop.exec();
        }
    };
    QMetaObject::invokeMethod(worker_.get(), work, Qt::BlockingQueuedConnection);
    return *outcome;
}

std::optional<std::string> SecretServiceKeychain::passwordForService(const std::string& service,
                                                                     const std::string& account) const {
    Outcome outcome = run(Operation::read, service, account, {});
    if (!outcome.finished || !outcome.ok) {
        return std::nullopt;
    }
    return outcome.text;
}

bool SecretServiceKeychain::setPassword(const std::string& password, const std::string& service,
                                        const std::string& account) {
    Outcome outcome = run(Operation::write, service, account, password);
    return outcome.finished && outcome.ok;
}

bool SecretServiceKeychain::deletePassword(const std::string& service, const std::string& account) {
    Outcome outcome = run(Operation::remove, service, account, {});
    return outcome.finished && outcome.ok;
}

}  // namespace ost
