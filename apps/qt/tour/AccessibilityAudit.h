#pragma once

#include <QAccessible>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QQuickItem;
class QQuickWindow;

namespace ost {

// What a screen reader and a finger find in a window: every control the guest can act on, found
// by walking the accessibility tree as an assistive tool walks it, and the faults that keep a person
// from using one: nothing to speak, a hit area smaller than a fingertip, or a name that is not the
// text the control shows.
class AccessibilityAudit {
  public:
    // The phone platforms' smallest comfortable target, in points.
    static constexpr qreal kMinimumTarget = 44;

    struct Control {
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        QString value;
        bool secure = false;
        // Where it takes taps, in the window.
        QRectF frame;
        // The part of the frame not cut away by a clipping container (a list scrolled under a
        // button beside it shows only that part).
        QRectF visibleFrame;
        // The texts drawn inside it, in no particular order.
        QStringList shownTexts;
        // The item that draws it, when it is one.
        const QQuickItem* item = nullptr;
    };

    // The visible controls of the window, in the tree's order.
    static std::vector<Control> controls(QQuickWindow& window);
    // One line per fault, empty when there is none.
    static QStringList faults(const std::vector<Control>& controls);
    static QString roleName(QAccessible::Role role);
    // `frame` cut to what the items holding `item` let show where they clip (a list scrolled under
    // what lies beside it).
    static QRectF shownByHolders(const QQuickItem& item, QRectF frame);
};

}  // namespace ost
