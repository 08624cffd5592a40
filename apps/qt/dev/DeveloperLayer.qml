pragma ComponentBehavior: Bound
import QtQuick

// What a developer build lays over the window: the developer panel, opened and closed with Ctrl+D
// or F12, and made the first time it is asked for, so that it costs the start-up nothing.
Item {
    id: layer
    // While the panel is open the window's keyboard navigation stands aside.
    readonly property bool open: developerPanel.active

    Loader {
        id: developerPanel
        objectName: "developerPanel"
        anchors.fill: parent
        active: false
        source: "DeveloperPanel.qml"
        Connections {
            target: developerPanel.item
            function onVisibleChanged() {
                if (!developerPanel.item.visible)
                    developerPanel.active = false
            }
        }
    }

    Shortcut {
        sequences: ["Ctrl+D", "F12"]
        onActivated: developerPanel.active = !developerPanel.active
    }
}
