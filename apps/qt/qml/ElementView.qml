import QtQuick

// Any element of a screen's body: loads the delegate of its kind and dresses its frame (border,
// rounded corners, background, alpha). `where` locates it inside a table row ({table, section,
// row}) so that its events name the row; `inset` asks leaf controls for the 15-point side margins.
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

    readonly property string kind: element ? element.kind : ""
    readonly property var look: element && element.look ? element.look : null
    // Leaf controls keep 15 points from the sides; their frame follows them.
    readonly property real frameInset: inset && (kind === "textfield" || kind === "textview" || kind === "label"
                                                 || kind === "segments" || (kind === "button" && element.styled)
                                                 || (kind === "stack" && element.axis === "horizontal"))
                                       ? Theme.edge : 0

    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    opacity: look ? look.alpha : 1
    clip: look !== null && look.rounded

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: host.frameInset
        anchors.rightMargin: host.frameInset
        visible: host.look !== null && (host.look.border || host.look.background !== "")
        color: host.look && host.look.background !== "" ? host.look.background : "transparent"
        border.width: host.look && host.look.border ? 1 : 0
        border.color: Theme.border
        radius: host.look && host.look.rounded ? 5 : 0
    }

    Loader {
        id: loader
        anchors.fill: parent
        source: {
            switch (host.kind) {
            case "stack": return "StackElement.qml"
            case "label": return "LabelElement.qml"
            case "image": return "ImageElement.qml"
            case "button": return "ButtonElement.qml"
            case "textfield": return "TextFieldElement.qml"
            case "textview": return "TextViewElement.qml"
            case "switch": return "SwitchElement.qml"
            case "table": return "TableElement.qml"
            case "grid": return "GridElement.qml"
            case "picker": return "PickerElement.qml"
            case "stepper": return "StepperElement.qml"
            case "segments": return "SegmentedElement.qml"
            case "searchbar": return "SearchBarElement.qml"
            case "richtext": return "RichTextElement.qml"
            case "map": return "MapElement.qml"
            case "barcode": return "BarcodeElement.qml"
            case "panel": return "PanelElement.qml"
            case "placeholder": return "PlaceholderElement.qml"
            default: return ""
            }
        }
    }
    Binding { target: loader.item; property: "element"; value: host.element ? host.element : ({}); when: loader.item !== null }
    Binding { target: loader.item; property: "where"; value: host.where; when: loader.item !== null }
    Binding { target: loader.item; property: "inset"; value: host.inset; when: loader.item !== null }
    Binding { target: loader.item; property: "compact"; value: host.compact; when: loader.item !== null }
    Binding { target: loader.item; property: "contentTop"; value: host.contentTop; when: loader.item !== null }
    Binding { target: loader.item; property: "backdrop"; value: host.backdrop; when: loader.item !== null }
}
