#pragma once

#include <QQmlEngine>

#include "WindowLayers.h"

// Makes the window's layers (Bridge.layers) a type the QML tools know, made only by the bridge.
struct WindowLayersType {
    Q_GADGET
    QML_FOREIGN(ost::WindowLayers)
    QML_NAMED_ELEMENT(WindowLayers)
    QML_UNCREATABLE("the bridge publishes the window's layers")
};
