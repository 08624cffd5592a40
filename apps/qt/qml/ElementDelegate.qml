import QtQuick

// What every element's delegate reads from the slot that draws it (ElementSlot): the element's
// values and its children's model, where it sits ({table, section, row} inside a table row), whether
// leaf controls keep the side margins, whether it sits in a table row (smaller texts), whether it
// is on the light frosted material (texts and tints drawn darker), the space a column keeps free at
// its top and the picture behind it that translucent panels show blurred. It is named after its
// element's id.
Item {
    readonly property ElementSlot slot: parent as ElementSlot
    readonly property var element: slot ? slot.element : ({})
    readonly property var items: slot ? slot.items : null
    readonly property var where: element.where !== undefined ? element.where : ({})
    readonly property bool compact: element.compact === true
    readonly property bool vibrant: element.vibrant === true
    readonly property real contentTop: slot ? slot.contentTop : 0
    readonly property Item backdrop: slot ? slot.backdrop : null
    // What the core keeps free at the element's sides (a screen edge across a column).
    readonly property real sideInset: element.sideMargin ? element.sideMargin : 0

    objectName: element.id !== undefined ? element.id : ""
}
