#include "AccessibilityAudit.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocument>

#include <algorithm>

namespace ost {

namespace {

constexpr int kDeepestNode = 64;

bool actsOnTouch(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::EditableText:
        case QAccessible::CheckBox:
        case QAccessible::SpinBox:
        case QAccessible::PageTab:
        case QAccessible::ListItem:
            return true;
        default:
            return false;
    }
}

// Controls whose name is what they show; a field's name is its label, not the text typed into it.
bool namedByItsText(QAccessible::Role role) {
    return role == QAccessible::Button || role == QAccessible::ListItem || role == QAccessible::PageTab ||
           role == QAccessible::CheckBox;
}

bool hasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Whether an item speaks for itself (a control, a picture), so its texts are not its holder's.
bool speaksForItself(QQuickItem* item) {
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node != nullptr && (actsOnTouch(node->role()) || node->role() == QAccessible::Graphic);
}

void collectShownTexts(const QQuickItem* item, QStringList& texts) {
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->opacity() <= 0 || speaksForItself(child)) {
            continue;
        }
        if (child->inherits("QQuickText")) {
            const QString text = child->property("text").toString().simplified();
            // Rich text is read as a document of its own, not as the control's name.
            const bool plain = child->property("textFormat").toInt() == 0 || !Qt::mightBeRichText(text);
            if (plain && hasLetters(text)) {
                texts.append(text);
            }
        }
        collectShownTexts(child, texts);
    }
}

void walk(QAccessibleInterface* node, std::vector<AccessibilityAudit::Control>& found, int depth) {
    if (node == nullptr || !node->isValid() || depth > kDeepestNode || node->state().invisible) {
        return;
    }
    if (actsOnTouch(node->role())) {
        AccessibilityAudit::Control control;
        control.role = node->role();
        control.secure = node->state().passwordEdit != 0;
        // Qt hands assistive tools no name for a password edit; its label is in the description.
        control.name = node->text(control.secure ? QAccessible::Description : QAccessible::Name);
        control.value = node->text(QAccessible::Value);
        if (const auto* item = qobject_cast<const QQuickItem*>(node->object())) {
            control.item = item;
            control.frame = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            control.visibleFrame = AccessibilityAudit::shownByHolders(*item, control.frame);
            collectShownTexts(item, control.shownTexts);
        } else {
            control.frame = QRectF(node->rect());
            control.visibleFrame = control.frame;
        }
        found.push_back(std::move(control));
    }
    for (int i = 0; i < node->childCount(); ++i) {
        walk(node->child(i), found, depth + 1);
    }
}

}  // namespace

std::vector<AccessibilityAudit::Control> AccessibilityAudit::controls(QQuickWindow& window) {
    std::vector<Control> found;
    walk(QAccessible::queryAccessibleInterface(&window), found, 0);
    return found;
}

QStringList AccessibilityAudit::faults(const std::vector<Control>& controls) {
    QStringList found;
    for (const Control& control : controls) {
        const QString what = QStringLiteral("%1 \"%2\"").arg(roleName(control.role), control.name);
        if (control.name.trimmed().isEmpty()) {
            found.append(QStringLiteral("%1 at (%2, %3) has no name to speak")
                             .arg(roleName(control.role))
                             .arg(control.frame.x())
                             .arg(control.frame.y()));
        }
        if (control.frame.width() < kMinimumTarget || control.frame.height() < kMinimumTarget) {
            found.append(QStringLiteral("%1 takes taps on %2 x %3 points only")
                             .arg(what)
                             .arg(control.frame.width())
                             .arg(control.frame.height()));
        }
        if (namedByItsText(control.role)) {
            for (const QString& text : control.shownTexts) {
                if (!control.name.simplified().contains(text)) {
                    found.append(QStringLiteral("%1 shows \"%2\" but does not speak it").arg(what, text));
                }
            }
        }
    }
    return found;
}

QString AccessibilityAudit::roleName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
            return QStringLiteral("button");
        case QAccessible::EditableText:
            return QStringLiteral("text field");
        case QAccessible::CheckBox:
            return QStringLiteral("switch");
        case QAccessible::SpinBox:
            return QStringLiteral("stepper");
        case QAccessible::PageTab:
            return QStringLiteral("segment");
        case QAccessible::ListItem:
            return QStringLiteral("row");
        default:
            return QStringLiteral("control %1").arg(int(role));
    }
}

QRectF AccessibilityAudit::shownByHolders(const QQuickItem& item, QRectF frame) {
    for (const QQuickItem* holder = item.parentItem(); holder != nullptr; holder = holder->parentItem()) {
        if (holder->clip()) {
            frame &= holder->mapRectToScene(QRectF(0, 0, holder->width(), holder->height()));
        }
    }
    return frame;
}

}  // namespace ost
