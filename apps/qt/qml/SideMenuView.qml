import QtQuick
import Ostrel

// The side menu's screen, under the right-hand side of the top screen while the menu is open.
ScreenView {
    screen: Bridge.layers.menu
    fallbackBackground: Theme.menuBackground
}
