#include "StartupTrace.h"

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        std::fprintf(stderr, "startup: %7.1f ms (cpu %6.1f)  %s\n", elapsed.count(),
                     static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6,
                     milestone);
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
    // The walk follows childItems(), the visual tree; it is a std::function so that the lambda can
    // call itself.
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
