#pragma once

#include <QObject>
#include <QThread>

#include <chrono>
#include <memory>
#include <string>

#include "platform/Keychain.h"

namespace ost {

// The keychain kept by the desktop's secret service (through qtkeychain). The keychain interface is
// synchronous, so each call runs its job on a worker thread and waits for it there, keeping the GUI
// thread's event loop out of it; a call that gets no answer in time counts as a failure.
class SecretServiceKeychain final : public Keychain {
  public:
    ~SecretServiceKeychain() override;

    // A keychain that answered a write, read and delete probe within the timeout; none otherwise
    // (no session bus, no secret service, or a locked one that would prompt), so the caller keeps
    // the file store.
    static std::unique_ptr<SecretServiceKeychain> connectIfAvailable(const std::string& probeService,
                                                                     std::chrono::milliseconds timeout);

    std::optional<std::string> passwordForService(const std::string& service,
                                                  const std::string& account) const override;
    bool setPassword(const std::string& password, const std::string& service,
                     const std::string& account) override;
    bool deletePassword(const std::string& service, const std::string& account) override;

  private:
    explicit SecretServiceKeychain(std::chrono::milliseconds timeout);

    struct Outcome {
        bool finished = false;
        bool ok = false;
        std::string text;
    };
    enum class Operation { read, write, remove };
    Outcome run(Operation operation, const std::string& service, const std::string& account,
                const std::string& password) const;

    std::chrono::milliseconds timeout_;
    mutable QThread thread_;
    std::unique_ptr<QObject> worker_;
};

}  // namespace ost
