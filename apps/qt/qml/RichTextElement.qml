import QtQuick
import Ostrel

// An HTML page with its style sheets, its base folder resolving relative images; every link goes to
// the screen first and is opened only when the screen lets it through.
ElementDelegate {
    id: rich

    readonly property bool scrolls: element.scroll !== false

    implicitWidth: 300
    implicitHeight: scrolls ? 300 : page.implicitHeight

    Rectangle {
        anchors.fill: parent
        // The pages' style sheets are written for a light ground: in the dark they keep a light plate.
        visible: rich.element.opaque === true || Theme.dark
        color: Theme.dark ? Theme.plate : Theme.surface
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: page.implicitHeight
        interactive: rich.scrolls && contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Text {
            id: page
            width: flick.width
            padding: 10
            leftPadding: rich.sideInset > 0 ? rich.sideInset : 10
            rightPadding: rich.sideInset > 0 ? rich.sideInset : 10
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            text: rich.element.html !== undefined ? rich.element.html : ""
            baseUrl: rich.element.baseUrl ? rich.element.baseUrl : ""
            color: Theme.dark ? Theme.plateText : Theme.text
            font.family: Theme.family
            font.pixelSize: Theme.scaled(15)
            onLinkActivated: function(link) { Bridge.followLink(rich.element.id, link) }
            Accessible.role: Accessible.Document
            Accessible.name: rich.element.accessibilityName

            HoverHandler {
                cursorShape: page.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }
}
