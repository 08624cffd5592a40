#include "KeyboardNavigator.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <algorithm>

namespace ost {

namespace {

bool canActivate(const QQuickItem* item) {
    return item->metaObject()->indexOfMethod("activate()") >= 0;
}

bool flag(const QQuickItem* item, const char* name) {
    return item->property(name).toBool();
}

void collect(QQuickItem* item, std::vector<QQuickItem*>& found) {
    if (!item->isVisible() || !item->isEnabled()) {
        return;
    }
    if (item->activeFocusOnTab() && item->width() > 0 && item->height() > 0) {
        found.push_back(item);
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        collect(child, found);
    }
}

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

}  // namespace

KeyboardNavigator::KeyboardNavigator(QObject* parent) : QObject(parent) {}

void KeyboardNavigator::setLayer(QQuickItem* layer) {
    if (layer_.data() == layer) {
        return;
    }
    layer_ = layer;
    if (layer != nullptr) {
        watch(layer->window());
        // Whatever had the keyboard in the layer underneath loses it: keys go to the layer in front.
        QQuickItem* focused = focusedItem();
        if (focused != nullptr && !inLayer(focused)) {
            if (focused != layer->window()->contentItem()) {
                focused->setFocus(false);
            }
            layer->forceActiveFocus(Qt::OtherFocusReason);
        }
    }
    emit layerChanged();
}

void KeyboardNavigator::setEnabled(bool on) {
    if (enabled_ != on) {
        enabled_ = on;
        emit enabledChanged();
    }
}

void KeyboardNavigator::setBlocked(bool on) {
    if (blocked_ != on) {
        blocked_ = on;
        emit blockedChanged();
    }
}

void KeyboardNavigator::watch(QQuickWindow* window) {
    if (window == window_.data()) {
        return;
    }
    if (window_ != nullptr) {
        window_->removeEventFilter(this);
    }
    window_ = window;
    if (window != nullptr) {
        window->installEventFilter(this);
    }
}

std::vector<QQuickItem*> KeyboardNavigator::focusChain(QQuickItem* layer) {
    std::vector<QQuickItem*> chain;
    if (layer == nullptr) {
        return chain;
    }
    collect(layer, chain);
    // The item tree is mostly in reading order already, but a list view keeps its rows in the order
    // it made them: move each control above those that lie wholly below it. Controls that share a
    // line keep the tree's leading-to-trailing order.
    std::vector<QRectF> rects;
    rects.reserve(chain.size());
    for (QQuickItem* item : chain) {
        rects.push_back(sceneRect(item));
    }
    for (std::size_t i = 1; i < chain.size(); ++i) {
        for (std::size_t j = i; j > 0 && rects[j - 1].top() >= rects[j].bottom() - 0.5; --j) {
            std::swap(chain[j - 1], chain[j]);
            std::swap(rects[j - 1], rects[j]);
        }
    }
    return chain;
}

bool KeyboardNavigator::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_.data() || !enabled_ || event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (blocked_) {
        return true;
    }
    return keyPressed(keyEvent->key(), keyEvent->modifiers());
}

bool KeyboardNavigator::keyPressed(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Tab:
            moveFocus(!(modifiers & Qt::ShiftModifier));
            return true;
        case Qt::Key_Backtab:
            moveFocus(false);
            return true;
        case Qt::Key_Escape:
            emit escapePressed();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return submitForm() || activateFocused() || activateReturnDefault();
        case Qt::Key_Space:
            return activateFocused();
        default:
            break;
    }
    // Keys meant for a control underneath the layer in front go nowhere.
    QQuickItem* focused = focusedItem();
    return focused != nullptr && layer_ != nullptr && !inLayer(focused);
}

void KeyboardNavigator::moveFocus(bool forward) {
    const std::vector<QQuickItem*> chain = focusChain(layer_);
    if (chain.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(chain.size());
    std::ptrdiff_t current = -1;
    for (QQuickItem* item = focusedItem(); item != nullptr && current < 0; item = item->parentItem()) {
        auto found = std::find(chain.begin(), chain.end(), item);
        if (found != chain.end()) {
            current = found - chain.begin();
        }
    }
    std::ptrdiff_t next =
        current < 0 ? (forward ? 0 : count - 1) : (current + (forward ? 1 : count - 1)) % count;
    chain[static_cast<std::size_t>(next)]->forceActiveFocus(forward ? Qt::TabFocusReason
                                                                    : Qt::BacktabFocusReason);
}

bool KeyboardNavigator::activateFocused() {
    for (QQuickItem* item = focusedItem(); item != nullptr && item != layer_.data();
         item = item->parentItem()) {
        if (item->activeFocusOnTab()) {
            return canActivate(item) && QMetaObject::invokeMethod(item, "activate");
        }
    }
    return false;
}

bool KeyboardNavigator::submitForm() {
    QQuickItem* field = focusedItem();
    if (field == nullptr || !flag(field, "submitsForm") || !inLayer(field)) {
        return false;
    }
    const std::vector<QQuickItem*> chain = focusChain(layer_);
    auto after = std::find(chain.begin(), chain.end(), field);
    if (after == chain.end()) {
        return false;
    }
    for (auto it = after + 1; it != chain.end(); ++it) {
        if (flag(*it, "formDefault") && canActivate(*it)) {
            return QMetaObject::invokeMethod(*it, "activate");
        }
    }
    return false;
}

bool KeyboardNavigator::activateReturnDefault() {
    for (QQuickItem* item : focusChain(layer_)) {
        if (flag(item, "returnDefault") && canActivate(item)) {
            return QMetaObject::invokeMethod(item, "activate");
        }
    }
    return false;
}

QQuickItem* KeyboardNavigator::focusedItem() const {
    return window_ != nullptr ? window_->activeFocusItem() : nullptr;
}

bool KeyboardNavigator::inLayer(const QQuickItem* item) const {
    for (; item != nullptr; item = item->parentItem()) {
        if (item == layer_.data()) {
            return true;
        }
    }
    return false;
}

}  // namespace ost
