pragma ComponentBehavior: Bound
import QtQuick

// Children top to bottom (vertical) or leading to trailing (horizontal). In a column, children that
// want the remaining height (a table, a map) share it; in a row, texts and fields share the width
// left by images, buttons and switches, and every child is centred on the row's middle. A column's
// backdrop picture (an image whose role is backdrop) lies behind the other children and fills the
// column; `contentTop` keeps the others clear of a clear navigation bar.
ElementDelegate {
    id: stack

    readonly property bool vertical: element.axis !== "horizontal"
    readonly property var children_: element.children ? element.children : []
    readonly property real gap: element.spacing ? element.spacing : 0
    readonly property real rowGap: gap
    readonly property real sideMargin: !vertical && element.sideMargin ? element.sideMargin : 0
    readonly property int backgroundIndex: {
        if (!vertical)
            return -1
        for (var i = 0; i < children_.length; ++i) {
            var child = children_[i]
            if (child.kind === "image" && child.backdrop === true)
                return i
        }
        return -1
    }

    // One row per child, keyed by its id (else its kind and how many of that kind come before it),
    // and changed row by row: a child that stays keeps its delegate, and with it the keyboard and
    // whatever the guest is typing, while others come and go around it.
    ListModel { id: keyed }
    function keyOf(list, i) {
        var child = list[i]
        if (child && child.id !== undefined && child.id !== "")
            return "id:" + child.id
        var kind = child ? child.kind : ""
        var seen = 0
        for (var j = 0; j < i; ++j) {
            if (list[j] && list[j].kind === kind && !(list[j].id !== undefined && list[j].id !== ""))
                ++seen
        }
        return kind + "#" + seen
    }
    function syncRows() {
        var keys = []
        for (var i = 0; i < children_.length; ++i)
            keys.push(keyOf(children_, i))
        for (var r = keyed.count - 1; r >= 0; --r) {
            if (keys.indexOf(keyed.get(r).key) < 0)
                keyed.remove(r)
        }
        for (var n = 0; n < keys.length; ++n) {
            if (n < keyed.count && keyed.get(n).key === keys[n])
                continue
            var found = -1
            for (var m = n + 1; m < keyed.count; ++m) {
                if (keyed.get(m).key === keys[n]) {
                    found = m
                    break
                }
            }
            if (found >= 0)
                keyed.move(found, n, 1)
            else
                keyed.insert(n, { "key": keys[n] })
        }
    }
    // Each delegate finds its element by its key, so none is handed another's while the rows catch up.
    readonly property var byKey: {
        var map = {}
        for (var i = 0; i < children_.length; ++i)
            map[keyOf(children_, i)] = children_[i]
        return map
    }
    readonly property string backgroundKey: backgroundIndex >= 0 ? keyOf(children_, backgroundIndex) : ""
    onChildren_Changed: syncRows()
    Component.onCompleted: syncRows()

    // An empty panel in a row is a spacer: when a row has spacers they take what is left, and the
    // other widening children keep the width of their content (a centred label between two spacers
    // must not be cut to a third of the row when its text is longer, as in another language).
    function isSpacer(child) {
        return child !== null && child !== undefined && child.kind === "panel"
            && (!child.children || child.children.length === 0)
    }
    readonly property bool hasSpacers: {
        if (vertical)
            return false
        for (var i = 0; i < children_.length; ++i) {
            if (isSpacer(children_[i]))
                return true
        }
        return false
    }
    function sharesRoom(child) {
        return widens(child) && (!hasSpacers || isSpacer(child))
    }

    function widens(child) {
        var kind = child ? child.kind : ""
        return kind === "label" || kind === "textfield" || kind === "searchbar" || kind === "textview"
            || kind === "segments" || kind === "richtext" || kind === "table" || kind === "map"
            || kind === "panel" || kind === "placeholder" || (kind === "stack" && child.axis === "vertical")
            || kind === "grid" || kind === "barcode"
    }

    // What is left for the children that stretch, shared between them.
    readonly property real share: {
        var count = repeater.count
        var fixed = 0
        var stretching = 0
        var shown = 0
        for (var i = 0; i < count; ++i) {
            var item = repeater.itemAt(i)
            if (!item || i === backgroundIndex)
                continue
            ++shown
            if (vertical ? item.stretches : sharesRoom(children_[i]))
                ++stretching
            else
                fixed += vertical ? item.implicitHeight : item.implicitWidth
        }
        var room = (vertical ? height - contentTop : width - 2 * sideMargin)
                   - fixed - (shown > 1 ? (shown - 1) * (vertical ? gap : rowGap) : 0)
        return stretching > 0 ? Math.max(0, room / stretching) : 0
    }

    implicitWidth: vertical ? Math.max(0, childrenWidth()) : grid.implicitWidth + 2 * sideMargin
    implicitHeight: grid.implicitHeight + contentTop

    function childrenWidth() {
        var widest = 0
        for (var i = 0; i < repeater.count; ++i) {
            var item = repeater.itemAt(i)
            if (item)
                widest = Math.max(widest, item.implicitWidth)
        }
        return widest
    }

    // The backdrop picture, made only for a stack that has one, under everything else.
    property Item backgroundItem: null
    Repeater {
        model: stack.backgroundIndex >= 0 ? 1 : 0
        delegate: Image {
            anchors.fill: parent
            source: stack.backgroundIndex >= 0 ? stack.children_[stack.backgroundIndex].source : ""
            fillMode: Image.PreserveAspectCrop
            clip: true
        }
        onItemAdded: function(index, item) { stack.backgroundItem = item }
        onItemRemoved: function(index, item) {
            if (stack.backgroundItem === item)
                stack.backgroundItem = null
        }
    }

    // One column, or one row whose children sit on its middle.
    Grid {
        id: grid
        x: stack.LayoutMirroring.enabled ? stack.width - width - stack.sideMargin : stack.sideMargin
        y: stack.vertical ? stack.contentTop : Math.max(0, (stack.height - height) / 2)
        columns: stack.vertical ? 1 : Math.max(1, stack.children_.length)
        columnSpacing: stack.rowGap
        rowSpacing: stack.gap
        verticalItemAlignment: Grid.AlignVCenter
        Repeater {
            id: repeater
            model: keyed
            delegate: ElementView {
                required property string key
                readonly property bool isBackground: key === stack.backgroundKey
                readonly property bool stretches: element ? element.expands === true : false
                visible: !isBackground
                element: isBackground || stack.byKey[key] === undefined ? null : stack.byKey[key]
                where: stack.where
                compact: stack.compact
                vibrant: stack.vibrant
                inset: stack.vertical ? stack.inset : false
                backdrop: stack.vertical && stack.backgroundItem ? stack.backgroundItem : stack.backdrop
                width: stack.vertical ? stack.width
                     : stack.sharesRoom(element) ? stack.share
                     : stack.widens(element) ? Math.min(implicitWidth, stack.width - 2 * stack.sideMargin)
                     : implicitWidth
                height: stack.vertical ? (isBackground ? 0 : (stretches ? stack.share : implicitHeight)) : implicitHeight
            }
        }
    }
}
