#include "SelfTest.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QImageReader>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>

#include "KitGalleryViewController.h"
#include "MainQueuePump.h"
#include "ResourceImageProvider.h"
#include "UiBridge.h"
#include "ui/AlertController.h"
#include "ui/NavigationController.h"
#include "ui/OSTProgressHUD.h"
#include "ui/SlidingViewController.h"
#include "ui/Window.h"

namespace ost {

namespace {

// The one collector installed now; Qt's message handler is a plain function.
std::mutex collectorMutex;
SelfTest::QmlProblems* installedCollector = nullptr;

constexpr const char* kQmlRoot = ":/Ostrel";

// A plain screen for the menu side of the container.
class GalleryMenu : public ViewController {
  public:
    GalleryMenu() { setBackgroundColor(ost_menuBackgroundColor()); }
    UiElement body() override {
        Label item{"Reservations", {}, ost_whiteColor()};
        return vstack({UiElement(item), separatorView()});
    }
};

}  // namespace

SelfTest::QmlProblems::QmlProblems() {
    std::lock_guard lock(collectorMutex);
    installedCollector = this;
    previous_ = qInstallMessageHandler(&QmlProblems::handle);
}

SelfTest::QmlProblems::~QmlProblems() {
    std::lock_guard lock(collectorMutex);
    qInstallMessageHandler(previous_);
    installedCollector = nullptr;
}

QStringList SelfTest::QmlProblems::take() {
    std::lock_guard lock(collectorMutex);
    return std::exchange(found_, {});
}

// QML reports its problems as warnings and errors; each one that names a QML file counts.
void SelfTest::QmlProblems::handle(QtMsgType type, const QMessageLogContext& context,
                                   const QString& message) {
    bool fromQml = message.contains(".qml") ||
                   (context.category != nullptr && QString(context.category).startsWith("qml")) ||
                   (context.file != nullptr && QString(context.file).endsWith(".qml"));
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard lock(collectorMutex);
        if (installedCollector == nullptr) {
            return;
        }
        if (type != QtDebugMsg && type != QtInfoMsg && fromQml) {
            installedCollector->found_.append(message);
        }
        previous = installedCollector->previous_;
    }
    if (previous != nullptr) {
        previous(type, context, message);
    }
}

SelfTest::SelfTest(QQmlApplicationEngine& engine, UiBridge& bridge, MainQueuePump& pump,
                   const ResourceImageProvider& images)
    : engine_(engine), bridge_(bridge), pump_(pump), images_(images) {}

QStringList SelfTest::imageNames() {
    return {
        "CloseButton",      "LargeArrow-Left",    "LargeArrow-Down",
        "SmallArrow-Right", "SearchIcon",         "Hamburger",
        "HotelBackground",  "SelectionIndicator", "SelectionIndicator-Highlighted",
        "GeneralIcon",      "NotificationsIcon",  "VYSummaryIcon",
        "Ticket",           "Ticket-NoDots",      "UberLogo-Large",
        "RequestItem",      "OrderMeal",          "Transportation",
        "ValetService",     "HotelInformation",   "ContactHotel",
        "RoomCharges",      "LuggageAssistance",
    };
}

bool SelfTest::compileEveryFile() {
    bool ok = true;
    int count = 0;
    QDirIterator files(kQmlRoot, {"*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QString path = files.next();
        if (path.endsWith("/Theme.qml") || path.endsWith("/Kinds.qml")) {
            continue;  // singletons: they cannot be made on their own, and the other files use them
        }
        QQmlComponent component(&engine_, QUrl("qrc" + path), QQmlComponent::PreferSynchronous);
        ++count;
        if (component.isError()) {
            ok = false;
            for (const auto& error : component.errors()) {
                std::fprintf(stderr, "self-test: %s\n", qPrintable(error.toString()));
            }
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "self-test: no QML files under %s\n", kQmlRoot);
        return false;
    }
    std::printf("self-test: compiled %d QML files\n", count);
    return ok;
}

bool SelfTest::showEveryKind() {
    auto container = std::make_unique<SlidingViewController>(
        std::make_unique<NavigationController>(std::make_unique<KitGalleryViewController>()));
    container->setUnderRightViewController(std::make_unique<GalleryMenu>());
    SlidingViewController* sliding = container.get();
    Window& window = Window::shared();
    window.setRootViewController(std::move(container));
    window.makeKeyAndVisible();
    if (auto* navigation = dynamic_cast<NavigationController*>(sliding->topViewController())) {
        navigation->topViewController()->ost_configureNavBarAppearance();
        navigation->topViewController()->ost_displayCloseButtonWithImageNamed("CloseButton");
    }
    pump_.drainNow();
    bridge_.setAnimationsEnabled(false);

    engine_.load(QUrl(QStringLiteral("qrc:/Ostrel/Main.qml")));
    if (engine_.rootObjects().isEmpty()) {
        std::fprintf(stderr, "self-test: Main.qml did not load\n");
        return false;
    }
    auto* quickWindow = qobject_cast<QQuickWindow*>(engine_.rootObjects().first());
    if (quickWindow == nullptr) {
        std::fprintf(stderr, "self-test: Main.qml is not a window\n");
        return false;
    }
    // OSTREL_SELF_TEST_PICTURES=DIR keeps each frame for review.
    QString keep = qEnvironmentVariable("OSTREL_SELF_TEST_PICTURES");
    int frames = 0;
    auto frame = [&](const char* what) {
        pump_.drainNow();
        QCoreApplication::processEvents();
        QImage picture = quickWindow->grabWindow();
        if (picture.isNull()) {
            std::fprintf(stderr, "self-test: nothing drawn for %s\n", what);
            return false;
        }
        if (!keep.isEmpty()) {
            picture.save(QStringLiteral("%1/self-test-%2.png").arg(keep).arg(++frames));
        }
        noteDrawnFiles(quickWindow->contentItem());
        return true;
    };
    bool ok = frame("the screen with every element kind");
    if (auto* navigation = dynamic_cast<NavigationController*>(sliding->topViewController())) {
        for (int page = 1; page < KitGalleryViewController::kPageCount; ++page) {
            navigation->pushViewController(std::make_unique<KitGalleryViewController>(page), false);
            navigation->topViewController()->ost_configureNavBarAppearance();
            ok = frame("a page of the gallery") && ok;
        }
        navigation->popToRootViewControllerAnimated(false);
    }

    auto alert = AlertController::alertControllerWithTitle("Alert", "Two buttons, cancel first",
                                                           AlertControllerStyle::alert);
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel));
    alert->addAction(AlertAction::actionWithTitle("Confirm", AlertActionStyle::defaultStyle));
    window.present(nullptr, std::move(alert), true, {});
    ok = frame("an alert") && ok;
    bridge_.chooseAlertAction(0);

    auto sheet = AlertController::alertControllerWithTitle("Contact", "", AlertControllerStyle::actionSheet);
    sheet->addAction(AlertAction::actionWithTitle("Call", AlertActionStyle::defaultStyle));
    sheet->addAction(AlertAction::actionWithTitle("Delete", AlertActionStyle::destructive));
    sheet->addAction(AlertAction::actionWithTitle("Cancel", AlertActionStyle::cancel));
    window.present(nullptr, std::move(sheet), false, {});
    ok = frame("an action sheet") && ok;
    bridge_.chooseAlertAction(2);

    bridge_.openMenu();
    ok = frame("the side menu") && ok;
    bridge_.closeMenu();

    auto modal = std::make_unique<NavigationController>(std::make_unique<KitGalleryViewController>());
    modal->topViewController()->setOst_usesClearNavBar(true);
    modal->topViewController()->ost_configureNavBarAppearance();
    window.present(nullptr, std::move(modal), true, {});
    ok = frame("a modal screen with a clear bar") && ok;

#ifdef OSTREL_DEVELOPER_TOOLS
    if (auto* panel = quickWindow->findChild<QObject*>("developerPanel")) {
        panel->setProperty("active", true);
        ok = frame("the developer panel") && ok;
        panel->setProperty("active", false);
    } else {
        std::fprintf(stderr, "self-test: no developer panel in the window\n");
        ok = false;
    }
#endif

    auto hud = OSTProgressHUD::shown();
    ok = frame("the progress HUD") && ok;
    hud->dismiss();
    ok = frame("the screen after the HUD") && ok;
    return drewEveryKind() && ok;
}

void SelfTest::noteDrawnFiles(const QQuickItem* item) {
    QString type = QString::fromLatin1(item->metaObject()->className());
    qsizetype cut = type.indexOf(QLatin1String("_QML"));
    if (cut > 0) {
        drawnFiles_.insert(type.left(cut));
    }
    const auto children = item->childItems();
    for (const QQuickItem* child : children) {
        noteDrawnFiles(child);
    }
}

bool SelfTest::drewEveryKind() {
    QQmlComponent registry(&engine_);
    registry.setData(
        "import QtQml\nimport Ostrel\nQtObject { readonly property var files: "
        "Object.values(Kinds.elementFiles).concat(Object.values(Kinds.cellFiles), "
        "Object.values(Kinds.headerFiles)) }\n",
        QUrl(QStringLiteral("qrc:/self-test/KindFiles.qml")));
    std::unique_ptr<QObject> files(registry.create());
    if (files == nullptr) {
        std::fprintf(stderr, "self-test: cannot read the registry of kinds: %s\n",
                     qPrintable(registry.errorString()));
        return false;
    }
    QSet<QString> named;
    for (const QString& file : files->property("files").toStringList()) {
        named.insert(QString(file).remove(QLatin1String(".qml")));
    }
    int drawn = 0;
    for (const QString& type : std::as_const(named)) {
        if (drawnFiles_.contains(type)) {
            ++drawn;
        } else {
            std::fprintf(stderr, "self-test: the gallery drew nothing with %s.qml\n", qPrintable(type));
        }
    }
    std::printf("self-test: drew %d of the %d files of element kinds, row cells and header views\n", drawn,
                static_cast<int>(named.size()));
    return drawn == named.size();
}

bool SelfTest::checkImages() {
    bool ok = true;
    for (const QString& name : imageNames()) {
        auto path = images_.pathFor(name);
        if (!path) {
            std::fprintf(stderr, "self-test: no image named %s\n", qPrintable(name));
            ok = false;
            continue;
        }
        QImageReader reader(*path);
        if (reader.read().isNull()) {
            std::fprintf(stderr, "self-test: cannot read %s: %s\n", qPrintable(*path),
                         qPrintable(reader.errorString()));
            ok = false;
        }
    }
    return ok;
}

int SelfTest::run() {
    QmlProblems problems;
    bool compiled = compileEveryFile();
    bool shown = showEveryKind();
    bool images = checkImages();
    QStringList found = problems.take();
    for (const QString& problem : found) {
        std::fprintf(stderr, "self-test: QML: %s\n", qPrintable(problem));
    }
    bool ok = compiled && shown && images && found.isEmpty();
    std::printf("self-test: %s\n", ok ? "passed" : "FAILED");
    return ok ? 0 : 1;
}

}  // namespace ost
