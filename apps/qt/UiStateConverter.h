#pragma once

#include <QVariantList>
#include <QVariantMap>

#include "RichTextPages.h"
#include "ui/UiState.h"

namespace ost {

// Turns a UiState into the plain tree of maps and lists that the QML delegates read: one map per
// element with its "kind", colours as "#RRGGBB", fonts as family, weight and pixel size, images as
// provider addresses, table sections flattened into one list of header, row and footer items.
// It only translates; every decision stays in the state it is given.
class UiStateConverter {
  public:
    explicit UiStateConverter(RichTextPages& pages) : pages_(pages) {}

    QVariantMap convert(const UiState& state);

    QVariantMap screen(const ScreenState& screen);
    QVariantMap element(const UiElement& element);

    static QString colorName(const Color& color);
    static QVariantMap font(const Font& font);
    // "image://ostrel/<name>" for resource images; addresses (http, https, file) as they are.
    static QString imageSource(const std::string& name);

  private:
    QVariantList elements(const std::vector<UiElement>& children);
    QVariantMap table(const Table& table);
    QVariantMap cell(const TableRow& row);
    QVariantMap header(const TableHeaderView& view);
    static bool expands(const UiElement& element);

    RichTextPages& pages_;
};

}  // namespace ost
