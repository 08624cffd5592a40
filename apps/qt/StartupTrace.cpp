#include "StartupTrace.h"

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace ost {

namespace {

bool enabled = false;
std::chrono::steady_clock::time_point started;

}  // namespace

void StartupTrace::begin() {
    enabled = std::getenv("OSTREL_STARTUP_TRACE") != nullptr;
    started = std::chrono::steady_clock::now();
}

void StartupTrace::mark(const char* milestone) {
    if (enabled) {
        auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started);
        std::fprintf(stderr, "startup: %7.1f ms  %s\n", elapsed.count(), milestone);
    }
}

void StartupTrace::countItems(const QObject* window) {
    if (!enabled) {
        return;
    }
    const auto* quickWindow = qobject_cast<const QQuickWindow*>(window);
    if (quickWindow == nullptr) {
        return;
    }
    long long items = 0;
    long long objects = 0;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        ++items;
        objects += item->findChildren<QObject*>(Qt::FindDirectChildrenOnly).size();
        for (QQuickItem* child : item->childItems()) {
            visit(child);
        }
    };
    visit(quickWindow->contentItem());
    std::fprintf(stderr, "startup: %lld items, %lld other objects\n", items, objects);
}

}  // namespace ost
