#pragma once

#include <QObject>
#include <QTemporaryDir>

#include <memory>
#include <thread>

#include "AppOptions.h"
#include "EmbeddedResources.h"
#include "SampleServiceProcess.h"

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

namespace ost {

class AppContext;
class CatalogueAudit;
class DesktopPlatform;
class DeveloperTools;
class DeviceRadios;
class MainQueuePump;
class PictureNetworkAccess;
class ResourceImageProvider;
class UiBridge;

// The Qt front end put together: the app context with the desktop's platform services, the app
// object, the main-queue pump, the bridge and the QML window; then the chosen mode (interactive,
// self-test or tour) runs on the Qt event loop.
class QtApp : public QObject {
    Q_OBJECT

  public:
    explicit QtApp(AppOptions options);
    ~QtApp() override;

    // Runs the mode to its end; the process's exit code.
    int exec();

  private:
    bool startTourService();
    bool buildContext();
    void createInterface();
    void launchApp();
    void startLoadingWindow();
    void preloadCommonDelegates();
    void preloadDelegates();
    bool showWindow();
    void followWindow(QQuickWindow& window);
    void installSystemAppearance(bool interactive);
    void watchFirstFrame(QQuickWindow& window);
    void startTour(QQuickWindow& window);
    void afterFirstFrame();

    AppOptions options_;
    SampleServiceProcess service_;
    std::unique_ptr<QTemporaryDir> temporaryData_;
    std::unique_ptr<EmbeddedResources> resources_;  // outlives the context that reads from it
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<DesktopPlatform> platform_;
    std::unique_ptr<MainQueuePump> pump_;
    std::unique_ptr<UiBridge> bridge_;
#ifdef OSTREL_DEVELOPER_TOOLS
    std::unique_ptr<DeveloperTools> developer_;
#endif
    std::unique_ptr<DeviceRadios> radios_;
    std::unique_ptr<CatalogueAudit> catalogueAudit_;  // a tour under the pseudo-locale only
    std::unique_ptr<PictureNetworkAccess> pictures_;  // outlives the engine that uses it
    std::unique_ptr<QQmlApplicationEngine> engine_;
    ResourceImageProvider* images_ = nullptr;   // owned by the engine
    QQmlComponent* windowComponent_ = nullptr;  // owned by the engine
    std::unique_ptr<QObject> window_;
    std::thread fontScan_;  // reads the system's font configuration while the app launches
    bool firstFrameSeen_ = false;
    bool inBackground_ = false;
};

}  // namespace ost
