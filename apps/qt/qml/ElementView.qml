import QtQuick

// Any element of a screen's body: makes the delegate of its kind and dresses its frame (border,
// rounded corners, background, alpha). `where` locates it inside a table row ({table, section,
// row}) so that its events name the row; `inset` asks leaf controls for the 15-point side margins.
// The delegate is made when the kind changes and otherwise handed the new values, so that what the
// guest is typing or scrolling stays in place while the screen changes around it; the frame is made
// only for elements that wear one.
Item {
    id: host
    property var element: null
    property var where: ({})
    property bool inset: true
    // Inside table rows: smaller texts and pictures, as the rows' layouts have them.
    property bool compact: false
    // Space a column keeps free at its top (under a clear navigation bar).
    property real contentTop: 0
    // The picture behind this element, which translucent panels show blurred.
    property Item backdrop: null
    // On the light frosted material: texts and tints drawn darker.
    property bool vibrant: false

    property ElementDelegate delegate: null
    property Item frame: null
    property string madeKind: ""

    readonly property var look: element && element.look ? element.look : null
    // The frame follows the side margins the core gives the element.
    readonly property real frameInset: element && element.sideMargin ? element.sideMargin : 0

    implicitWidth: delegate ? delegate.implicitWidth : 0
    implicitHeight: delegate ? delegate.implicitHeight : 0
    opacity: look ? look.alpha : 1
    clip: look !== null && look.rounded

    function sync() {
        var kind = element ? element.kind : ""
        if (kind !== madeKind) {
            madeKind = kind
            if (delegate) {
                delegate.visible = false
                delegate.destroy()
                delegate = null
            }
            var file = Kinds.elementFile(kind)
            if (file !== "") {
                delegate = Kinds.make(file, host, {
                    "element": element, "where": where, "inset": inset, "compact": compact,
                    "contentTop": contentTop, "backdrop": backdrop, "vibrant": vibrant, "width": host.width, "height": host.height
                })
                delegate.anchors.fill = host
            }
        } else if (delegate && delegate.element !== element) {
            delegate.element = element
        }
        // Read from the element itself: when it changes, `look` may not have caught up yet.
        var wearsFrame = Theme.dresses(element)
        if (wearsFrame && !frame) {
            frame = Kinds.make("ElementFrame.qml", host, { "z": -1 })
            frame.look = Qt.binding(function() { return host.look })
            frame.inset = Qt.binding(function() { return host.frameInset })
        } else if (!wearsFrame && frame) {
            frame.visible = false
            frame.destroy()
            frame = null
        }
    }
    // Made once the view is complete, with its place and size known; until then the values only
    // settle.
    property bool completed: false
    onElementChanged: if (completed) sync()
    onWhereChanged: if (delegate && delegate.where !== where) delegate.where = where
    onInsetChanged: if (delegate && delegate.inset !== inset) delegate.inset = inset
    onCompactChanged: if (delegate && delegate.compact !== compact) delegate.compact = compact
    onContentTopChanged: if (delegate && delegate.contentTop !== contentTop) delegate.contentTop = contentTop
    onBackdropChanged: if (delegate && delegate.backdrop !== backdrop) delegate.backdrop = backdrop
    onVibrantChanged: if (delegate && delegate.vibrant !== vibrant) delegate.vibrant = vibrant
    Component.onCompleted: {
        completed = true
        sync()
    }
}
