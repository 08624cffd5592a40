#pragma once

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestContext.h"
#include "ui/UiState.h"
#include "ui/ViewController.h"

namespace ost {

class MainQueuePump;
class UiBridge;

// The app's real window (Main.qml and every delegate) drawn offscreen over a fresh app context,
// showing the screen a test gives it. Input goes in as a person's would: mouse, wheel and key events
// sent to the window, which its delegates turn into events for the screen.
class WindowHarness {
  public:
    // `localeId`: the device's locale, which sets the language and the layout's direction.
    explicit WindowHarness(std::unique_ptr<ViewController> screen, const std::string& localeId = "en_US");
    ~WindowHarness();

    QQuickWindow& window() { return *window_; }
    // The engine that loaded the window, with the app's QML module.
    QQmlEngine& engine() { return *engine_; }
    // What the window was last handed.
    const UiState& state() const;
    // The item that has the keyboard, or null.
    QQuickItem* focusedItem() const { return window_->activeFocusItem(); }
    // The delegate drawn for the element with this id, or null.
    QQuickItem* item(const QString& objectName) const;
    // Every item made from this QML type (by the type's file name) that is in the window now.
    std::vector<QQuickItem*> items(const char* typeName) const;
    int countItems(const char* typeName) const { return static_cast<int>(items(typeName).size()); }

    // Runs what the main queue and the window have waiting, then lets the scene settle.
    void settle();
    // Takes the screen's state again after a test changed the screen behind the window's back.
    void refresh();
    void click(QPointF scenePoint);
    // A finger's tap, from a touch screen.
    void touch(QPointF scenePoint);
    void wheel(QPointF scenePoint, int angleDeltaY);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets the window run (answers from a server arrive on the main queue) until `done` holds;
    // false when it did not within `timeout`.
    bool waitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
    void type(const QString& text);

  private:
    test::TestContext context_;
    std::unique_ptr<MainQueuePump> pump_;
    std::unique_ptr<UiBridge> bridge_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QQuickWindow* window_ = nullptr;
};

}  // namespace ost
