pragma Singleton
import QtQuick

// The one registry of the files that draw what the state names: each element kind, each shared row
// cell, each section header view and each layer over the screens. A kind with no file here is reported as an error, which fails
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
    readonly property var layerFiles: ({
        "screen": "ModalScreen.qml", "alert": "AlertView.qml", "sheet": "ActionSheetView.qml", "hud": "ProgressHud.qml"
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
    function layerFile(kind) {
        return fileIn(layerFiles, "layer", kind)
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
}
