#pragma once

#include <QProcess>
#include <QString>

#include <optional>

namespace ost {

// The sample service as a child process on a free loopback port, for the tour: started with
// "--port 0", its address read from its first line, stopped with the process.
class SampleServiceProcess {
  public:
    ~SampleServiceProcess();

    // The binary: $OSTREL_SAMPLE_SERVICE, else next to this program (or in ../sample-service/),
    // else the one this build made.
    static std::optional<QString> locateBinary();

    // Starts it and waits for its address ("http://127.0.0.1:PORT"); none on failure, with the
    // reason in `error`.
    std::optional<QString> start(const QStringList& extraArguments, QString* error);
    void stop();

  private:
    QProcess process_;
};

}  // namespace ost
