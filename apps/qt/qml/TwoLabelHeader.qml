import QtQuick

// OSTTwoLabelAndSeparatorHeaderCell: a left and a right text, lined up with the rows' right texts,
// and the separator line when asked.
Item {
    id: header
    property var view: ({})

    HeaderText {
        anchors.left: parent.left
        anchors.leftMargin: Theme.edge
        anchors.verticalCenter: parent.verticalCenter
        text: header.view.leftText !== undefined ? header.view.leftText : ""
    }
    HeaderText {
        anchors.right: parent.right
        anchors.rightMargin: header.view.rightInset !== undefined ? header.view.rightInset : Theme.edge
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: header.view.rightText !== undefined ? header.view.rightText : ""
    }
    Rectangle {
        visible: header.view.separator === true
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
