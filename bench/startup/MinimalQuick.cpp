// The smallest Qt Quick program worth comparing with: a window with a coloured bar and a line of
// text; prints "first-frame" when its first frame is shown and quits. The start-up benchmark's
// baseline.

#include <QByteArray>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen" &&
        qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArray(R"(
import QtQuick
import QtQuick.Window
Window {
    width: 390; height: 844; visible: true
    Rectangle { width: parent.width; height: 64; color: "#407BAE" }
    Text { anchors.centerIn: parent; text: "Hello"; font.pixelSize: 20 }
}
)"));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    bool seen = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&seen] {
        if (!seen) {
            seen = true;
            std::printf("first-frame\n");
            std::fflush(stdout);
            QTimer::singleShot(0, [] { QGuiApplication::exit(0); });
        }
    });
    return QGuiApplication::exec();
}
