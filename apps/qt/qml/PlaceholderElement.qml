import QtQuick
import QtQuick.Layouts

// The area a child screen fills: the child's body, top to bottom.
Item {
    id: area
    property var element: ({})
    property var where: ({})
    property bool inset: true

    readonly property var content: element.children ? element.children : []

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: area.content.length
            delegate: ElementView {
                required property int index
                element: area.content[index]
                where: area.where
                inset: area.inset
                Layout.fillWidth: true
                Layout.fillHeight: element ? element.expands === true : false
                Layout.preferredHeight: element && element.expands ? -1 : implicitHeight
            }
        }
    }
}
