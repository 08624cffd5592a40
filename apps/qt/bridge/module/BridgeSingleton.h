#pragma once

#include <QJSEngine>
#include <QQmlEngine>

#include "QmlSingletons.h"
#include "UiBridge.h"

// Makes the app's UiBridge the QML singleton `Bridge`, so that the files name it as a type the tools
// can check instead of a context property.
struct BridgeSingleton {
    Q_GADGET
    QML_FOREIGN(ost::UiBridge)
    QML_NAMED_ELEMENT(Bridge)
    QML_SINGLETON

  public:
    static ost::UiBridge* create(QQmlEngine*, QJSEngine*) {
        ost::UiBridge* bridge = ost::QmlSingletons::bridge();
        QJSEngine::setObjectOwnership(bridge, QJSEngine::CppOwnership);
        return bridge;
    }
};
