// The sign-in screen written by hand as one static QML file: the same bar, faces, sizes, framed
// fields, buttons, rows, arrows and lines as ostrel-app draws it, with nothing generated from a
// state. The floor for that screen, and the start-up benchmark's second baseline; prints
// "first-frame" when its first frame is shown and quits.

#include <QByteArray>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QUrl>

#include <cstdio>

namespace {

// `arrow` is the file of the rows' arrow picture.
QByteArray signInScreen(const QString& arrow) {
    QByteArray qml = R"(
import QtQuick
import QtQuick.Window
Window {
    width: 390; height: 844; visible: true
    color: "#F5F6F5"
    component Heading: Text {
        x: 15; height: 30; verticalAlignment: Text.AlignVCenter
        font.family: "Liberation Sans"; font.weight: Font.Light; font.pixelSize: 20; color: "#393C3D"
    }
    component Field: Rectangle {
        property alias placeholder: hint.text
        x: 15; width: 360; height: 44; radius: 5; color: "white"; border.color: "#D6D7D6"
        TextInput {
            id: input
            anchors.fill: parent; leftPadding: 15; rightPadding: 15; verticalAlignment: TextInput.AlignVCenter
            font.family: "Liberation Sans"; font.pixelSize: 16; color: "#393C3D"
        }
        Text {
            id: hint
            anchors.fill: parent; leftPadding: 15; verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            font.family: "Liberation Sans"; font.pixelSize: 16; color: "#4E5152"
        }
    }
    component LinkRow: Item {
        property alias text: caption.text
        width: 390; height: 47
        Text {
            id: caption
            x: 15; anchors.verticalCenter: parent.verticalCenter
            font.family: "Liberation Sans"; font.pixelSize: 14; color: "#393C3D"
        }
        Image { source: "ARROW"; anchors.right: parent.right; anchors.rightMargin: 15; anchors.verticalCenter: parent.verticalCenter }
    }
    component Line: Rectangle { width: 390; height: 1; color: "#D6D7D6" }

    Rectangle {
        width: parent.width; height: 64; color: "#36689A"
        Text {
            y: 20; width: parent.width; height: 44
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
            text: "My Stay"; font.family: "Liberation Sans"; font.pixelSize: 20; color: "white"
        }
    }
    // Placed where the app draws them on a 390 x 844 window.
    Heading { y: 85; text: "Ostrel Veyra Members" }
    Field { y: 141; placeholder: "Ostrel Veyra # or Username" }
    Field {
        y: 206; placeholder: "Password"
        Text {
            anchors.right: parent.right; anchors.rightMargin: 4; anchors.verticalCenter: parent.verticalCenter
            text: "Show"; font.family: "Liberation Sans"; font.pixelSize: 16; color: "#36689A"
        }
    }
    Rectangle {
        x: 15; y: 271; width: 360; height: 44; radius: 5; color: "#36689A"; border.color: "#D6D7D6"
        Text {
            anchors.centerIn: parent
            text: "Sign In"; font.family: "Liberation Sans"; font.pixelSize: 14; color: "white"
        }
    }
    Heading { y: 354; text: "Not a Veyra member?" }
    Text {
        x: 15; y: 398; height: 30; verticalAlignment: Text.AlignVCenter
        text: "Select from the options below."; font.family: "Liberation Sans"; font.pixelSize: 14; color: "#393C3D"
    }
    Line { y: 457 }
    LinkRow { y: 480; text: "Join Ostrel Veyra" }
    Line { y: 548 }
    LinkRow { y: 571; text: "Find a Reservation" }
    Line { y: 639 }
}
)";
    qml.replace("ARROW", QUrl::fromLocalFile(arrow).toString().toUtf8());
    return qml;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen" &&
        qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(signInScreen(QStringLiteral(OSTREL_RESOURCES_DIR "/images/SmallArrow-Right.svg")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (argc > 1) {  // a picture of its first frame, to set beside the app's
        QString picture = QString::fromLocal8Bit(argv[1]);
        QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, picture] {
            QTimer::singleShot(200, [window, picture] {
                window->grabWindow().save(picture);
                QGuiApplication::exit(0);
            });
        });
        return QGuiApplication::exec();
    }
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
