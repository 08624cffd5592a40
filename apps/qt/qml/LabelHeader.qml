import QtQuick

// OSTLabelAndSeparatorHeaderCell, and OSTImageLabelAndSeparatorHeaderCell with its image left of
// the text.
RowContent {
    id: header

    Row {
        anchors.left: parent.left
        anchors.leftMargin: header.view.edge
        anchors.right: parent.right
        anchors.rightMargin: header.view.edge
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: header.view.type === "imageLabel"
            // The header icons are drawn dark for the light ground; in the dark they take the text's grey.
            source: header.view.type !== "imageLabel" ? ""
                  : (Theme.dark ? Theme.tinted(header.view.image, Theme.secondaryText) : header.view.image)
            sourceSize.height: 22
            fillMode: Image.PreserveAspectFit
        }
        HeaderText {
            anchors.verticalCenter: parent.verticalCenter
            text: header.view.text !== undefined ? header.view.text : ""
        }
    }
}
