#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "TourJourney.h"

class QQuickItem;
class QQuickWindow;

namespace ost {

class MainQueuePump;
class UiBridge;

// Walks the journey: sends each step's events as the guest would, waits until the step's screen is
// shown and the state has settled (no HUD, nothing changing for a moment), and saves the window as
// "NN-name.png" in the folder (with the state's text as "NN-name.txt"), listing the pictures in
// "tour.txt". Before each picture the text fields on screen are compared with the state, so a window
// that lags behind the state fails the tour. Ends with 0 when every step was pictured, 1 when an
// event found no control or was refused, a screen did not come, a field showed other text than the
// state, a picture failed, a screen named an image the resources do not hold, a control on a
// pictured screen cannot be used with a screen reader or a fingertip (AccessibilityAudit), or the
// picture shows a faint or cut-off text, a faint icon or overlapping controls (VisualAudit). Pictures loaded
// from an address are waited for before a step is pictured; one that fails to load fails the tour, and so
// does a tour in which no picture came from the service.
class CatalogueAudit;

class TourRunner : public QObject {
    Q_OBJECT

  public:
    TourRunner(UiBridge& bridge, MainQueuePump& pump, QQuickWindow& window, QString folder,
               std::vector<TourStep> steps, std::function<QStringList()> missingImages,
               QObject* parent = nullptr);

    void start();
    // Under the pseudo-locale: also fails on a text that did not go through the catalogue.
    void setCatalogueAudit(const CatalogueAudit* audit) { catalogue_ = audit; }

  signals:
    void finished(int exitCode);

  private:
    void beginStep();
    void poll();
    // Presses the step's keys on the window, as the guest's keyboard would.
    void pressKeys(const std::vector<std::string>& keys);
    // Turns the mouse wheel over the middle of the window (positive: down the content).
    void turnWheel(int notches);
    // Puts the window back as it was before a step that resized or scrolled it.
    void undoStepWindow();
    bool capture();
    // Every visible item of the window, parents before their children.
    std::vector<const QQuickItem*> visibleItems() const;
    // The name of a text field whose text on screen differs from the state's; empty when none does.
    QString fieldOutOfStep() const;
    struct RemotePictures {
        int loading = 0;
        int ready = 0;
        QStringList failed;
    };
    // The visible images whose source is an http(s) address, by how their loading stands.
    RemotePictures remotePictures() const;
    // Notes what keeps a person from using the step's controls: no name to speak, a hit area under
    // 44 x 44 points, a name other than the text shown.
    void auditAccessibility();
    // The layer in front: the top modal screen or alert, else the root screen and its side menu.
    const QQuickItem* frontLayer() const;
    // Notes what the eye finds wrong in the front layer's picture: faint texts and icons, texts that
    // do not fit, controls over each other (VisualAudit).
    void auditPicture();
    void finish(int exitCode, QString message);

    UiBridge& bridge_;
    MainQueuePump& pump_;
    QQuickWindow& window_;
    QString folder_;
    std::vector<TourStep> steps_;
    std::function<QStringList()> missingImages_;
    std::size_t current_ = 0;
    QSize sizeBeforeStep_;
    bool wheelTurned_ = false;
    QTimer poller_;
    QElapsedTimer stepClock_;
    QElapsedTimer stableClock_;
    std::string lastText_;
    QStringList written_;
    int picturesLoaded_ = 0;
    QStringList accessibilityFaults_;
    QStringList visualFaults_;
    const CatalogueAudit* catalogue_ = nullptr;
    QStringList catalogueFaults_;
};

}  // namespace ost
