#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "KeyedListModel.h"
#include "RichTextPages.h"
#include "ui/UiState.h"

namespace ost {

// Where an element sits, as its delegate draws it: the table row it is in (its events name the
// row), whether it is in a table row (smaller texts and pictures), over a column's backdrop
// picture (translucent panels show it blurred) and on the light frosted material (texts and
// tints drawn darker).
struct ElementSurroundings {
    QVariantMap where;
    bool compact = false;
    bool overPicture = false;
    bool vibrant = false;
};

// Turns the screens of a UiState into what the QML delegates read (WindowLayers publishes them): a
// plain map for each screen and its bar, the screen's body as a model of one row (its root element)
// and, for every container in it (a column, a panel, a table's items, a row's own elements), a
// KeyedListModel of its children. One row per element with its "kind", colours as "#RRGGBB", fonts
// as family, weight and pixel size, images as provider addresses, table sections flattened into
// header, row and footer items. A body's model stays the same object while its screen stays in its
// place, so that a new state changes the rows that changed and nothing else. It only translates;
// every decision stays in the state it is given.
class UiStateConverter {
  public:
    explicit UiStateConverter(RichTextPages& pages) : pages_(pages) {}

    // `layer` names where the screen is shown ("top", "menu", "presented0", ...). A pass starts with
    // the state's appearance, converts every screen shown in one state, then calls finishPass().
    QVariantMap screen(const QString& layer, const ScreenState& screen);
    // {scheme, dark, textScale, palette}: what the window draws its own parts in.
    static QVariantMap appearance(const UiAppearance& appearance);
    // Button styles of the pass are painted in `appearance`.
    void startPass(const UiAppearance& appearance);
    // Lets go of the bodies' models that no screen of the pass asked for.
    void finishPass();
    // One element as its container's row: its values and, for a container, its children's rows.
    KeyedRow element(const UiElement& element, const ElementSurroundings& around = {});

    static QString colorName(const Color& color);
    static QVariantMap font(const Font& font);
    // "image://ostrel/<name>" for resource images; addresses (http, https, file) as they are.
    static QString imageSource(const std::string& name);

  private:
    // A screen's body: a model of one row (the root element), kept while the screen stays in its
    // place.
    QVariant body(const QString& place, const UiElement& root);
    std::vector<KeyedRow> elements(const std::vector<UiElement>& children, Axis axis,
                                   const ElementSurroundings& around);
    void stack(const Stack& payload, const ElementSurroundings& around, KeyedRow& row);
    void panel(const Panel& payload, const ElementSurroundings& around, KeyedRow& row);
    void table(const std::string& id, const Table& table, KeyedRow& row);
    std::vector<KeyedRow> tableItems(const std::string& tableId, const Table& table);
    QVariantMap cell(const TableRow& row, const Table& table, const QVariantMap& where,
                     std::optional<std::vector<KeyedRow>>& children);
    QVariantMap header(const TableHeaderView& view, const Table& table,
                       std::optional<std::vector<KeyedRow>>& children);
    static std::optional<std::size_t> backdropIndex(const Stack& stack);
    static bool expands(const UiElement& element);

    struct DeleteLater {
        void operator()(QObject* object) const { object->deleteLater(); }
    };
    using ModelPointer = std::unique_ptr<KeyedListModel, DeleteLater>;

    RichTextPages& pages_;
    // The bodies' models by where they sit: the layer and its screen.
    std::map<QString, ModelPointer> models_;
    std::map<QString, ModelPointer> modelsInUse_;
    UiAppearance appearance_;  // of the state being converted: button styles are painted in it
};

}  // namespace ost
