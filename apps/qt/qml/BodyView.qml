import QtQuick

// A screen's body in the area below the bar: an element that wants the remaining height (a table,
// a map, a scrolling page) fills it; anything else is laid out at its natural height and scrolls
// when it is taller than the area. One view serves both, so a body that starts or stops filling
// (a search that shows its results) keeps its delegates, and the field the guest is typing in.
Item {
    id: bodyView
    // The screen's body as the bridge gives it: {kind, element, items}.
    property var body: null
    property real topInset: 0

    readonly property var element: body ? body.element : ({})
    readonly property string kind: body ? body.kind : ""
    readonly property bool fills: element.expands === true
    // A column lays its backdrop picture behind the clear bar and keeps only its content clear of
    // it; anything else that fills starts below the bar.
    readonly property bool startsUnderBar: !fills || kind === "stack"
    // Whether the body is a column that holds something.
    readonly property bool column: kind === "stack" && element.axis !== "horizontal" && body.items
                                   && body.items.count > 0
    // The room the core keeps below a column body and between the bar and its first child.
    readonly property real bottomInset: column && element.bottomPadding !== undefined ? element.bottomPadding : 0
    readonly property real leadingGap: column && element.topPadding !== undefined ? element.topPadding : 0
    onFillsChanged: scroller.contentY = 0
    // Whether the content has moved up from where it starts: under a clear bar it now lies behind
    // the bar's items.
    readonly property bool scrolled: scroller.contentY > 0.5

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

        ElementSlot {
            id: content
            y: bodyView.startsUnderBar ? 0 : bodyView.topInset
            width: scroller.width
            height: bodyView.fills ? scroller.height - y - bodyView.bottomInset
                                   : Math.max(implicitHeight, scroller.height - bodyView.bottomInset)
            kind: bodyView.kind
            element: bodyView.element
            items: bodyView.body ? bodyView.body.items : null
            contentTop: (bodyView.startsUnderBar ? bodyView.topInset : 0) + bodyView.leadingGap
        }
    }
}
