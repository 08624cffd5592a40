import QtQuick

// A screen's body in the area below the bar: an element that wants the remaining height (a table,
// a map, a scrolling page) fills it; anything else is laid out at its natural height and scrolls
// when it is taller than the area. One view serves both, so a body that starts or stops filling
// (a search that shows its results) keeps its delegates, and the field the guest is typing in.
Item {
    id: bodyView
    property var element: null
    property real topInset: 0

    readonly property bool fills: element !== null && element.expands === true
    // A column lays its backdrop picture behind the clear bar and keeps only its content clear of
    // it; anything else that fills starts below the bar.
    readonly property bool startsUnderBar: !fills || element.kind === "stack"
    // What a column body holds, top to bottom; nothing for any other body.
    readonly property var columnChildren: element !== null && element.kind === "stack"
                                          && element.axis !== "horizontal" && element.children
                                          ? element.children : []
    // The room the core keeps below a column body and between the bar and its first child.
    readonly property real bottomInset: columnChildren.length > 0 ? element.bottomPadding : 0
    readonly property real leadingGap: columnChildren.length > 0 ? element.topPadding : 0
    onFillsChanged: scroller.contentY = 0

    // Under a clear bar the body starts at the top of the screen, its picture showing through the
    // bar, and only its content keeps clear of the bar.
    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: bodyView.fills ? height : content.implicitHeight + bodyView.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        interactive: !bodyView.fills && contentHeight > height
        clip: true

        ElementView {
            id: content
            y: bodyView.startsUnderBar ? 0 : bodyView.topInset
            width: scroller.width
            height: bodyView.fills ? scroller.height - y - bodyView.bottomInset
                                   : Math.max(implicitHeight, scroller.height - bodyView.bottomInset)
            element: bodyView.element
            contentTop: (bodyView.startsUnderBar ? bodyView.topInset : 0) + bodyView.leadingGap
        }
    }
}
