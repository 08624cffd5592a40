#include "WindowHarness.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>

#include "MainQueuePump.h"
#include "QmlSingletons.h"
#include "ResourceImageProvider.h"
#include "UiBridge.h"
#include "ui/Window.h"

namespace ost {

namespace {

// Visits a parent before its children, following the visual tree rather than QObject ownership.
// The walk can't be stopped early, so a visitor that wants one item must ignore the rest itself.
template <typename Visit>
void walk(QQuickItem* item, const Visit& visit) {
    visit(item);
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        walk(child, visit);
    }
}

}  // namespace

WindowHarness::WindowHarness(std::unique_ptr<ViewController> screen, const std::string& localeId)
    : context_("America/New_York", localeId) {
    pump_ = std::make_unique<MainQueuePump>(context_.context().mainQueue());
    Window& window = Window::shared();
    window.setRootViewController(std::move(screen));
    window.makeKeyAndVisible();
    pump_->drainNow();
    bridge_ = std::make_unique<UiBridge>(*pump_);
    bridge_->setAnimationsEnabled(false);
    // The developer panel is not opened here, so nothing asks for its singleton.
    QmlSingletons::install(bridge_.get(), nullptr);

    engine_ = std::make_unique<QQmlApplicationEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    // The engine takes ownership of the provider, hence the bare `new`.
    engine_->addImageProvider(
        QStringLiteral("ostrel"),
        new ResourceImageProvider(QString::fromStdString(context_.context().resourcesDirectory().string())));
    engine_->load(QUrl(QStringLiteral("qrc:/Ostrel/Main.qml")));
    if (!engine_->rootObjects().isEmpty()) {
        window_ = qobject_cast<QQuickWindow*>(engine_->rootObjects().first());
    }
    // Covers both a failed load (no root objects) and a root that is not a QQuickWindow; nearly
    // everything below dereferences `window_`.
    if (window_ == nullptr) {
        std::fprintf(stderr, "window harness: Main.qml did not load\n");
        std::abort();
    }
    window_->requestActivate();
    if (!QTest::qWaitForWindowExposed(window_)) {
        std::fprintf(stderr, "window harness: the window was not shown\n");
    }
    settle();
}

WindowHarness::~WindowHarness() {
    // The engine goes first because it owns the window, whose QML uses the bridge through the
    // singletons. These are cleared before the bridge dies, and the bridge before the pump it
    // refers to.
    engine_.reset();
    QmlSingletons::install(nullptr, nullptr);
    bridge_.reset();
    pump_.reset();
}

QQuickItem* WindowHarness::item(const QString& objectName) const {
    QQuickItem* found = nullptr;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        if (found == nullptr && item->isVisible() && item->objectName() == objectName) {
            found = item;
        }
    });
    return found;
}

std::vector<QQuickItem*> WindowHarness::items(const char* typeName) const {
    // QML types made from a file carry the file's name in their class name ("TableItemView_QMLTYPE_7").
    QByteArray prefix = QByteArray(typeName) + "_QMLTYPE_";
    std::vector<QQuickItem*> found;
    walk(window_->contentItem(), [&](QQuickItem* item) {
        if (QByteArray(item->metaObject()->className()).startsWith(prefix)) {
            found.push_back(item);
        }
    });
    return found;
}

void WindowHarness::settle() {
    // Queued work runs first because it may change what the scene shows; the second round of
    // events handles what drawing the frame posted.
    pump_->drainNow();
    QCoreApplication::processEvents();
    window_->grabWindow();  // lays out and polishes what changed, as a frame would
    QCoreApplication::processEvents();
}

void WindowHarness::refresh() {
    bridge_->refresh();
    settle();
}

void WindowHarness::click(QPointF scenePoint) {
    QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, scenePoint.toPoint());
    settle();
}

void WindowHarness::touch(QPointF scenePoint) {
    static QPointingDevice* screen = QTest::createTouchDevice();
    // Each temporary sequence sends its event when its statement ends, so the press and the
    // release arrive as two separate events.
    QTest::touchEvent(window_, screen).press(0, scenePoint.toPoint(), window_);
    QTest::touchEvent(window_, screen).release(0, scenePoint.toPoint(), window_);
    settle();
}

void WindowHarness::wheel(QPointF scenePoint, int angleDeltaY) {
    QWheelEvent event(scenePoint, window_->mapToGlobal(scenePoint), QPoint(), QPoint(0, angleDeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Stamped with the time, as a real wheel's turns are: a view drops a turn that comes no later
    // than the one before it.
    static QElapsedTimer clock;
    if (!clock.isValid()) {
        clock.start();
    }
    static quint64 lastTurn = 0;
    lastTurn = std::max(lastTurn + 1, static_cast<quint64>(clock.elapsed()) + 1000);
    event.setTimestamp(lastTurn);
    QGuiApplication::sendEvent(window_, &event);
    settle();
}

void WindowHarness::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window_, key, modifiers);
    settle();
}

const UiState& WindowHarness::state() const {
    return bridge_->uiState();
}

bool WindowHarness::waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QDeadlineTimer deadline(timeout);
    settle();
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero timeout.
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QTest::qWait(10);
        settle();
    }
    return true;
}

void WindowHarness::type(const QString& text) {
    for (QChar character : text) {
        // Only Latin-1 characters can be typed this way; settling after each one lets the screen
        // take it before the next key.
        QTest::keyClick(window_, character.toLatin1());
        settle();
    }
}

}  // namespace ost
