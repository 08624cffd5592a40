import QtQuick

// A screen's body in the area below the bar: an element that wants the remaining height (a table,
// a map, a scrolling page) fills it; anything else is laid out at its natural height and scrolls
// when it is taller than the area.
Item {
    id: bodyView
    property var element: null
    property real topInset: 0

    readonly property bool fills: element !== null && element.expands === true

    ElementView {
        id: filling
        visible: bodyView.fills
        x: 0
        y: bodyView.topInset
        width: bodyView.width
        height: bodyView.height - bodyView.topInset
        element: bodyView.fills ? bodyView.element : null
    }

    Flickable {
        id: scroller
        visible: !bodyView.fills
        anchors.fill: parent
        anchors.topMargin: bodyView.topInset
        contentWidth: width
        contentHeight: natural.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        ElementView {
            id: natural
            width: scroller.width
            height: implicitHeight
            element: bodyView.fills ? null : bodyView.element
        }
    }
}
