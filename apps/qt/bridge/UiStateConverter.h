#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <memory>

#include "RichTextPages.h"
#include "TableRowsModel.h"
#include "ui/UiState.h"

namespace ost {

// Turns a UiState into the plain tree of maps and lists that the QML delegates read: one map per
// element with its "kind", colours as "#RRGGBB", fonts as family, weight and pixel size, images as
// provider addresses, table sections flattened into one list of header, row and footer items.
// A table's items are handed over as a TableRowsModel ("rows") that stays the same object while the
// table stays on screen, so that a new state changes the rows that changed and nothing else.
// It only translates; every decision stays in the state it is given.
class UiStateConverter {
  public:
    explicit UiStateConverter(RichTextPages& pages) : pages_(pages) {}

    QVariantMap convert(const UiState& state);

    // `layer` names where the screen is shown ("top", "menu", "presented0", ...).
    QVariantMap screen(const QString& layer, const ScreenState& screen);
    QVariantMap element(const UiElement& element);

    static QString colorName(const Color& color);
    static QVariantMap font(const Font& font);
    // "image://ostrel/<name>" for resource images; addresses (http, https, file) as they are.
    static QString imageSource(const std::string& name);

  private:
    QVariantMap convertScreens(const UiState& state);
    QVariantList elements(const std::vector<UiElement>& children, Axis axis = Axis::vertical);
    QVariantMap table(const std::string& id, const Table& table);
    QVariantList tableItems(const Table& table);
    // The model of the table met next in the current place, made when it is new there.
    TableRowsModel* rowsModel(const std::string& id);
    QVariantMap cell(const TableRow& row);
    QVariantMap header(const TableHeaderView& view);
    static bool expands(const UiElement& element);

    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    using ModelPointer = std::unique_ptr<TableRowsModel, DeleteLater>;

    RichTextPages& pages_;
    // The tables' models by where they sit: the layer, its screen, the table's order in it and id.
    std::map<QString, ModelPointer> models_;
    std::map<QString, ModelPointer> modelsInUse_;
    QString place_;
    int tablesInPlace_ = 0;
};

}  // namespace ost
