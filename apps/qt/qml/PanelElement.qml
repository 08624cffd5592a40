pragma ComponentBehavior: Bound
import QtQuick

// A plain area filled with its colour at its opacity (a dimmed overlay, a translucent band over a
// picture, a separator line when empty), holding its children top to bottom at full strength. Over
// a picture a translucent panel shows the picture blurred, as the phone's effect views do; a white
// one is the light material: bright, its content drawn darker (the bridge marks its children).
ElementDelegate {
    id: panel

    readonly property bool frosted: element.frosted === true && backdrop !== null
    readonly property bool lightMaterial: element.lightMaterial === true && frosted
    readonly property bool holds: items !== null && items.count > 0

    // What a panel holds keeps the core's padding from its top and bottom edges.
    readonly property real padding: holds && element.padding !== undefined ? element.padding : 0
    readonly property Item column: columns.count > 0 ? columns.itemAt(0) : null
    implicitWidth: column ? column.implicitWidth : 0
    implicitHeight: column ? column.implicitHeight + 2 * padding : 1

    // The blur and the column are made only for panels that have them: most panels are plain
    // bands and lines, and a screen may hold many.
    Repeater {
        model: panel.frosted ? 1 : 0
        delegate: Frosted {
            z: -1
            anchors.fill: parent
            backdrop: panel.backdrop
            radius: panel.element.look && panel.element.look.rounded ? 5 : 0
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(panel.element.color, "transparent")
        opacity: panel.lightMaterial ? Theme.lightMaterialVeil
                 : (panel.element.opacity !== undefined ? panel.element.opacity : 1)
    }

    Repeater {
        id: columns
        model: panel.holds ? 1 : 0
        delegate: ElementColumn {
            anchors.fill: parent
            anchors.topMargin: panel.padding
            anchors.bottomMargin: panel.padding
            model: panel.items
            gap: panel.element.spacing !== undefined ? panel.element.spacing : 0
            backdrop: panel.backdrop
        }
    }
}
