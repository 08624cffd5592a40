#pragma once

#include <set>
#include <string>
#include <vector>

#include "TableViewDataSource.h"
#include "UiElement.h"

namespace ost {

// A table that keeps its rows, as the platform's table keeps its live cells: reloadData asks the data
// source for everything again; between reloads the rows keep what the guest did to them (a flipped
// switch, typed text, a selectable row's state), and a screen may change a row in place (rowAt).
// Row and header kinds must be registered by name before they are used.
class TableView {
  public:
    explicit TableView(std::string id = "tableView", TableStyle style = TableStyle::plain);

    const std::string& id() const { return id_; }
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }

    void registerCell(std::string name) { cellNames_.insert(std::move(name)); }
    void registerHeaderFooterView(std::string name) { headerNames_.insert(std::move(name)); }

    // Looks and behaviour, as the front ends get them (UiElement.h, Table).
    TableStyle style() const { return table_.style; }
    Color backgroundColor() const { return table_.backgroundColor; }
    void setBackgroundColor(Color color) { table_.backgroundColor = color; }
    double rowHeight() const { return table_.rowHeight; }
    void setRowHeight(double height) { table_.rowHeight = height; }
    bool showsSeparators() const { return table_.showsSeparators; }
    void setShowsSeparators(bool shows) { table_.showsSeparators = shows; }
    bool scrollEnabled() const { return table_.scrollEnabled; }
    void setScrollEnabled(bool enabled) { table_.scrollEnabled = enabled; }
    bool allowsSelection() const { return table_.allowsSelection; }
    void setAllowsSelection(bool allows) { table_.allowsSelection = allows; }

    void reloadData();
    bool hasLoaded() const { return loaded_; }

    // The kept rows; the first use loads them.
    const std::vector<TableSection>& sections();
    TableRow* rowAt(IndexPath path);
    template <class Cell>
    Cell* cellAt(IndexPath path) {
        TableRow* row = rowAt(path);
        return row != nullptr ? std::get_if<Cell>(&row->cell) : nullptr;
    }

    UiElement element();

  private:
    void loadIfNeeded();

    std::string id_;
    Table table_;
    TableViewDataSource* dataSource_ = nullptr;
    std::set<std::string, std::less<>> cellNames_;
    std::set<std::string, std::less<>> headerNames_;
    bool loaded_ = false;
};

}  // namespace ost
