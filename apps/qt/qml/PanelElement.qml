import QtQuick

// A plain area filled with its colour at its opacity (a dimmed overlay, a translucent band over a
// picture, a separator line when empty), holding its children top to bottom at full strength. Over
// a picture a translucent panel shows the picture blurred, as the phone's effect views do; a white
// one is the light material: bright, its content drawn darker.
ElementDelegate {
    id: panel

    readonly property var content: element.children ? element.children : []
    readonly property bool frosted: element.opacity !== undefined && element.opacity < 1 && backdrop !== null
    readonly property bool lightMaterial: frosted && element.color !== undefined && element.color !== ""
                                          && Qt.colorEqual(element.color, "white")
    // Its place on screen, for the blurred backdrop: the holder's position within its column.
    readonly property int moves: parent && parent.parent ? parent.parent.x + parent.parent.y : 0

    // What a panel holds keeps 8 points from its top and bottom edges, 4 between lines.
    readonly property real padding: content.length > 0 ? 8 : 0
    implicitWidth: column.item ? column.item.implicitWidth : 0
    implicitHeight: column.item ? column.item.implicitHeight + 2 * padding : 1

    // The blur and the column are made only for panels that have them: most panels are plain
    // bands and lines, and a screen may hold many.
    Loader {
        id: frost
        anchors.fill: parent
        active: panel.frosted
        source: "Frosted.qml"
    }
    Binding { target: frost.item; property: "backdrop"; value: panel.backdrop; when: frost.item !== null }
    Binding {
        target: frost.item
        property: "radius"
        value: panel.element.look && panel.element.look.rounded ? 5 : 0
        when: frost.item !== null
    }
    Binding { target: frost.item; property: "moved"; value: panel.moves; when: frost.item !== null }

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(panel.element.color, "transparent")
        opacity: panel.lightMaterial ? Theme.lightMaterialVeil
                 : (panel.element.opacity !== undefined ? panel.element.opacity : 1)
    }

    Loader {
        id: column
        anchors.fill: parent
        anchors.topMargin: panel.padding
        anchors.bottomMargin: panel.padding
        active: panel.content.length > 0
        source: "StackElement.qml"
    }
    Binding {
        target: column.item
        property: "element"
        value: ({ "axis": "vertical", "spacing": 4, "children": panel.content })
        when: column.item !== null
    }
    Binding { target: column.item; property: "where"; value: panel.where; when: column.item !== null }
    Binding { target: column.item; property: "inset"; value: panel.inset; when: column.item !== null }
    Binding { target: column.item; property: "compact"; value: panel.compact; when: column.item !== null }
    Binding { target: column.item; property: "backdrop"; value: panel.backdrop; when: column.item !== null }
    Binding { target: column.item; property: "vibrant"; value: panel.lightMaterial; when: column.item !== null }
}
