pragma ComponentBehavior: Bound
import QtQuick

// A screen's body in the area below the bar: an element that wants the remaining height (a table,
// a map, a scrolling page) fills it; anything else is laid out at its natural height and scrolls
// when it is taller than the area. One view serves both, so a body that starts or stops filling
// (a search that shows its results) keeps its delegates, and the field the guest is typing in.
Item {
    id: bodyView
    // The screen's body as the bridge gives it: a model of one row (its kind, element and items). A
    // body of another kind is another row, so its delegate is made with its own children's model.
    property var body: null
    property real topInset: 0

    readonly property ElementSlot content: bodyRow.count > 0 ? bodyRow.itemAt(0) as ElementSlot : null
    readonly property var element: content ? content.element : ({})
    readonly property string kind: content ? content.kind : ""
    readonly property bool fills: element.expands === true
    // A column lays its backdrop picture behind the clear bar and keeps only its content clear of
    // it; anything else that fills starts below the bar.
    readonly property bool startsUnderBar: !fills || kind === "stack"
    // Whether the body is a column that holds something.
    readonly property bool column: content !== null && kind === "stack" && element.axis !== "horizontal" && content.items
                                   && content.items.count > 0
    // The room the core keeps below a column body and between the bar and its first child.
    readonly property real bottomInset: column && element.bottomPadding !== undefined ? element.bottomPadding : 0
    readonly property real leadingGap: column && element.topPadding !== undefined ? element.topPadding : 0
    // A filling column whose fixed children alone are taller than the area (a picture and buttons
    // on a phone held on its side) scrolls by what they overflow, so its last buttons can be reached.
    readonly property real overflow: fills && kind === "stack" && content !== null
                                     ? Math.max(0, content.y + content.implicitHeight + bottomInset - scroller.height) : 0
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
        contentHeight: bodyView.fills ? height + bodyView.overflow
                                      : (bodyView.content ? bodyView.content.implicitHeight : 0) + bodyView.bottomInset
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height + 0.5
        clip: true

        Repeater {
            id: bodyRow
            model: bodyView.body
            // The body as wide as the core lets it be (a readable column on a wide window), centred.
            delegate: ElementSlot {
                x: (scroller.width - width) / 2
                y: bodyView.startsUnderBar ? 0 : bodyView.topInset
                width: element.maxWidth > 0 ? Math.min(scroller.width, element.maxWidth) : scroller.width
                height: bodyView.fills ? scroller.height - y - bodyView.bottomInset
                                       : Math.max(implicitHeight, scroller.height - bodyView.bottomInset)
                contentTop: (bodyView.startsUnderBar ? bodyView.topInset : 0) + bodyView.leadingGap
            }
        }
    }
}
