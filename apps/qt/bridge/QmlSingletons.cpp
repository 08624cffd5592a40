#include "QmlSingletons.h"

namespace ost {

namespace {

UiBridge* installedBridge = nullptr;
DeveloperTools* installedDeveloper = nullptr;

}  // namespace

void QmlSingletons::install(UiBridge* bridge, DeveloperTools* developer) {
    installedBridge = bridge;
    installedDeveloper = developer;
}

UiBridge* QmlSingletons::bridge() {
    return installedBridge;
}

DeveloperTools* QmlSingletons::developer() {
    return installedDeveloper;
}

}  // namespace ost
