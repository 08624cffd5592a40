#pragma once

#include <QJSEngine>
#include <QQmlEngine>

#include "DeveloperTools.h"
#include "QmlSingletons.h"

// Makes the app's DeveloperTools the QML singleton `Developer`, the developer panel's way in.
struct DeveloperSingleton {
    Q_GADGET
    QML_FOREIGN(ost::DeveloperTools)
    QML_NAMED_ELEMENT(Developer)
    QML_SINGLETON

  public:
    static ost::DeveloperTools* create(QQmlEngine*, QJSEngine*) {
        ost::DeveloperTools* developer = ost::QmlSingletons::developer();
        QJSEngine::setObjectOwnership(developer, QJSEngine::CppOwnership);
        return developer;
    }
};
