import QtQuick
import Ostrel

// A button with a title, an image or both: the app's two framed looks, or the plain tinted one.
// A disabled button is dimmed and takes no taps.
ElementDelegate {
    id: button

    readonly property bool styled: element.styled === true
    readonly property bool enabled_: element.enabled !== false
    readonly property bool hasImage: element.image !== undefined && element.image !== ""
    readonly property bool hasTitle: element.title !== undefined && element.title !== ""

    // A plain button keeps a fingertip's room around it in the layout, so its hit area does not
    // reach over its neighbours.
    implicitWidth: (styled ? Math.max(120, content.implicitWidth + 32)
                           : Math.max(content.implicitWidth + 8, Theme.minimumTarget))
                   + 2 * sideInset
    implicitHeight: styled ? Theme.controlHeight : Math.max(content.implicitHeight + 8, Theme.minimumTarget)
    opacity: enabled_ ? 1 : 0.4

    // Reached by Tab; Return, Enter and Space press it. The filled button is its form's main one,
    // which Return in the form's fields presses.
    activeFocusOnTab: enabled_
    readonly property bool formDefault: element.prominent === true
    function activate() {
        if (enabled_)
            Bridge.tap(element.id, where)
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.leftMargin: button.sideInset
        anchors.rightMargin: button.sideInset
        color: Theme.colorOr(button.element.buttonBackground, "transparent")
        border.width: button.element.framed ? 1 : 0
        border.color: Theme.border
        radius: button.element.roundedFrame ? 5 : 0

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "black"
            opacity: area.pressed ? 0.12 : 0
        }

        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            Image {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.hasImage
                source: button.hasImage ? button.element.image : ""
                mirror: LayoutMirroring.enabled && Theme.pointsAlongLine(source)
                fillMode: Image.PreserveAspectFit
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                visible: button.hasTitle
                text: button.hasTitle ? button.element.title : ""
                readonly property color tint: Theme.textColorOr(button.element.titleColor, button.vibrant ? Theme.lightTint : Theme.blue)
                color: button.vibrant ? Theme.onLightMaterial(tint) : tint
                font.family: Theme.fontFamily(button.element.font)
                font.weight: Theme.fontWeight(button.element.font, Font.Medium)
                font.pixelSize: Theme.fontSize(button.element.font, 16)
            }
        }
    }

    FocusRing {
        anchors.fill: frame
        visible: button.activeFocus
    }

    HitArea {
        id: area
        parent: frame
        enabled: button.enabled_
        onClicked: Bridge.tap(button.element.id, button.where)

        Accessible.role: Accessible.Button
        Accessible.name: button.element.accessibilityName
        Accessible.onPressAction: button.activate()
    }
}
