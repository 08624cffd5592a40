import QtQuick

// A screen's own header or footer view: its elements top to bottom.
StackElement {
    property var view: ({})

    element: ({ "axis": "vertical", "children": view.children !== undefined ? view.children : [] })
    compact: true
}
