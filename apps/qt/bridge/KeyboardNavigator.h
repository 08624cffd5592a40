#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace ost {

// The window's keyboard, as a desktop guest uses it: Tab and Shift+Tab move through the controls
// of the layer in front (the top screen, the open side menu, the top modal screen or alert) in
// reading order and never into a layer underneath; Return, Enter and Space activate the focused
// control; Return in a text field activates the form's main button; Escape is handed to the window,
// which knows what it closes.
//
// A control takes part by setting `activeFocusOnTab`. One that can be activated has a function
// `activate()`; a form's main button has the property `formDefault` set; a text field that submits
// its form on Return has `submitsForm` set, and its form's main button is the first one after it. A
// control with `returnDefault` set (an alert's only action) takes Return when no other control does.
class KeyboardNavigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* layer READ layer WRITE setLayer NOTIFY layerChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool blocked READ blocked WRITE setBlocked NOTIFY blockedChanged)

  public:
    explicit KeyboardNavigator(QObject* parent = nullptr);

    QQuickItem* layer() const { return layer_; }
    void setLayer(QQuickItem* layer);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Set while the progress HUD is up: every key is taken and dropped.
    bool blocked() const { return blocked_; }
    void setBlocked(bool on);

    // The layer's controls a Tab reaches, in reading order: top to bottom, then leading to trailing
    // among those that share a line.
    static std::vector<QQuickItem*> focusChain(QQuickItem* layer);

  signals:
    void layerChanged();
    void enabledChanged();
    void blockedChanged();
    void escapePressed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    void moveFocus(bool forward);
    bool activateFocused();
    bool submitForm();
    bool activateReturnDefault();
    QQuickItem* focusedItem() const;
    bool inLayer(const QQuickItem* item) const;
    void watch(QQuickWindow* window);

    QPointer<QQuickItem> layer_;
    QPointer<QQuickWindow> window_;
    bool enabled_ = true;
    bool blocked_ = false;
};

}  // namespace ost
