import QtQuick

// What every element's delegate is handed by the ElementView that makes it: the element's values,
// where it sits ({table, section, row} inside a table row), whether leaf controls keep the side
// margins, whether it sits in a row (smaller texts), the space a column keeps free at its top, and
// the picture behind it that translucent panels show blurred, and whether it sits on the light frosted
// material (texts and tints drawn darker there). It is named after its element's id.
Item {
    objectName: element && element.id !== undefined ? element.id : ""
    property var element: ({})
    property var where: ({})
    property bool inset: true
    property bool compact: false
    property real contentTop: 0
    property Item backdrop: null
    property bool vibrant: false
    // What the core keeps free at the element's sides (a screen edge across a column).
    readonly property real sideInset: element && element.sideMargin ? element.sideMargin : 0
}
