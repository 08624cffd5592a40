pragma Singleton
import QtQuick

// The one registry of the files that draw what the state names: each element kind, each shared row
// cell and each section header view. A kind with no file here is reported as an error, which fails
// --self-test, rather than drawing nothing.
QtObject {
    readonly property var elementFiles: ({
        "stack": "StackElement.qml", "label": "LabelElement.qml", "image": "ImageElement.qml",
        "button": "ButtonElement.qml", "textfield": "TextFieldElement.qml", "textview": "TextViewElement.qml",
        "switch": "SwitchElement.qml", "table": "TableElement.qml", "grid": "GridElement.qml",
        "picker": "PickerElement.qml", "stepper": "StepperElement.qml", "segments": "SegmentedElement.qml",
        "searchbar": "SearchBarElement.qml", "richtext": "RichTextElement.qml", "map": "MapElement.qml",
        "barcode": "BarcodeElement.qml", "panel": "PanelElement.qml", "placeholder": "PlaceholderElement.qml"
    })
    readonly property var cellFiles: ({
        "label": "LabelCell.qml", "twoLabel": "TwoLabelCell.qml", "selectableLabel": "SelectableLabelCell.qml",
        "selectableTwoLabel": "SelectableTwoLabelCell.qml", "singleButton": "SingleButtonCell.qml",
        "titleAndSubtitle": "TitleAndSubtitleCell.qml", "specialInstructions": "SpecialInstructionsCell.qml",
        "custom": "CustomCell.qml"
    })
    readonly property var headerFiles: ({
        "label": "LabelHeader.qml", "imageLabel": "LabelHeader.qml", "twoLabel": "TwoLabelHeader.qml",
        "separator": "SeparatorHeader.qml", "custom": "CustomHeader.qml"
    })

    // The file that draws `kind` among `files`; "" for no kind at all (an empty place) and, with an
    // error naming it, for a kind nothing draws.
    function fileIn(files, family, kind) {
        if (kind === undefined || kind === null || kind === "")
            return ""
        var file = files[kind]
        if (file === undefined) {
            console.error("Kinds: no QML file draws the " + family + " \"" + kind + "\"")
            return ""
        }
        return file
    }
    function elementFile(kind) {
        return fileIn(elementFiles, "element kind", kind)
    }
    function cellFile(type) {
        return fileIn(cellFiles, "row cell", type)
    }
    function headerFile(type) {
        return fileIn(headerFiles, "header view", type)
    }

    // The file of a table item: a row's cell, a section's header or footer view; "" for a gap.
    function tableItemFile(item) {
        if (item.type === "row")
            return cellFile(item.cell ? item.cell.type : "")
        if (item.type === "header" || item.type === "footer")
            return headerFile(item.view ? item.view.type : "")
        return ""
    }

    // An object of `file`, made at once in `parent` and handed `properties` as they are: an object
    // made with createObject would get a copy of each value (an element and everything in it).
    // A file's components are kept for the next object rather than made for each. A component
    // makes one object at a time, and an element may hold others of its kind while it is being
    // made (a column in a column, a table in a row), so each is lent out while it makes one and
    // another is made when none is free.
    property var idleComponents: ({})
    function make(file, parent, properties) {
        var idle = idleComponents[file]
        if (idle === undefined) {
            idle = []
            idleComponents[file] = idle
        }
        var component = idle.length > 0 ? idle.pop() : Qt.createComponent(file)
        var made = component.incubateObject(parent, properties, Qt.Synchronous).object
        idle.push(component)
        return made
    }
}
