import QtQuick
import QtQuick.Layouts

// The shared section header and footer views on the screen background, and a screen's own from
// their elements; only the view's own kind is made.
Item {
    id: headerView
    property var view: null

    readonly property string type: view ? view.type : ""
    readonly property var data_: view ? view : ({})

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

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (headerView.type) {
            case "label": case "imageLabel": return labelHeader
            case "twoLabel": return twoLabelHeader
            case "separator": return separatorHeader
            case "custom": return customHeader
            default: return null
            }
        }
    }

    Component {
        id: labelHeader  // OSTLabelAndSeparatorHeaderCell and OSTImageLabelAndSeparatorHeaderCell
        Item {
            Row {
                anchors.left: parent.left
                anchors.leftMargin: Theme.edge
                anchors.right: parent.right
                anchors.rightMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: headerView.type === "imageLabel"
                    source: headerView.type === "imageLabel" ? headerView.data_.image : ""
                    sourceSize.height: 22
                    fillMode: Image.PreserveAspectFit
                }
                HeaderText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: headerView.data_.text !== undefined ? headerView.data_.text : ""
                }
            }
        }
    }

    Component {
        id: twoLabelHeader  // OSTTwoLabelAndSeparatorHeaderCell
        Item {
            HeaderText {
                anchors.left: parent.left
                anchors.leftMargin: Theme.edge
                anchors.verticalCenter: parent.verticalCenter
                text: headerView.data_.leftText !== undefined ? headerView.data_.leftText : ""
            }
            HeaderText {
                anchors.right: parent.right
                anchors.rightMargin: headerView.data_.rightInset !== undefined ? headerView.data_.rightInset : Theme.edge
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: headerView.data_.rightText !== undefined ? headerView.data_.rightText : ""
            }
            Rectangle {
                visible: headerView.data_.separator === true
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.separator
            }
        }
    }

    Component {
        id: separatorHeader  // OSTSeparatorHeaderCell: a spacer with a line along its bottom
        Item {
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: Theme.separator
            }
        }
    }

    Component {
        id: customHeader
        ColumnLayout {
            spacing: 0
            Repeater {
                model: headerView.data_.children !== undefined ? headerView.data_.children.length : 0
                delegate: ElementView {
                    required property int index
                    element: headerView.data_.children[index]
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: implicitHeight
                }
            }
        }
    }
}
