import QtQuick
import QtQuick.Layouts

// A plain area filled with its colour at its opacity (a dimmed overlay, a translucent band over a
// picture, a separator line when empty), holding its children top to bottom at full strength.
Item {
    id: panel
    property var element: ({})
    property var where: ({})
    property bool inset: true
    property bool compact: false
    property real contentTop: 0
    property Item backdrop: null

    readonly property var content: element.children ? element.children : []
    readonly property bool expanding: element.expands === true
    // Its place on screen, for the blurred backdrop: the holder's position within its column.
    readonly property int moves: parent && parent.parent ? parent.parent.x + parent.parent.y : 0

    implicitWidth: column.implicitWidth
    implicitHeight: content.length === 0 ? 1 : column.implicitHeight

    Frosted {
        anchors.fill: parent
        backdrop: panel.element.opacity !== undefined && panel.element.opacity < 1 ? panel.backdrop : null
        radius: panel.element.look && panel.element.look.rounded ? 5 : 0
        moved: panel.moves
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(panel.element.color, "transparent")
        opacity: panel.element.opacity !== undefined ? panel.element.opacity : 1
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: Math.max(implicitHeight, expanding ? parent.height : 0)
        spacing: 0
        Repeater {
            model: panel.content.length
            delegate: ElementView {
                required property int index
                element: panel.content[index]
                where: panel.where
                inset: panel.inset
                compact: panel.compact
                backdrop: panel.backdrop
                Layout.fillWidth: true
                Layout.fillHeight: element ? element.expands === true : false
                Layout.preferredHeight: element && element.expands ? -1 : implicitHeight
            }
        }
    }
}
