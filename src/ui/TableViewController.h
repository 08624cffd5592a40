#pragma once

#include <string>
#include <vector>

#include "Color.h"
#include "TableView.h"
#include "TableViewDataSource.h"
#include "ViewController.h"

namespace ost {

// A screen that is one kept table ("tableView"): registers its row and header kinds by name, shows
// no separators or scroll indicator, rows 47 points high, no header or footer gap unless a subclass
// asks for one, and its background colour. Subclasses answer the data source questions and
// didSelectRowAtIndexPath. Screens derive from OSTTableViewController<Item>, which adds the item list.
class TableViewController : public ViewController, public TableViewDataSource {
  public:
    static constexpr double kDefaultRowHeight = 47;

    TableViewController(TableStyle style, std::vector<std::string> headerFooterViews,
                        std::vector<std::string> cells, Color backgroundColor = ost_systemBackgroundColor());

    TableView& tableView() { return tableView_; }
    const std::vector<std::string>& headerFooterViews() const { return headerFooterViews_; }
    const std::vector<std::string>& cells() const { return cells_; }
    Color tableBackgroundColor() const { return backgroundColor_; }

    void viewDidLoad() override;
    void registerHeaderFooterViews();
    void registerCells();

    int numberOfRowsInSection(int /*section*/) override { return 0; }
    TableRow cellForRowAtIndexPath(IndexPath path) override;
    double heightForHeaderInSection(int /*section*/) override { return kNoHeaderHeight; }
    double heightForFooterInSection(int /*section*/) override { return kNoHeaderHeight; }
    virtual void didSelectRowAtIndexPath(IndexPath /*path*/) {}

    UiElement body() override { return tableView_.element(); }
    void rowSelected(const EventTarget& table, IndexPath path) override;
    TableView* retainedTable(std::string_view tableId) override;

  private:
    TableView tableView_;
    std::vector<std::string> headerFooterViews_;
    std::vector<std::string> cells_;
    Color backgroundColor_;
};

}  // namespace ost
