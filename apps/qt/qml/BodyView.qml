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

    // Under a clear bar the body starts at the top of the screen, its picture showing through the
    // bar, and only its content keeps clear of the bar.
    Flickable {
        id: scroller
        visible: !bodyView.fills
        anchors.fill: parent
        contentWidth: width
        contentHeight: natural.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        ElementView {
            id: natural
            width: scroller.width
            height: Math.max(implicitHeight, scroller.height)
            element: bodyView.fills ? null : bodyView.element
            contentTop: bodyView.topInset
        }
    }
}
