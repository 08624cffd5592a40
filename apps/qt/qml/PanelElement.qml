pragma ComponentBehavior: Bound
import QtQuick

// A plain area filled with its colour at its opacity (a dimmed overlay, a translucent band over a
// picture, a separator line when empty), holding its children top to bottom at full strength. Over
// a picture a translucent panel shows the picture blurred, as the phone's effect views do.
ElementDelegate {
    id: panel

    readonly property var content: element.children ? element.children : []
    // Its place on screen, for the blurred backdrop: the holder's position within its column.
    readonly property int moves: parent && parent.parent ? parent.parent.x + parent.parent.y : 0

    implicitWidth: column.item ? column.item.implicitWidth : 0
    implicitHeight: column.item ? column.item.implicitHeight : 1

    // The blur and the column are made only for panels that have them: most panels are plain
    // bands and lines, and a screen may hold many.
    Loader {
        anchors.fill: parent
        active: panel.element.opacity !== undefined && panel.element.opacity < 1 && panel.backdrop !== null
        sourceComponent: Frosted {
            backdrop: panel.backdrop
            radius: panel.element.look && panel.element.look.rounded ? 5 : 0
            moved: panel.moves
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(panel.element.color, "transparent")
        opacity: panel.element.opacity !== undefined ? panel.element.opacity : 1
    }

    Loader {
        id: column
        anchors.fill: parent
        active: panel.content.length > 0
        sourceComponent: StackElement {
            element: ({ "axis": "vertical", "children": panel.content })
            where: panel.where
            inset: panel.inset
            compact: panel.compact
            backdrop: panel.backdrop
        }
    }
}
