import QtQuick
import QtQuick.Layouts

// The area a child screen fills: the child's body, top to bottom.
Item {
    id: area
    property var element: ({})
    property var where: ({})
    property bool inset: true
    property bool compact: false
    property real contentTop: 0
    property Item backdrop: null

    readonly property var content: element.children ? element.children : []
    readonly property bool expanding: element.expands === true

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(implicitHeight, expanding ? parent.height : 0)
        spacing: 0
        Repeater {
            model: area.content.length
            delegate: ElementView {
                required property int index
                element: area.content[index]
                where: area.where
                inset: area.inset
                compact: area.compact
                backdrop: area.backdrop
                Layout.fillWidth: true
                Layout.fillHeight: element ? element.expands === true : false
                Layout.preferredHeight: element && element.expands ? -1 : implicitHeight
            }
        }
    }
}
