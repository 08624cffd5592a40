#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <optional>

#include "RichTextPages.h"
#include "UiStateConverter.h"
#include "WindowLayers.h"
#include "ui/UiEvent.h"
#include "ui/UiState.h"

namespace ost {

class MainQueuePump;
class Window;

// The one object QML talks to: the window's current UiState as its layers (`layers`), and one
// invokable per kind of UiEvent. Every event goes to Window::dispatch, the main queue is drained, and
// the new state is published; what happens is decided by the screens, never here. Each invokable
// answers the dispatch result's name ("handled", "refused", ...).
class UiBridge : public QObject {
    Q_OBJECT
    // Named with its namespace, so that the QML tools find the type.
    Q_PROPERTY(ost::WindowLayers* layers READ layers CONSTANT)
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled NOTIFY
                   animationsEnabledChanged)
    // Whether the guest's language is written right to left: the window mirrors its layout.
    Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)
    // What a developer build lays over the window (its tools, opened by a shortcut); empty in the
    // others, which have no such tools.
    Q_PROPERTY(QUrl toolsLayer READ toolsLayer CONSTANT)

  public:
    explicit UiBridge(MainQueuePump& pump, QObject* parent = nullptr);

    WindowLayers* layers() { return &layers_; }
    const UiState& uiState() const { return uiState_; }
    bool animationsEnabled() const { return animationsEnabled_; }
    void setAnimationsEnabled(bool enabled);
    bool rightToLeft() const;
    QUrl toolsLayer() const;

    // Takes a new snapshot and publishes what changed in it.
    void refresh();
    // Sends an event as the guest would, then drains the main queue.
    UiEventResult send(const UiEvent& event);

    // `where` locates a control inside a table row: {table, section, row}; empty outside rows.
    Q_INVOKABLE QString tap(const QString& id, const QVariantMap& where = {});
    Q_INVOKABLE QString typeText(const QString& id, const QString& text, const QVariantMap& where = {});
    Q_INVOKABLE QString toggleSwitch(const QString& id, bool on, const QVariantMap& where = {});
    Q_INVOKABLE QString selectRow(const QString& tableId, int section, int row);
    Q_INVOKABLE QString tapBarButton(const QString& id);
    Q_INVOKABLE QString chooseAlertAction(int index);
    Q_INVOKABLE QString pickRow(const QString& id, int row);
    Q_INVOKABLE QString step(const QString& id, int direction);
    Q_INVOKABLE QString pickSegment(const QString& id, int index);
    Q_INVOKABLE QString followLink(const QString& id, const QString& address);
    Q_INVOKABLE QString cancelSearch(const QString& id);
    Q_INVOKABLE QString openMenu();
    Q_INVOKABLE QString closeMenu();
    Q_INVOKABLE QString cancelProgressHUD();

  signals:
    void animationsEnabledChanged();

  private:
    QString sendAndName(const UiEvent& event);
    static void locate(UiEvent& event, const QVariantMap& where);

    Window& window_;
    MainQueuePump& pump_;
    RichTextPages pages_;
    UiStateConverter converter_{pages_};
    UiState uiState_;
    WindowLayers layers_;
    bool animationsEnabled_ = true;
};

}  // namespace ost
