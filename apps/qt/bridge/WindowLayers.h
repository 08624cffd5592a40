#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <vector>

#include "KeyedListModel.h"
#include "ui/UiState.h"

namespace ost {

class UiStateConverter;

// The window's layers as QML draws them, each published on its own and announced only when it
// changes: the root's screen, the side menu, the model of what lies in front of them and the
// window's own notice, transition and texts. The model of what lies in front holds one row per
// layer, bottom to top in the core's order: the modal screens and alerts up to the last modal
// screen, the progress HUD, then the alerts and action sheets the core puts above the HUD (they
// take input while it is up). Rows are keyed by their place among the presented layers ("presented0",
// ...) or "hud", of kind "screen", "alert", "sheet" or "hud".
class WindowLayers : public QObject {
    Q_OBJECT
    // The root's visible screen ({name, stack, bar, background, body}); null before there is one.
    Q_PROPERTY(QVariant top READ top NOTIFY topChanged)
    // The side menu's screen while the menu shows it; null otherwise.
    Q_PROPERTY(QVariant menu READ menu NOTIFY menuChanged)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOpenChanged)
    Q_PROPERTY(QAbstractItemModel* front READ frontModel CONSTANT)
    // The bar saying that what is shown may be out of date; empty when there is none.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // The last change of screens ({kind, animated, duration, serial}); null before the first.
    Q_PROPERTY(QVariant transition READ transition NOTIFY transitionChanged)
    // The window's own texts in the guest's language: title, closeMenu, loading, cancelSearch,
    // unavailable.
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY textsChanged)
    // What the window draws its own parts in: {scheme, dark, textScale, palette}.
    Q_PROPERTY(QVariantMap appearance READ appearance NOTIFY appearanceChanged)

  public:
    explicit WindowLayers(QObject* parent = nullptr);

    QVariant top() const { return top_; }
    QVariant menu() const { return menu_; }
    bool menuOpen() const { return menuOpen_; }
    QAbstractItemModel* frontModel() { return &front_; }
    const KeyedListModel& front() const { return front_; }
    QString notice() const { return notice_; }
    QVariant transition() const { return transition_; }
    QVariantMap texts() const { return texts_; }
    QVariantMap appearance() const { return appearance_; }

    // Publishes `state`: every property whose value differs, and the changed rows of the front.
    void update(const UiState& state, UiStateConverter& converter);

    // The rows of the layers in front of the root, in the order they are drawn.
    static std::vector<KeyedRow> frontRows(const UiState& state, UiStateConverter& converter);

  signals:
    void topChanged();
    void menuChanged();
    void menuOpenChanged();
    void noticeChanged();
    void transitionChanged();
    void textsChanged();
    void appearanceChanged();

  private:
    template <typename Value>
    void publish(Value& current, Value next, void (WindowLayers::*changed)());

    QVariant top_;
    QVariant menu_;
    bool menuOpen_ = false;
    KeyedListModel front_;
    QString notice_;
    QVariant transition_;
    QVariantMap texts_;
    QVariantMap appearance_;
};

}  // namespace ost
