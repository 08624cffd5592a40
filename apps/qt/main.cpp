// ostrel-app: the app in a phone-sized Qt Quick window.

#include <QFont>
#include <QGuiApplication>
#include <QQuickWindow>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "OstrelQmlModule.h"
#include "QtApp.h"
#include "StartupTrace.h"

namespace {

bool hasFlag(int argc, char** argv, const char* flag) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], flag) == 0 || std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
            return true;
        }
    }
    return false;
}

bool asksForHelp(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the application object: it loads the platform plugin, which fails without a display.
    if (asksForHelp(argc, argv)) {
        std::printf("%s", ost::AppOptions::usage().c_str());
        return 0;
    }
    ost::StartupTrace::begin();
    // The self-test and the tour draw offscreen, without a display, with Qt Quick's software renderer.
    bool headless = hasFlag(argc, argv, "--self-test") || hasFlag(argc, argv, "--tour");
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen" &&
        qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName("Ostrel My Stay");
    QGuiApplication::setOrganizationDomain("ostrel.example");
    QGuiApplication::setFont(QFont("Liberation Sans"));
    // The pages' style sheets name the app's faces as the screens do ("HelveticaNeue[-Face]"), which
    // the font configuration does not know and would answer with its default face.
    for (const char* face :
         {"HelveticaNeue", "HelveticaNeue-Light", "HelveticaNeue-Medium", "Helvetica Neue"}) {
        QFont::insertSubstitution(QString::fromLatin1(face), QStringLiteral("Liberation Sans"));
    }
    ost::StartupTrace::mark("application object");

    std::vector<std::string> arguments;
    const QStringList qtArguments = QGuiApplication::arguments();
    for (qsizetype i = 1; i < qtArguments.size(); ++i) {
        arguments.push_back(qtArguments[i].toStdString());
    }
    std::string error;
    bool help = false;
    auto options = ost::AppOptions::parse(arguments, &error, &help);
    if (help) {
        std::printf("%s", ost::AppOptions::usage().c_str());
        return 0;
    }
    if (!options) {
        std::fprintf(stderr, "ostrel-app: %s\n%s", error.c_str(), ost::AppOptions::usage().c_str());
        return 2;
    }
    ost::OstrelQmlModule::registerTypes();
    ost::QtApp app(std::move(*options));
    return app.exec();
}
