#include "QtApp.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>

#include <sys/stat.h>

#include <cstdio>

#include "CatalogueAudit.h"
#include "DesktopLocalNotifications.h"
#include "DesktopPlatform.h"
#include "PortalSystemAppearance.h"
#ifdef OSTREL_DEVELOPER_TOOLS
#include "DeveloperTools.h"
#endif
#include "DeviceRadios.h"
#include "DownloadsFolder.h"
#include "FontWarmUp.h"
#include "MainQueuePump.h"
#include "NetworkReachability.h"
#include "PictureNetworkAccess.h"
#include "QmlSingletons.h"
#include "ResourceImageProvider.h"
#include "RunningClock.h"
#include "SelfTest.h"
#include "StartupTrace.h"
#include "TourJourney.h"
#include "TourRunner.h"
#include "UiBridge.h"
#include "app/AppDelegate.h"
#include "model/OSTTranslator.h"
#include "platform/AppContext.h"
#include "platform/DataFolder.h"
#include "platform/SettableSystemAppearance.h"
#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTHTTPSessionManager.h"
#include "service/OSTServiceSettings.h"
#include "ui/Window.h"

namespace ost {

namespace {

constexpr const char* kRideDemoToken = "sample_ride_server_token_0123456789abcde";

// The delegates nearly every screen is made of, in the order a screen asks for them.
constexpr const char* kCommonDelegates[] = {
    "TableElement", "TableItemView", "CustomHeader",     "PanelElement",  "CustomCell",   "LabelElement",
    "StackElement", "ElementFrame",  "TextFieldElement", "ButtonElement", "ImageElement",
};

// "yyyy-MM-dd[THH:mm[:ss]]" as wall-clock time in the zone (or with "Z" / "+hh:mm").
std::optional<Date> parseNow(const QString& text, const QString& zoneId) {
    static const QRegularExpression offset(QStringLiteral("(Z|[+-]\\d\\d:?\\d\\d)$"));
    QString value = text.trimmed();
    bool hasOffset = value.contains('T') && offset.match(value).hasMatch();
    QDateTime moment;
    if (hasOffset) {
        moment = QDateTime::fromString(value, Qt::ISODate);
    } else {
        QDateTime local = QDateTime::fromString(value, Qt::ISODate);
        if (!local.isValid()) {
            local = QDateTime(QDate::fromString(value, Qt::ISODate), QTime(0, 0));
        }
        if (local.isValid()) {
            QTimeZone zone = zoneId.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(zoneId.toUtf8());
            moment = QDateTime(local.date(), local.time(), zone);
        }
    }
    if (!moment.isValid()) {
        return std::nullopt;
    }
    return Date::fromSeconds(static_cast<double>(moment.toMSecsSinceEpoch()) / 1000.0);
}

}  // namespace

QtApp::QtApp(AppOptions options) : options_(std::move(options)) {}

QtApp::~QtApp() {
    if (fontScan_.joinable()) {  // a start that stopped before the window
        fontScan_.join();
    }
    // The window and its bindings go before the objects they read, the app before its context.
    window_.reset();
    engine_.reset();
    if (catalogueAudit_) {
        OSTHTTPRequestLogger::shared().setAnswerObserver({});
        catalogueAudit_.reset();
    }
    QmlSingletons::install(nullptr, nullptr);
    radios_.reset();
#ifdef OSTREL_DEVELOPER_TOOLS
    developer_.reset();
#endif
    bridge_.reset();
    pump_.reset();
    context_.reset();
    platform_.reset();
    service_.stop();
}

bool QtApp::startTourService() {
    QString error;
    QStringList arguments{"--ride-server-token", kRideDemoToken};
    // The service's dates follow the app's pinned clock when it is given as local wall-clock time.
    static const QRegularExpression localTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}(T\\d{2}:\\d{2}(:\\d{2})?)?$"));
    if (localTime.match(QString::fromStdString(options_.now)).hasMatch()) {
        arguments << "--now" << QString::fromStdString(options_.now);
    }
    auto root = service_.start(arguments, &error);
    if (!root) {
        std::fprintf(stderr, "ostrel-app: %s\n", qPrintable(error));
        return false;
    }
    options_.service.serviceRoot = root->toStdString();
    options_.service.rideEstimateHost = root->toStdString();
    options_.service.rideServerToken = kRideDemoToken;
    std::printf("tour: sample service on %s\n", qPrintable(*root));
    return true;
}

bool QtApp::buildContext() {
    AppContextOptions contextOptions;
    contextOptions.verboseLog = options_.verbose;
    if (!options_.dataDirectory.empty()) {
        contextOptions.dataDirectory = options_.dataDirectory;
    } else if (options_.mode != AppOptions::Mode::interactive) {
        temporaryData_ = std::make_unique<QTemporaryDir>();
        contextOptions.dataDirectory = temporaryData_->path().toStdString();
    }
    // A tour or self-test saves what the guest would take out of the app in its own data folder,
    // never among the files of the person at the machine.
    if (options_.mode == AppOptions::Mode::interactive) {
        contextOptions.downloadsDirectory = DownloadsFolder::locate();
    } else if (!contextOptions.dataDirectory.empty()) {
        contextOptions.downloadsDirectory = contextOptions.dataDirectory / "Downloads";
    }
    if (!options_.now.empty()) {
        auto start =
            parseNow(QString::fromStdString(options_.now), QString::fromStdString(options_.timeZone));
        if (!start) {
            std::fprintf(stderr, "ostrel-app: --now wants yyyy-MM-dd[THH:mm[:ss]][Z|+hh:mm], not \"%s\"\n",
                         options_.now.c_str());
            return false;
        }
        contextOptions.clock = std::make_unique<RunningClock>(*start);
    }
    // Whatever the app writes (session, preferences, database, picture cache) is the guest's alone.
    ::umask(S_IRWXG | S_IRWXO);
    // The app reads the resources it carries; OSTREL_RESOURCES_DIR still points it at a folder.
    if (qEnvironmentVariableIsEmpty("OSTREL_RESOURCES_DIR")) {
        QString error;
        resources_ = EmbeddedResources::unpack(&error, EmbeddedResources::kBuildDigest);
        if (!resources_) {
            std::fprintf(stderr, "ostrel-app: %s\n", qPrintable(error));
            return false;
        }
        contextOptions.resourcesDirectory = resources_->folder();
    }
    context_ = std::make_unique<AppContext>(std::move(contextOptions));
    if (auto refusal = DataFolder::prepare(context_->dataDirectory())) {
        std::fprintf(stderr, "ostrel-app: %s\n", refusal->c_str());
        return false;
    }
    if (!options_.timeZone.empty()) {
        context_->deviceSettings().setTimeZoneId(options_.timeZone);
    }
    if (!options_.locale.empty()) {
        context_->deviceSettings().setLocaleId(options_.locale);
    }
    OSTServiceSettings::shared() = options_.service;
    bool interactive = options_.mode == AppOptions::Mode::interactive;
    // The desktop's secret service keeps the session only for the per-user data folder: a run with
    // its own folder keeps everything of its own in that folder.
    platform_ = std::make_unique<DesktopPlatform>(*context_, interactive,
                                                  interactive && options_.dataDirectory.empty());
    installSystemAppearance(interactive);
    return true;
}

// The desktop's look is followed live in an interactive run; the tour, the self-test and a run told
// its look on the command line keep to what they were told, so their pictures do not depend on the
// desktop they run on.
void QtApp::installSystemAppearance(bool interactive) {
    if (interactive && !options_.appearance && !options_.textScale) {
        context_->install<SystemAppearance>(std::make_shared<PortalSystemAppearance>());
        return;
    }
    context_->install<SystemAppearance>(std::make_shared<SettableSystemAppearance>(
        options_.appearance.value_or(SystemColorScheme::noPreference), options_.textScale.value_or(1)));
}

void QtApp::createInterface() {
    pump_ = std::make_unique<MainQueuePump>(context_->mainQueue());
    bridge_ = std::make_unique<UiBridge>(*pump_);
#ifdef OSTREL_DEVELOPER_TOOLS
    developer_ = std::make_unique<DeveloperTools>(platform_->reachability(), platform_->location(),
                                                  platform_->notifications(), context_->clock(), *pump_);
    context_->log().setObserver(
        [tools = developer_.get()](const std::string& line) { tools->noteLogLine(line); });
#endif
    connect(&platform_->notifications(), &DesktopLocalNotifications::scheduleChanged, pump_.get(),
            [this] { pump_->drainNow(); });
    radios_ = std::make_unique<DeviceRadios>(platform_->location());

    images_ = new ResourceImageProvider(QString::fromStdString(context_->resourcesDirectory().string()));
    engine_->addImageProvider(QStringLiteral("ostrel"), images_);
    pictures_ = std::make_unique<PictureNetworkAccess>(
        QString::fromStdString((context_->dataDirectory() / "picture-cache").string()),
        OSTServiceSettings::shared().serviceRoot);
    engine_->setNetworkAccessManagerFactory(pictures_.get());
#ifdef OSTREL_DEVELOPER_TOOLS
    QmlSingletons::install(bridge_.get(), developer_.get());
#else
    QmlSingletons::install(bridge_.get(), nullptr);
#endif
    if (options_.mode == AppOptions::Mode::tour) {
        bridge_->setAnimationsEnabled(false);
        if (options_.locale == OSTTranslator::pseudoLocaleId) {
            // Told what the service says from the first answer on, to tell its data from escaped texts.
            catalogueAudit_ = std::make_unique<CatalogueAudit>();
            catalogueAudit_->notePageTitles(QString::fromStdString(context_->resourcesDirectory().string()));
            OSTHTTPRequestLogger::shared().setAnswerObserver(
                [audit = catalogueAudit_.get()](const std::string& body) { audit->noteAnswer(body); });
        }
    }
}

void QtApp::launchApp() {
    // What the app asks of the service while it launches is sent once its first screen is drawn
    // (or after a second, should the window not draw): the network library and the window's files
    // would otherwise load at the same time.
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(true);
    QTimer::singleShot(1000, this, [] { OSTHTTPSessionManager::sharedManager().setTransfersHeld(false); });
    AppDelegate& app = AppDelegate::shared();
    app.applicationDidFinishLaunching();
    app.applicationDidBecomeActive();
    pump_->drainNow();
    connect(qGuiApp, &QGuiApplication::aboutToQuit, this, [this] {
        if (!inBackground_) {
            AppDelegate::shared().applicationWillResignActive();
        }
        AppDelegate::shared().applicationWillTerminate();
        pump_->drainNow();
    });
}

void QtApp::startLoadingWindow() {
    // The QML type loader reads and prepares the window's files on its own thread while the app
    // context is built and the app launches on this one.
    windowComponent_ = new QQmlComponent(engine_.get(), QUrl(QStringLiteral("qrc:/Ostrel/Main.qml")),
                                         QQmlComponent::Asynchronous, engine_.get());
}

void QtApp::preloadCommonDelegates() {
    // Asked for once the window's own files are ready, so as not to hold them up: the loader's
    // thread prepares these while this one makes the window.
    for (const char* name : kCommonDelegates) {
        new QQmlComponent(engine_.get(), QUrl(QStringLiteral("qrc:/Ostrel/%1.qml").arg(QLatin1String(name))),
                          QQmlComponent::Asynchronous, engine_.get());
    }
}

void QtApp::preloadDelegates() {
    // The delegates the first screen did not need, prepared on the loader's thread while the guest
    // looks at it, so that the next screens find them ready. Before the first frame they would only
    // hold up the window's own files.
    QDirIterator files(QStringLiteral(":/Ostrel"), {"*.qml"}, QDir::Files);
    while (files.hasNext()) {
        QString path = files.next();
        if (!path.endsWith("/Main.qml") && !path.endsWith("/Theme.qml") && !path.endsWith("/Kinds.qml")) {
            new QQmlComponent(engine_.get(), QUrl("qrc" + path), QQmlComponent::Asynchronous, engine_.get());
        }
    }
}

bool QtApp::showWindow() {
    if (fontScan_.joinable()) {
        fontScan_.join();
    }
    if (windowComponent_->isLoading()) {
        // The first screen's faces are read on first use, which the window's texts would wait
        // for; until the window's files are ready this thread has nothing else to do.
        FontWarmUp::prepare(bridge_->layers()->top());
        StartupTrace::mark("fonts");
        QEventLoop ready;
        connect(windowComponent_, &QQmlComponent::statusChanged, &ready, &QEventLoop::quit);
        ready.exec(QEventLoop::ExcludeUserInputEvents);
    }
    StartupTrace::mark("window files ready");
    preloadCommonDelegates();
    if (!windowComponent_->isReady()) {
        std::fprintf(stderr, "ostrel-app: the window did not load: %s\n",
                     qPrintable(windowComponent_->errorString()));
        return false;
    }
    window_.reset(windowComponent_->create());
    auto* window = qobject_cast<QQuickWindow*>(window_.get());
    if (window == nullptr) {
        std::fprintf(stderr, "ostrel-app: the window did not load\n");
        return false;
    }
    if (options_.size) {
        window->resize(static_cast<int>(options_.size->width), static_cast<int>(options_.size->height));
    }
    watchFirstFrame(*window);
    followWindow(*window);
    if (options_.mode == AppOptions::Mode::tour) {
        startTour(*window);
    }
    return true;
}

void QtApp::followWindow(QQuickWindow& window) {
    // The core lays the screens out for the window's size, and again whenever it changes.
    auto sizeChanged = [this, &window] {
        ViewportSize size{static_cast<double>(window.width()), static_cast<double>(window.height())};
        if (size.width <= 0 || size.height <= 0 || size == Window::shared().viewportSize()) {
            return;
        }
        Window::shared().setViewportSize(size);
        bridge_->refresh();
    };
    sizeChanged();
    connect(&window, &QWindow::widthChanged, this, sizeChanged);
    connect(&window, &QWindow::heightChanged, this, sizeChanged);
    // A desktop window that loses the focus is still in front of the guest; minimising it is what
    // sends a phone app to the background.
    connect(&window, &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        bool hidden = visibility == QWindow::Minimized || visibility == QWindow::Hidden;
        if (hidden == inBackground_) {
            return;
        }
        inBackground_ = hidden;
        if (hidden) {
            AppDelegate::shared().applicationWillResignActive();
        } else {
            AppDelegate::shared().applicationDidBecomeActive();
        }
        pump_->drainNow();
    });
}

void QtApp::startTour(QQuickWindow& window) {
    auto* tour = new TourRunner(
        *bridge_, *pump_, window, QString::fromStdString(options_.tourDirectory),
        options_.tourSteps == AppOptions::TourSteps::brief ? TourJourney::briefSteps() : TourJourney::steps(),
        [images = images_] { return images->missingNames(); }, this);
    tour->setCatalogueAudit(catalogueAudit_.get());
    connect(tour, &TourRunner::finished, qGuiApp, [](int code) { QGuiApplication::exit(code); });
    QTimer::singleShot(0, tour, &TourRunner::start);
}

void QtApp::watchFirstFrame(QQuickWindow& window) {
    connect(&window, &QQuickWindow::frameSwapped, this, [this] {
        if (firstFrameSeen_) {
            return;
        }
        firstFrameSeen_ = true;
        StartupTrace::mark("first frame shown");
        StartupTrace::countItems(window_.get());
        if (options_.exitAfterFirstFrame) {
            std::printf("first-frame\n");
            std::fflush(stdout);
            QTimer::singleShot(0, qGuiApp, [] { QGuiApplication::exit(0); });
            return;
        }
        QTimer::singleShot(0, this, &QtApp::afterFirstFrame);
    });
}

void QtApp::afterFirstFrame() {
    OSTHTTPSessionManager::sharedManager().setTransfersHeld(false);
    preloadDelegates();
    // What may take a moment (a bus round trip, a radio) comes after the guest sees the app; the
    // tour and the self-test keep to the simulators.
    if (options_.mode == AppOptions::Mode::interactive) {
        platform_->reachability().followSystem();
        radios_->start();
    }
}

int QtApp::exec() {
    if (options_.mode == AppOptions::Mode::tour && !options_.serviceRootGiven && !startTourService()) {
        return 1;
    }
    // The engine comes first, so that its loader thread prepares the window while the rest is built.
    engine_ = std::make_unique<QQmlApplicationEngine>();
    // The window's module (its files and its singletons) lies at qrc:/Ostrel.
    engine_->addImportPath(QStringLiteral("qrc:/"));
    bool selfTest = options_.mode == AppOptions::Mode::selfTest;
    if (!selfTest) {
        startLoadingWindow();
        // The font configuration is read once for the whole process, under the font database's
        // own lock, so another thread can read it while this one builds the app.
        fontScan_ = std::thread([] { QFontDatabase::families(); });
    }
    StartupTrace::mark("QML engine");
    if (!buildContext()) {
        return 2;
    }
    StartupTrace::mark("app context and platform services");
    createInterface();
    StartupTrace::mark("bridge");

    if (selfTest) {
        return SelfTest(*engine_, *bridge_, *pump_, *images_).run();
    }

    launchApp();
    StartupTrace::mark("app launched");
    if (!showWindow()) {
        return 1;
    }
    StartupTrace::mark("window made");
    return QGuiApplication::exec();
}

}  // namespace ost
