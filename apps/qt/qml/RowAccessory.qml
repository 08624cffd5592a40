import QtQuick

// The accessory picture at a table row's trailing edge, as its row gives it.
Image {
    // The picture's Loader sits in the table item.
    readonly property TableItemView entry: parent && parent.parent ? parent.parent as TableItemView : null

    fillMode: Image.PreserveAspectFit
    source: entry ? entry.accessory : ""
}
