#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OSTSingleButtonTableViewCell.h"
#include "TableViewDataSource.h"
#include "UiElement.h"

namespace ost {

// A table that keeps its rows, as the platform's table keeps its live cells: reloadData asks the data
// source for everything again; between reloads the rows keep what the guest did to them (a flipped
// switch, typed text, a selectable row's state), and a screen may change a row in place (rowAt).
// Row and header kinds must be registered by name before they are used. What the rows' controls do is
// kept here beside the rows (onTapped, onSelected), so the rows stay plain data for the front ends.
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

    // What a row's controls do, set where the screen builds the row; a reload drops them with the rows.
    // A tap on the control `controlId` of that row (a single-button row's "button" unless said otherwise).
    void onTapped(IndexPath row, std::function<void()> action,
                  std::string controlId = std::string(OSTSingleButtonTableViewCell::kButtonId));
    // A selectable two-label row's state: the state its configuration sets, as the row is built, then
    // the new state after every tap of its button.
    void onSelected(IndexPath row, std::function<void(bool)> action);

    // For the event router. Runs the tap action of that row's control; false when it has none.
    bool runTapAction(IndexPath row, std::string_view controlId);
    // Toggles a selectable two-label row and tells its listener; false when the row is not one or
    // nobody listens (the state is toggled all the same).
    bool toggleSelection(IndexPath row);

  private:
    void loadIfNeeded();

    std::string id_;
    Table table_;
    TableViewDataSource* dataSource_ = nullptr;
    std::set<std::string, std::less<>> cellNames_;
    std::set<std::string, std::less<>> headerNames_;
    bool loaded_ = false;
    std::map<std::pair<IndexPath, std::string>, std::function<void()>, std::less<>> tapActions_;
    std::map<IndexPath, std::function<void(bool)>> selectionActions_;
};

}  // namespace ost
