import QtQuick
import QtQuick.Layouts

// The shared row kinds drawn in the app's look, and a screen's own rows from their elements; only the
// row's own kind is made. Rows have clear backgrounds; texts sit 15 points from the edges;
// "SmallArrow-Right" marks rows that lead on; the "AndSeparator" rows draw their line along the bottom.
Item {
    id: cellView
    property var cell: null
    property var where: ({})
    property bool automaticHeight: false

    readonly property string type: cell ? cell.type : ""
    readonly property var data_: cell ? cell : ({})
    readonly property string accessibleText: {
        switch (type) {
        case "label": case "selectableLabel": case "specialInstructions": return data_.text
        case "twoLabel": return data_.leftText + " " + data_.rightText
        case "selectableTwoLabel": return data_.headerText + " " + data_.detailText
        case "titleAndSubtitle": return data_.title + " " + data_.subtitle
        case "singleButton": return data_.button.title
        case "": return ""
        default: return data_.name
        }
    }

    implicitHeight: {
        switch (type) {
        case "custom": case "selectableTwoLabel": case "titleAndSubtitle":
            return loader.item ? loader.item.implicitHeight : 47
        case "specialInstructions": return 120
        default: return 47
        }
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: {
            switch (cellView.type) {
            case "label": return labelCell
            case "twoLabel": return twoLabelCell
            case "selectableLabel": return selectableLabelCell
            case "selectableTwoLabel": return selectableTwoLabelCell
            case "singleButton": return singleButtonCell
            case "titleAndSubtitle": return titleAndSubtitleCell
            case "specialInstructions": return specialInstructionsCell
            case "custom": return customCell
            default: return null
            }
        }
    }

    // The row's accessory image at its right edge.
    Image {
        visible: cellView.data_.accessory !== undefined && cellView.data_.accessory !== ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.edge
        anchors.verticalCenter: parent.verticalCenter
        source: visible ? cellView.data_.accessory : ""
        fillMode: Image.PreserveAspectFit
    }

    component Arrow: Image {
        source: "image://ostrel/SmallArrow-Right"
        sourceSize.width: 8
        fillMode: Image.PreserveAspectFit
    }
    component RowText: Text {
        color: Theme.text
        font.family: Theme.family
        font.pixelSize: Theme.bodySize
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    component BottomLine: Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.edge
        height: 1
        color: Theme.separator
    }

    Component {
        id: labelCell  // OSTLabelAndSeparatorTableViewCell
        Item {
            RowText {
                anchors.fill: parent
                anchors.leftMargin: Theme.edge
                anchors.rightMargin: Theme.edge + (labelArrow.visible ? labelArrow.width + Theme.edge : 0)
                horizontalAlignment: cellView.data_.centred ? Text.AlignHCenter : Text.AlignLeft
                text: cellView.data_.text !== undefined ? cellView.data_.text : ""
            }
            Arrow {
                id: labelArrow
                visible: cellView.data_.arrow === true
                anchors.right: parent.right
                anchors.rightMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
            }
            BottomLine {}
        }
    }

    Component {
        id: twoLabelCell  // OSTTwoLabelAndSeparatorTableViewCell
        Item {
            RowText {
                id: leftText
                anchors.left: parent.left
                anchors.leftMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width * 0.6)
                text: cellView.data_.leftText !== undefined ? cellView.data_.leftText : ""
            }
            RowText {
                anchors.right: parent.right
                anchors.rightMargin: cellView.data_.rightInset !== undefined ? cellView.data_.rightInset : Theme.edge
                anchors.left: leftText.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: cellView.data_.rightText !== undefined ? cellView.data_.rightText : ""
            }
            Arrow {
                visible: cellView.data_.arrow === true
                anchors.right: parent.right
                anchors.rightMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
            }
            BottomLine {}
        }
    }

    Component {
        id: selectableLabelCell  // OSTSelectableLabelAndSeparatorTableViewCell
        Item {
            RowText {
                anchors.fill: parent
                anchors.leftMargin: Theme.edge
                anchors.rightMargin: 2 * Theme.edge + 22
                text: cellView.data_.text !== undefined ? cellView.data_.text : ""
            }
            Image {
                anchors.right: parent.right
                anchors.rightMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
                sourceSize.width: 22
                source: cellView.data_.chosen ? "image://ostrel/SelectionIndicator-Highlighted"
                                              : "image://ostrel/SelectionIndicator"
            }
            BottomLine {}
        }
    }

    Component {
        id: selectableTwoLabelCell  // OSTSelectableTwoLabelTableViewCell
        Item {
            implicitHeight: twoLabelColumn.implicitHeight + 24
            Column {
                id: twoLabelColumn
                anchors.left: parent.left
                anchors.leftMargin: Theme.edge
                anchors.right: selectButton.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                RowText {
                    width: parent.width
                    font.weight: Font.Medium
                    text: cellView.data_.headerText !== undefined ? cellView.data_.headerText : ""
                }
                RowText {
                    width: parent.width
                    font.pixelSize: 14
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    text: cellView.data_.detailText !== undefined ? cellView.data_.detailText : ""
                }
            }
            Item {
                id: selectButton
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 44 + Theme.edge
                height: 44
                Image {
                    anchors.centerIn: parent
                    sourceSize.width: 22
                    source: cellView.data_.selected ? "image://ostrel/SelectionIndicator-Highlighted"
                                                    : "image://ostrel/SelectionIndicator"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bridge.tap(cellView.data_.buttonId, cellView.where)
                }
                Accessible.role: Accessible.CheckBox
                Accessible.name: cellView.data_.headerText !== undefined ? cellView.data_.headerText : ""
                Accessible.checkable: true
                Accessible.checked: cellView.data_.selected === true
                Accessible.onPressAction: bridge.tap(cellView.data_.buttonId, cellView.where)
            }
            BottomLine {}
        }
    }

    Component {
        id: singleButtonCell  // OSTSingleButtonTableViewCell
        Item {
            ElementView {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                element: cellView.data_.button !== undefined ? cellView.data_.button : null
                where: cellView.where
                inset: true
            }
        }
    }

    Component {
        id: titleAndSubtitleCell  // OSTTitleAndSubtitleTableViewCell
        Item {
            implicitHeight: titleColumn.implicitHeight + 20
            Column {
                id: titleColumn
                anchors.left: parent.left
                anchors.leftMargin: Theme.edge
                anchors.right: parent.right
                anchors.rightMargin: Theme.edge + (titleArrow.visible ? titleArrow.width + Theme.edge : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 3
                RowText {
                    width: parent.width
                    text: cellView.data_.title !== undefined ? cellView.data_.title : ""
                }
                RowText {
                    width: parent.width
                    font.pixelSize: 13
                    color: Theme.secondaryText
                    text: cellView.data_.subtitle !== undefined ? cellView.data_.subtitle : ""
                }
            }
            Arrow {
                id: titleArrow
                visible: cellView.data_.arrow === true
                anchors.right: parent.right
                anchors.rightMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Component {
        id: specialInstructionsCell  // OSTSpecialInstructionsTableViewCell
        Item {
            Rectangle {
                anchors.fill: parent
                anchors.margins: Theme.edge
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                color: "white"
                border.width: 1
                border.color: Theme.border
                radius: 5
                clip: true
                TextEdit {
                    id: instructions
                    anchors.fill: parent
                    padding: 10
                    wrapMode: TextEdit.Wrap
                    color: Theme.text
                    font.family: Theme.family
                    font.pixelSize: 15
                    text: cellView.data_.text !== undefined ? cellView.data_.text : ""
                    onTextChanged: {
                        if (activeFocus && text !== cellView.data_.text)
                            bridge.typeText(cellView.data_.textViewId, text, cellView.where)
                    }
                    Keys.onReturnPressed: function(event) { instructions.focus = false; event.accepted = true }
                    Accessible.role: Accessible.EditableText
                    Accessible.name: cellView.data_.textViewId !== undefined ? cellView.data_.textViewId : ""
                }
            }
        }
    }

    Component {
        id: customCell  // a screen's own row: its elements top to bottom, centred in the row
        Item {
            id: custom
            readonly property var children_: cellView.data_.children !== undefined ? cellView.data_.children : []
            readonly property bool anyExpands: {
                for (var i = 0; i < children_.length; ++i) {
                    if (children_[i].expands)
                        return true
                }
                return false
            }
            implicitHeight: column.implicitHeight
            ColumnLayout {
                id: column
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: custom.anyExpands ? parent.height : Math.min(implicitHeight, parent.height)
                spacing: 0
                Repeater {
                    model: custom.children_.length
                    delegate: ElementView {
                        required property int index
                        element: custom.children_[index]
                        where: cellView.where
                        inset: true
                        compact: true
                        Layout.fillWidth: true
                        Layout.fillHeight: element ? element.expands === true : false
                        Layout.preferredHeight: element && element.expands ? -1 : implicitHeight
                    }
                }
            }
        }
    }
}
