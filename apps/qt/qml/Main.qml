pragma ComponentBehavior: Bound
import QtQuick
import Ostrel

// The phone: the root screen (in the side-menu container when there is one), the modal screens and
// alerts over it, and the progress HUD over everything. Everything shown comes from Bridge.state.
Window {
    id: phone
    width: 390
    height: 844
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: uiState.texts.title
    color: Theme.menuBackground

    readonly property var uiState: Bridge.state
    readonly property var sideMenu: uiState.sideMenu ? uiState.sideMenu : null
    readonly property bool menuOpen: sideMenu !== null && sideMenu.open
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
            active: phone.sideMenu !== null && phone.sideMenu.menu !== null && phone.sideMenu.menu !== undefined
            source: "ScreenView.qml"
        }
        Binding {
            target: menuScreen.item
            property: "screen"
            value: phone.sideMenu && phone.sideMenu.menu ? phone.sideMenu.menu : null
            when: menuScreen.item !== null
        }
        Binding {
            target: menuScreen.item
            property: "fallbackBackground"
            value: Theme.menuBackground
            when: menuScreen.item !== null
        }

        ScreenView {
            id: topScreen
            width: parent.width
            height: parent.height
            x: phone.menuOpen ? (phone.mirrored ? menuScreen.width : -menuScreen.width) : 0
            screen: phone.uiState.screen ? phone.uiState.screen : null
            transition: phone.uiState.transition ? phone.uiState.transition : null
            Behavior on x {
                enabled: Bridge.animationsEnabled
                NumberAnimation { duration: 250; easing.type: Easing.OutCubic }
            }

            // The strip of the top screen left showing closes the menu.
            MouseArea {
                anchors.fill: parent
                visible: phone.menuOpen
                Accessible.role: Accessible.Button
                Accessible.name: phone.uiState.texts.closeMenu
                onClicked: Bridge.closeMenu()
            }
        }
    }

    Repeater {
        id: presentedLayers
        model: phone.uiState.presented ? phone.uiState.presented.length : 0
        onItemAdded: phone.updateKeyLayer()
        // Told before the layer goes: looked at again once it has gone.
        onItemRemoved: Qt.callLater(phone.updateKeyLayer)
        delegate: PresentedLayer {
            required property int index
            objectName: "presentedLayer"
            LayoutMirroring.enabled: phone.mirrored
            LayoutMirroring.childrenInherit: true
            width: phone.width
            height: phone.height
            entry: phone.uiState.presented[index]
        }
    }

    // The notice that what is shown may be out of date: a bar along the bottom edge that takes no taps.
    Rectangle {
        objectName: "noticeBar"
        LayoutMirroring.enabled: phone.mirrored
        LayoutMirroring.childrenInherit: true
        visible: typeof phone.uiState.notice === "string" && phone.uiState.notice.length > 0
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
            text: parent.visible ? phone.uiState.notice : ""
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.scaled(13)
            color: Theme.noticeText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    // Named by file rather than written inline, so that the window does not wait for them to be
    // compiled before its first frame.
    Loader {
        anchors.fill: parent
        active: phone.uiState.hud === true
        LayoutMirroring.enabled: phone.mirrored
        LayoutMirroring.childrenInherit: true
        source: "ProgressHud.qml"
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
        var top = count > 0 ? presentedLayers.itemAt(count - 1) : null
        keyboard.layer = top !== null ? top : (phone.menuOpen && menuScreen.item ? menuScreen.item : topScreen)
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
        var presented = phone.uiState.presented ? phone.uiState.presented : []
        if (presented.length > 0) {
            var top = presented[presented.length - 1]
            if (top.type === "alert")
                phone.answerAlertByEscape(top.alert.actions ? top.alert.actions : [])
            else if (top.type === "screen" && top.screen.bar)
                phone.closeByEscape(top.screen.bar)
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
        blocked: phone.uiState.hud === true
        onEscapePressed: phone.closeByEscapeKey()
    }
}
