import QtQuick
import QtQuick.Layouts

// The shared section header and footer views on the screen background, and a screen's own from
// their elements.
Item {
    id: headerView
    property var view: null

    readonly property string type: view ? view.type : ""

    component HeaderText: Text {
        color: Theme.text
        font.family: Theme.family
        font.pixelSize: 14
        font.weight: Font.Medium
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }

    Rectangle {
        anchors.fill: parent
        visible: headerView.type !== "custom" && headerView.type !== ""
        color: Theme.background
    }

    // OSTLabelAndSeparatorHeaderCell and OSTImageLabelAndSeparatorHeaderCell
    Row {
        visible: headerView.type === "label" || headerView.type === "imageLabel"
        anchors.left: parent.left
        anchors.leftMargin: Theme.edge
        anchors.right: parent.right
        anchors.rightMargin: Theme.edge
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        Image {
            anchors.verticalCenter: parent.verticalCenter
            visible: headerView.type === "imageLabel"
            source: headerView.type === "imageLabel" ? headerView.view.image : ""
            sourceSize.height: 22
            fillMode: Image.PreserveAspectFit
        }
        HeaderText {
            anchors.verticalCenter: parent.verticalCenter
            text: headerView.type === "label" || headerView.type === "imageLabel" ? headerView.view.text : ""
        }
    }

    // OSTTwoLabelAndSeparatorHeaderCell
    Item {
        anchors.fill: parent
        visible: headerView.type === "twoLabel"
        HeaderText {
            anchors.left: parent.left
            anchors.leftMargin: Theme.edge
            anchors.verticalCenter: parent.verticalCenter
            text: headerView.type === "twoLabel" ? headerView.view.leftText : ""
        }
        HeaderText {
            anchors.right: parent.right
            anchors.rightMargin: headerView.type === "twoLabel" ? headerView.view.rightInset : Theme.edge
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: headerView.type === "twoLabel" ? headerView.view.rightText : ""
        }
        Rectangle {
            visible: headerView.type === "twoLabel" && headerView.view.separator
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.separator
        }
    }

    // OSTSeparatorHeaderCell: a spacer with a line along its bottom.
    Rectangle {
        visible: headerView.type === "separator"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.separator
    }

    ColumnLayout {
        visible: headerView.type === "custom"
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: headerView.type === "custom" ? headerView.view.children.length : 0
            delegate: ElementView {
                required property int index
                element: headerView.view.children[index]
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredHeight: implicitHeight
            }
        }
    }
}
