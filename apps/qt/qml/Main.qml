pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// The phone: the root screen (in the side-menu container when there is one) and the layers in front
// of it in the core's order: modal screens and alerts, the progress HUD, and the alerts the core puts
// above the HUD. Everything shown comes from Bridge.layers.
Window {
    id: phone
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: layers.texts.title
    color: Theme.menuBackground

    readonly property WindowLayers layers: Bridge.layers
    readonly property bool menuOpen: layers.menuOpen
    // The layer in front, which has the keyboard; null when only the root is shown.
    property PresentedLayer frontLayer: null
    // In a language written right to left every layer mirrors its layout: anchors, rows, text
    // alignment, the navigation bar's sides and the side of the menu.
    readonly property bool mirrored: Bridge.rightToLeft

    Item {
        id: rootLayer
        // Named, as the layers in front of it are, for the checks of what each layer shows.
        objectName: "rootLayer"
        anchors.fill: parent
        LayoutMirroring.enabled: phone.mirrored
        LayoutMirroring.childrenInherit: true

        // The menu lies under the right-hand side of the top screen.
        Loader {
            id: menuScreen
            anchors.right: parent.right
            width: Math.min(Theme.menuWidth, parent.width - 60)
            height: parent.height
            active: phone.layers.menu !== null && phone.layers.menu !== undefined
            // Named by file: the window's first frame does not wait for it.
            source: "SideMenuView.qml"
        }

        ScreenView {
            id: topScreen
            width: parent.width
            height: parent.height
            x: phone.menuOpen ? (phone.mirrored ? menuScreen.width : -menuScreen.width) : 0
            screen: phone.layers.top
            transition: phone.layers.transition
            Behavior on x {
                enabled: Bridge.animationsEnabled
                NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
            }

            // The strip of the top screen left showing closes the menu.
            MouseArea {
                anchors.fill: parent
                visible: phone.menuOpen
                Accessible.role: Accessible.Button
                Accessible.name: phone.layers.texts.closeMenu
                onClicked: Bridge.closeMenu()
            }
        }
    }

    Repeater {
        id: presentedLayers
        model: phone.layers.front
        onItemAdded: phone.updateKeyLayer()
        // Told before the layer goes: looked at again once it has gone.
        onItemRemoved: Qt.callLater(phone.updateKeyLayer)
        delegate: PresentedLayer {
            LayoutMirroring.enabled: phone.mirrored
            LayoutMirroring.childrenInherit: true
            width: phone.width
            height: phone.height
        }
    }

    // The notice that what is shown may be out of date: a bar along the bottom edge that takes no taps.
    Rectangle {
        objectName: "noticeBar"
        LayoutMirroring.enabled: phone.mirrored
        LayoutMirroring.childrenInherit: true
        visible: phone.layers.notice.length > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: noticeText.implicitHeight + 16
        color: Theme.noticeBackground
        border.color: Theme.noticeBorder
        Text {
            textFormat: Text.PlainText
            id: noticeText
            anchors.fill: parent
            anchors.margins: 8
            text: phone.layers.notice
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.scaled(13)
            color: Theme.noticeText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // The build's own tools over the window, where it has any.
    Loader {
        id: toolsLayer
        anchors.fill: parent
        source: Bridge.toolsLayer
    }

    // The keyboard reaches the layer in front: the top modal screen or alert, else the open side
    // menu, else the top screen.
    function updateKeyLayer() {
        var count = presentedLayers.count
        phone.frontLayer = count > 0 ? presentedLayers.itemAt(count - 1) as PresentedLayer : null
        keyboard.layer = phone.frontLayer !== null ? phone.frontLayer
                                                   : (phone.menuOpen && menuScreen.item ? menuScreen.item : topScreen)
    }
    onMenuOpenChanged: updateKeyLayer()
    Component.onCompleted: updateKeyLayer()
    Connections {
        target: menuScreen
        function onLoaded() { phone.updateKeyLayer() }
    }

    // Escape answers an alert with its cancel action (or its only one), else closes the top modal
    // screen as its close (or back) bar button would, else closes the side menu.
    function closeByEscapeKey() {
        var front = phone.frontLayer
        if (front !== null) {
            if (front.kind === "alert" || front.kind === "sheet")
                phone.answerAlertByEscape(front.element.actions)
            else if (front.kind === "screen" && front.element.bar)
                phone.closeByEscape(front.element.bar)
        } else if (phone.menuOpen) {
            Bridge.closeMenu()
        }
    }
    function answerAlertByEscape(actions) {
        for (var i = 0; i < actions.length; ++i) {
            if (actions[i].style === "cancel") {
                Bridge.chooseAlertAction(i)
                return
            }
        }
        if (actions.length === 1)
            Bridge.chooseAlertAction(0)
    }
    function closeByEscape(bar) {
        var items = bar.left.concat(bar.right)
        var wanted = ["closeButton", "backButton"]
        for (var w = 0; w < wanted.length; ++w) {
            for (var i = 0; i < items.length; ++i) {
                if (items[i].id === wanted[w]) {
                    Bridge.tapBarButton(wanted[w])
                    return
                }
            }
        }
    }

    KeyboardNavigator {
        id: keyboard
        enabled: !(toolsLayer.item && toolsLayer.item.open)
        // Under the HUD the keys go nowhere; an alert the core puts above it takes them.
        blocked: phone.frontLayer !== null && phone.frontLayer.kind === "hud"
        onEscapePressed: phone.closeByEscapeKey()
    }
}
