#include "SampleServiceProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ost {

SampleServiceProcess::~SampleServiceProcess() {
    stop();
}

std::optional<QString> SampleServiceProcess::locateBinary() {
    QString configured = qEnvironmentVariable("OSTREL_SAMPLE_SERVICE");
    QDir here(QCoreApplication::applicationDirPath());
    QStringList candidates{configured, here.filePath("ostrel-sample-service"),
                           here.filePath("../sample-service/ostrel-sample-service")};
#ifdef OSTREL_SAMPLE_SERVICE_BINARY
    candidates.append(QStringLiteral(OSTREL_SAMPLE_SERVICE_BINARY));
#endif
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isExecutable()) {
            return QFileInfo(candidate).absoluteFilePath();
        }
    }
    return std::nullopt;
}

std::optional<QString> SampleServiceProcess::start(const QStringList& extraArguments, QString* error) {
    auto binary = locateBinary();
    if (!binary) {
        *error = "cannot find ostrel-sample-service (set OSTREL_SAMPLE_SERVICE)";
        return std::nullopt;
    }
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.setStandardErrorFile(QProcess::nullDevice());
    // The service ends with the app, also when the app is killed.
    process_.start(*binary, QStringList{"--port", "0", "--quiet", "--exit-with-parent"} + extraArguments);
    if (!process_.waitForStarted(5000)) {
        *error = "the sample service did not start: " + process_.errorString();
        return std::nullopt;
    }
    static const QRegularExpression listening(QStringLiteral("Listening on ([0-9.]+):([0-9]+)"));
    QByteArray output;
    while (process_.state() == QProcess::Running && !output.contains('\n')) {
        if (!process_.waitForReadyRead(10000)) {
            break;
        }
        output += process_.readAllStandardOutput();
    }
    auto match = listening.match(QString::fromUtf8(output));
    if (!match.hasMatch()) {
        *error = "the sample service did not say where it listens";
        stop();
        return std::nullopt;
    }
    return QStringLiteral("http://%1:%2").arg(match.captured(1), match.captured(2));
}

void SampleServiceProcess::stop() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
        process_.kill();
        process_.waitForFinished(1000);
    }
}

}  // namespace ost
