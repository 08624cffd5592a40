import QtQuick

// A modal screen in front of the root, as its layer gives it.
LayerDelegate {
    id: modalScreen

    ScreenView {
        anchors.fill: parent
        screen: modalScreen.content
    }
}
