#include "TourRunner.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QUrl>
#include <QWheelEvent>

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "AccessibilityAudit.h"
#include "CatalogueAudit.h"
#include "MainQueuePump.h"
#include "UiBridge.h"
#include "VisualAudit.h"
#include "ui/UiElement.h"
#include "ui/UiStateText.h"

namespace ost {

namespace {

constexpr int kPollMs = 50;
constexpr qint64 kSettledMs = 400;
constexpr qint64 kStepTimeoutMs = 30000;

QString eventText(const UiEvent& event) {
    return QString::fromStdString(event.target.empty() ? "(no target)" : event.target);
}

}  // namespace

TourRunner::TourRunner(UiBridge& bridge, MainQueuePump& pump, QQuickWindow& window, QString folder,
                       std::vector<TourStep> steps, std::function<QStringList()> missingImages,
                       QObject* parent)
    : QObject(parent),
      bridge_(bridge),
      pump_(pump),
      window_(window),
      folder_(std::move(folder)),
      steps_(std::move(steps)),
      missingImages_(std::move(missingImages)) {
    poller_.setInterval(kPollMs);
    connect(&poller_, &QTimer::timeout, this, &TourRunner::poll);
}

void TourRunner::start() {
    QDir().mkpath(folder_);
    QFile::remove(QDir(folder_).filePath("tour.txt"));
    beginStep();
}

void TourRunner::beginStep() {
    if (current_ >= steps_.size()) {
        finish(0, QStringLiteral("tour: %1 pictures in %2").arg(written_.size()).arg(folder_));
        return;
    }
    const TourStep& step = steps_[current_];
    if (step.device) {
        step.device();
    }
    wheelTurned_ = false;
    if (step.windowSize) {
        sizeBeforeStep_ = window_.size();
        window_.resize(step.windowSize->width, step.windowSize->height);
    }
    for (const UiEvent& event : step.events) {
        UiEventResult result = bridge_.send(event);
        if (result == UiEventResult::unknownTarget) {
            // Every screen of the journey exists: a control that is not there is a fault.
            finish(1,
                   QStringLiteral("tour: stopped before \"%1\": no %2 on %3")
                       .arg(QString::fromStdString(step.name), eventText(event),
                            QString::fromStdString(bridge_.uiState().screen ? bridge_.uiState().screen->screen
                                                                            : "the window")));
            return;
        }
        if (result == UiEventResult::refused) {
            std::string_view why = refusalText(result.reason);
            finish(1, QStringLiteral("tour: step \"%1\": %2 %3")
                          .arg(QString::fromStdString(step.name), eventText(event),
                               QString::fromUtf8(why.data(), static_cast<qsizetype>(why.size()))));
            return;
        }
    }
    pressKeys(step.keys);
    stepClock_.start();
    stableClock_.start();
    lastText_.clear();
    poller_.start();
}

void TourRunner::poll() {
    pump_.drainNow();
    const TourStep& step = steps_[current_];
    const UiState& state = bridge_.uiState();
    std::string text = renderUiStateText(state);
    if (text != lastText_) {
        lastText_ = std::move(text);
        stableClock_.restart();
    }
    bool shown = !step.shown || step.shown(state);
    RemotePictures pictures = remotePictures();
    if (!pictures.failed.isEmpty()) {
        poller_.stop();
        finish(1, QStringLiteral("tour: step \"%1\": a picture did not load: %2")
                      .arg(QString::fromStdString(step.name), pictures.failed.join(", ")));
        return;
    }
    const bool settled =
        shown && !state.progressHUD && pictures.loading == 0 && stableClock_.elapsed() >= kSettledMs;
    if (settled && step.wheelNotches != 0 && !wheelTurned_) {
        // Scrolled once the screen is laid out at its size; pictured when it has settled again.
        turnWheel(step.wheelNotches);
        wheelTurned_ = true;
        stableClock_.restart();
        return;
    }
    if (settled) {
        poller_.stop();
        picturesLoaded_ += pictures.ready;
        if (QString field = fieldOutOfStep(); !field.isEmpty()) {
            finish(1, QStringLiteral("tour: step \"%1\": the field %2 shows other text than the state holds")
                          .arg(QString::fromStdString(step.name), field));
            return;
        }
        auditAccessibility();
        auditPicture();
        if (!capture()) {
            finish(1, QStringLiteral("tour: cannot write the picture of \"%1\"")
                          .arg(QString::fromStdString(step.name)));
            return;
        }
        undoStepWindow();
        ++current_;
        beginStep();
        return;
    }
    if (stepClock_.elapsed() > kStepTimeoutMs) {
        poller_.stop();
        finish(1, QStringLiteral("tour: step \"%1\" waited in vain for %2; the window shows:\n%3")
                      .arg(QString::fromStdString(step.name),
                           QString::fromStdString(step.waitingFor.empty() ? "a settled screen"
                                                                          : step.waitingFor),
                           QString::fromStdString(lastText_)));
    }
}

void TourRunner::pressKeys(const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return;
    }
    window_.requestActivate();
    QCoreApplication::processEvents();
    auto press = [this](int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(&window_, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QGuiApplication::sendEvent(&window_, &up);
        pump_.drainNow();
        QCoreApplication::processEvents();
    };
    for (const std::string& stroke : keys) {
        QString text = QString::fromStdString(stroke);
        if (text.size() > 2 && text.startsWith('<') && text.endsWith('>')) {
            QKeySequence named = QKeySequence::fromString(text.mid(1, text.size() - 2));
            const int key = named.isEmpty() ? 0 : named[0].key();
            press(key, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
            continue;
        }
        for (QChar character : text) {
            press(character.toUpper().unicode(), QString(character));
        }
    }
}

void TourRunner::turnWheel(int notches) {
    const QPointF middle(window_.width() / 2.0, window_.height() / 2.0);
    // One notch at a time, as a wheel sends them; a notch up is a positive angle.
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent event(middle, window_.mapToGlobal(middle), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // Stamped with the time, as a real wheel's turns are: a view drops a turn that comes no
        // later than the one before it.
        event.setTimestamp(static_cast<quint64>(stepClock_.elapsed() + 1000 + 16 * i));
        QGuiApplication::sendEvent(&window_, &event);
        QCoreApplication::processEvents();
    }
}

void TourRunner::undoStepWindow() {
    const TourStep& step = steps_[current_];
    if (step.wheelNotches != 0) {
        turnWheel(-step.wheelNotches);
    }
    if (step.windowSize) {
        window_.resize(sizeBeforeStep_);
    }
}

std::vector<const QQuickItem*> TourRunner::visibleItems() const {
    std::vector<const QQuickItem*> visible;
    std::vector<const QQuickItem*> pending{window_.contentItem()};
    while (!pending.empty()) {
        const QQuickItem* item = pending.back();
        pending.pop_back();
        if (!item->isVisible()) {
            continue;
        }
        visible.push_back(item);
        const auto children = item->childItems();
        pending.insert(pending.end(), children.begin(), children.end());
    }
    return visible;
}

QString TourRunner::fieldOutOfStep() const {
    const UiState& state = bridge_.uiState();
    std::vector<const UiElement*> bodies;
    if (state.screen) {
        bodies.push_back(&state.screen->body);
    }
    for (const PresentedState& presented : state.presented) {
        if (const auto* screen = std::get_if<ScreenState>(&presented.content)) {
            bodies.push_back(&screen->body);
        }
    }
    const QString prefix = QStringLiteral("textfield:");
    for (const QQuickItem* item : visibleItems()) {
        if (!item->objectName().startsWith(prefix)) {
            continue;
        }
        std::string id = item->objectName().mid(prefix.size()).toStdString();
        for (const UiElement* body : bodies) {
            const UiElement* element = findElement(*body, id);
            const auto* field = element != nullptr ? element->as<TextField>() : nullptr;
            if (field != nullptr && item->property("text").toString().toStdString() != field->text) {
                return QString::fromStdString(id);
            }
        }
    }
    return {};
}

TourRunner::RemotePictures TourRunner::remotePictures() const {
    // QQuickImageBase's status: Null, Ready, Loading, Error.
    enum Status { null, ready, loading, error };
    RemotePictures found;
    for (const QQuickItem* item : visibleItems()) {
        if (!item->inherits("QQuickImageBase")) {
            continue;
        }
        QUrl source = item->property("source").toUrl();
        if (source.scheme() != QLatin1String("http") && source.scheme() != QLatin1String("https")) {
            continue;
        }
        switch (item->property("status").toInt()) {
            case ready:
                ++found.ready;
                break;
            case loading:
                ++found.loading;
                break;
            case error:
                found.failed.append(source.toString());
                break;
            default:
                break;
        }
    }
    return found;
}

bool TourRunner::capture() {
    QString file = QStringLiteral("%1-%2.png")
                       .arg(current_ + 1, 2, 10, QChar('0'))
                       .arg(QString::fromStdString(steps_[current_].name));
    QImage picture = window_.grabWindow();
    if (picture.isNull() || !picture.save(QDir(folder_).filePath(file))) {
        return false;
    }
    written_.append(file);
    // The state beside its picture, as the console prints it, for review.
    QFile text(QDir(folder_).filePath(QString(file).replace(".png", ".txt")));
    if (text.open(QIODevice::WriteOnly | QIODevice::Text)) {
        text.write(QByteArray::fromStdString(renderUiStateText(bridge_.uiState())));
    }
    QFile list(QDir(folder_).filePath("tour.txt"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        return false;
    }
    QTextStream(&list) << file << '\n';
    std::printf("tour: %s\n", qPrintable(file));
    std::fflush(stdout);
    return true;
}

void TourRunner::auditAccessibility() {
    const QStringList faults = AccessibilityAudit::faults(AccessibilityAudit::controls(window_));
    for (const QString& fault : faults) {
        accessibilityFaults_.append(
            QStringLiteral("%1: %2").arg(QString::fromStdString(steps_[current_].name), fault));
    }
}

const QQuickItem* TourRunner::frontLayer() const {
    const QQuickItem* front = nullptr;
    for (const QQuickItem* layer : window_.contentItem()->childItems()) {
        const QString name = layer->objectName();
        if (layer->isVisible() &&
            (name == QLatin1String("rootLayer") || name == QLatin1String("presentedLayer"))) {
            front = layer;
        }
    }
    return front;
}

void TourRunner::auditPicture() {
    const QQuickItem* front = frontLayer();
    if (front == nullptr) {
        return;
    }
    QStringList faults = VisualAudit::textFaults(*front, window_.grabWindow(), window_.devicePixelRatio());
    std::vector<AccessibilityAudit::Control> controls;
    for (AccessibilityAudit::Control& control : AccessibilityAudit::controls(window_)) {
        if (control.item != nullptr && front->isAncestorOf(control.item)) {
            controls.push_back(std::move(control));
        }
    }
    VisualAudit::trimCovered(controls, *front);
    faults.append(VisualAudit::overlaps(controls));
    faults.append(VisualAudit::misplacedBlurs(*front));
    for (const QString& fault : faults) {
        visualFaults_.append(
            QStringLiteral("%1: %2").arg(QString::fromStdString(steps_[current_].name), fault));
    }
    if (catalogue_ != nullptr) {
        for (const QString& fault : catalogue_->escapedTexts(*front)) {
            catalogueFaults_.append(
                QStringLiteral("%1: %2").arg(QString::fromStdString(steps_[current_].name), fault));
        }
    }
}

void TourRunner::finish(int exitCode, QString message) {
    if (!accessibilityFaults_.isEmpty()) {
        std::fprintf(stderr, "tour: what a screen reader or a finger cannot use:\n  %s\n",
                     qPrintable(accessibilityFaults_.join("\n  ")));
        exitCode = 1;
    }
    if (!visualFaults_.isEmpty()) {
        std::fprintf(stderr, "tour: what the eye finds wrong in the pictures:\n  %s\n",
                     qPrintable(visualFaults_.join("\n  ")));
        exitCode = 1;
    }
    if (!catalogueFaults_.isEmpty()) {
        std::fprintf(stderr, "tour: what the pseudo-locale shows without its brackets:\n  %s\n",
                     qPrintable(catalogueFaults_.join("\n  ")));
        exitCode = 1;
    }
    if (exitCode == 0 && picturesLoaded_ == 0) {
        exitCode = 1;
        message = QStringLiteral("tour: no step showed a picture loaded from the service");
    } else if (exitCode == 0) {
        std::printf("tour: %d pictures loaded from the service were shown\n", picturesLoaded_);
    }
    QStringList missing = missingImages_ ? missingImages_() : QStringList();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "tour: the screens named images the resources do not hold: %s\n",
                     qPrintable(missing.join(", ")));
        exitCode = 1;
    }
    std::fprintf(exitCode == 0 ? stdout : stderr, "%s\n", qPrintable(message));
    std::fflush(exitCode == 0 ? stdout : stderr);
    emit finished(exitCode);
}

}  // namespace ost
