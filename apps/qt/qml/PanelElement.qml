import QtQuick
import QtQuick.Layouts

// A plain area filled with its colour at its opacity (a dimmed overlay, a translucent band over a
// picture, a separator line when empty), holding its children top to bottom at full strength.
Item {
    id: panel
    property var element: ({})
    property var where: ({})
    property bool inset: true

    readonly property var content: element.children ? element.children : []

    implicitWidth: column.implicitWidth
    implicitHeight: content.length === 0 ? 1 : column.implicitHeight

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(panel.element.color, "transparent")
        opacity: panel.element.opacity !== undefined ? panel.element.opacity : 1
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: panel.content.length
            delegate: ElementView {
                required property int index
                element: panel.content[index]
                where: panel.where
                inset: panel.inset
                Layout.fillWidth: true
                Layout.fillHeight: element ? element.expands === true : false
                Layout.preferredHeight: element && element.expands ? -1 : implicitHeight
            }
        }
    }
}
