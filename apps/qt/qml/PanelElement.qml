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

    // What a panel holds keeps the core's padding from its top and bottom edges.
    readonly property real padding: content.length > 0 ? element.padding : 0
    implicitWidth: column ? column.implicitWidth : 0
    implicitHeight: column ? column.implicitHeight + 2 * padding : 1

    // The blur and the column are made only for panels that have them, and handed their values
    // here: most panels are plain bands and lines, and a screen may hold many.
    property Item frost: null
    property Item column: null

    function columnElement() {
        return { "axis": "vertical", "spacing": element.spacing, "children": content }
    }
    function syncFrost() {
        if (frosted && !frost) {
            frost = Kinds.make("Frosted.qml", panel, { "z": -1 })
            frost.anchors.fill = panel
            frost.backdrop = Qt.binding(function() { return panel.backdrop })
            frost.radius = Qt.binding(function() { return panel.element.look && panel.element.look.rounded ? 5 : 0 })
        } else if (!frosted && frost) {
            frost.visible = false
            frost.destroy()
            frost = null
        }
    }
    function syncColumn() {
        if (content.length > 0 && !column) {
            column = Kinds.make("StackElement.qml", panel, {
                "element": columnElement(), "where": where, "inset": inset, "compact": compact,
                "backdrop": backdrop, "vibrant": lightMaterial, "width": panel.width
            })
            column.anchors.fill = panel
            column.anchors.topMargin = Qt.binding(function() { return panel.padding })
            column.anchors.bottomMargin = Qt.binding(function() { return panel.padding })
        } else if (content.length === 0 && column) {
            column.visible = false
            column.destroy()
            column = null
        } else if (column && column.element.children !== content) {
            column.element = columnElement()
        }
    }
    onFrostedChanged: syncFrost()
    onContentChanged: syncColumn()
    onWhereChanged: if (column) column.where = where
    onInsetChanged: if (column) column.inset = inset
    onCompactChanged: if (column) column.compact = compact
    onBackdropChanged: if (column) column.backdrop = backdrop
    onLightMaterialChanged: if (column) column.vibrant = lightMaterial
    Component.onCompleted: {
        syncFrost()
        syncColumn()
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colorOr(panel.element.color, "transparent")
        opacity: panel.lightMaterial ? Theme.lightMaterialVeil
                 : (panel.element.opacity !== undefined ? panel.element.opacity : 1)
    }
}
