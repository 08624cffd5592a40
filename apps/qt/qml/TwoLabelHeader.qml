import QtQuick

// OSTTwoLabelAndSeparatorHeaderCell: a left and a right text, lined up with the rows' right texts,
// and the separator line when asked. A total is set larger and bold, the strongest line of its table.
RowContent {
    id: header
    readonly property bool emphasized: view.emphasized === true

    HeaderText {
        anchors.left: parent.left
        anchors.leftMargin: header.view.edge
        anchors.verticalCenter: parent.verticalCenter
        text: header.view.leftText !== undefined ? header.view.leftText : ""
        font.pixelSize: Theme.scaled(header.emphasized ? 18 : 14)
        font.weight: header.emphasized ? Font.Bold : Font.Medium
    }
    HeaderText {
        anchors.right: parent.right
        anchors.rightMargin: header.view.rightInset !== undefined ? header.view.rightInset : header.view.edge
        anchors.verticalCenter: parent.verticalCenter
        horizontalAlignment: Text.AlignRight
        text: header.view.rightText !== undefined ? header.view.rightText : ""
        font.pixelSize: Theme.scaled(header.emphasized ? 18 : 14)
        font.weight: header.emphasized ? Font.Bold : Font.Medium
    }
    Rectangle {
        visible: header.view.separator === true
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.separator
    }
}
