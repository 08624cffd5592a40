import QtQuick
import QtQuick.Layouts

// The shared row kinds drawn in the app's look, and a screen's own rows from their elements. Rows
// have clear backgrounds; texts sit 15 points from the edges; "SmallArrow-Right" marks rows that
// lead on; the "AndSeparator" rows draw their line along the bottom.
Item {
    id: cellView
    property var cell: null
    property var where: ({})
    property bool automaticHeight: false

    readonly property string type: cell ? cell.type : ""
    readonly property string accessibleText: {
        if (!cell)
            return ""
        switch (type) {
        case "label": case "selectableLabel": case "specialInstructions": return cell.text
        case "twoLabel": return cell.leftText + " " + cell.rightText
        case "selectableTwoLabel": return cell.headerText + " " + cell.detailText
        case "titleAndSubtitle": return cell.title + " " + cell.subtitle
        case "singleButton": return cell.button.title
        default: return cell.name
        }
    }

    implicitHeight: {
        switch (type) {
        case "custom": return customContent.implicitHeight
        case "selectableTwoLabel": return twoLabelColumn.implicitHeight + 24
        case "titleAndSubtitle": return titleColumn.implicitHeight + 20
        case "specialInstructions": return 120
        default: return 47
        }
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

    // OSTLabelAndSeparatorTableViewCell
    Item {
        anchors.fill: parent
        visible: cellView.type === "label"
        RowText {
            anchors.fill: parent
            anchors.leftMargin: Theme.edge
            anchors.rightMargin: Theme.edge + (labelArrow.visible ? labelArrow.width + Theme.edge : 0)
            horizontalAlignment: cellView.cell && cellView.cell.centred ? Text.AlignHCenter : Text.AlignLeft
            text: cellView.type === "label" ? cellView.cell.text : ""
        }
        Arrow {
            id: labelArrow
            visible: cellView.type === "label" && cellView.cell.arrow
            anchors.right: parent.right
            anchors.rightMargin: Theme.edge
            anchors.verticalCenter: parent.verticalCenter
        }
        BottomLine {}
    }

    // OSTTwoLabelAndSeparatorTableViewCell
    Item {
        anchors.fill: parent
        visible: cellView.type === "twoLabel"
        RowText {
            id: leftText
            anchors.left: parent.left
            anchors.leftMargin: Theme.edge
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.6)
            text: cellView.type === "twoLabel" ? cellView.cell.leftText : ""
        }
        RowText {
            anchors.right: parent.right
            anchors.rightMargin: cellView.type === "twoLabel" ? cellView.cell.rightInset : Theme.edge
            anchors.left: leftText.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: cellView.type === "twoLabel" ? cellView.cell.rightText : ""
        }
        Arrow {
            visible: cellView.type === "twoLabel" && cellView.cell.arrow
            anchors.right: parent.right
            anchors.rightMargin: Theme.edge
            anchors.verticalCenter: parent.verticalCenter
        }
        BottomLine {}
    }

    // OSTSelectableLabelAndSeparatorTableViewCell
    Item {
        anchors.fill: parent
        visible: cellView.type === "selectableLabel"
        RowText {
            anchors.fill: parent
            anchors.leftMargin: Theme.edge
            anchors.rightMargin: 2 * Theme.edge + 22
            text: cellView.type === "selectableLabel" ? cellView.cell.text : ""
        }
        Image {
            anchors.right: parent.right
            anchors.rightMargin: Theme.edge
            anchors.verticalCenter: parent.verticalCenter
            sourceSize.width: 22
            source: cellView.type === "selectableLabel" && cellView.cell.chosen
                    ? "image://ostrel/SelectionIndicator-Highlighted" : "image://ostrel/SelectionIndicator"
        }
        BottomLine {}
    }

    // OSTSelectableTwoLabelTableViewCell
    Item {
        anchors.fill: parent
        visible: cellView.type === "selectableTwoLabel"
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
                text: cellView.type === "selectableTwoLabel" ? cellView.cell.headerText : ""
            }
            RowText {
                width: parent.width
                font.pixelSize: 14
                wrapMode: Text.WordWrap
                elide: Text.ElideNone
                text: cellView.type === "selectableTwoLabel" ? cellView.cell.detailText : ""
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
                source: cellView.type === "selectableTwoLabel" && cellView.cell.selected
                        ? "image://ostrel/SelectionIndicator-Highlighted" : "image://ostrel/SelectionIndicator"
            }
            MouseArea {
                anchors.fill: parent
                enabled: cellView.type === "selectableTwoLabel"
                onClicked: bridge.tap(cellView.cell.buttonId, cellView.where)
            }
            Accessible.role: Accessible.CheckBox
            Accessible.name: cellView.type === "selectableTwoLabel" ? cellView.cell.headerText : ""
            Accessible.checkable: true
            Accessible.checked: cellView.type === "selectableTwoLabel" && cellView.cell.selected
            Accessible.onPressAction: bridge.tap(cellView.cell.buttonId, cellView.where)
        }
        BottomLine {}
    }

    // OSTSingleButtonTableViewCell
    ElementView {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        visible: cellView.type === "singleButton"
        element: cellView.type === "singleButton" ? cellView.cell.button : null
        where: cellView.where
        inset: true
    }

    // OSTTitleAndSubtitleTableViewCell
    Item {
        anchors.fill: parent
        visible: cellView.type === "titleAndSubtitle"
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
                text: cellView.type === "titleAndSubtitle" ? cellView.cell.title : ""
            }
            RowText {
                width: parent.width
                font.pixelSize: 13
                color: Theme.secondaryText
                text: cellView.type === "titleAndSubtitle" ? cellView.cell.subtitle : ""
            }
        }
        Arrow {
            id: titleArrow
            visible: cellView.type === "titleAndSubtitle" && cellView.cell.arrow
            anchors.right: parent.right
            anchors.rightMargin: Theme.edge
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    // OSTSpecialInstructionsTableViewCell
    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.edge
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        visible: cellView.type === "specialInstructions"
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
            text: cellView.type === "specialInstructions" ? cellView.cell.text : ""
            onTextChanged: {
                if (activeFocus && cellView.type === "specialInstructions" && text !== cellView.cell.text)
                    bridge.typeText(cellView.cell.textViewId, text, cellView.where)
            }
            Keys.onReturnPressed: function(event) { instructions.focus = false; event.accepted = true }
            Accessible.role: Accessible.EditableText
            Accessible.name: cellView.type === "specialInstructions" ? cellView.cell.textViewId : ""
        }
    }

    // A screen's own row: its elements top to bottom.
    ColumnLayout {
        id: customContent
        visible: cellView.type === "custom"
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: cellView.type === "custom" ? cellView.cell.children.length : 0
            delegate: ElementView {
                required property int index
                element: cellView.cell.children[index]
                where: cellView.where
                inset: true
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: implicitHeight
            }
        }
    }

    // The row's accessory image at its right edge.
    Image {
        visible: cellView.cell !== null && cellView.cell.accessory !== undefined && cellView.cell.accessory !== ""
        anchors.right: parent.right
        anchors.rightMargin: Theme.edge
        anchors.verticalCenter: parent.verticalCenter
        source: visible ? cellView.cell.accessory : ""
        fillMode: Image.PreserveAspectFit
    }
}
