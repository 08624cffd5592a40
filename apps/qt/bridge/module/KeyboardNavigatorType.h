#pragma once

#include <QQmlEngine>

#include "KeyboardNavigator.h"

// Makes the window's keyboard handling the QML type `KeyboardNavigator`.
struct KeyboardNavigatorType {
    Q_GADGET
    QML_FOREIGN(ost::KeyboardNavigator)
    QML_NAMED_ELEMENT(KeyboardNavigator)
};
