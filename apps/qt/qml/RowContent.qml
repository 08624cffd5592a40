import QtQuick

// What a table item's content (a row's cell, a section's header or footer view) reads from the
// TableItemView it is drawn in: the row's cell or the section's view, where the row sits
// ({table, section, row}, which its events name) and, for the screens' own rows and views, the
// model of their elements.
Item {
    // The content's Loader sits in the table item.
    readonly property TableItemView entry: parent && parent.parent ? parent.parent as TableItemView : null
    readonly property var cell: entry && entry.item.cell !== undefined ? entry.item.cell : ({})
    readonly property var view: entry && entry.item.view !== undefined ? entry.item.view : ({})
    readonly property var where: entry && entry.item.where !== undefined ? entry.item.where : ({})
    readonly property var items: entry ? entry.items : null
}
