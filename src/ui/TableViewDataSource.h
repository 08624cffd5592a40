#pragma once

#include <optional>

#include "TableRow.h"

namespace ost {

// What a table asks of its screen when it (re)loads: sections, rows, header and footer views and
// their heights. Rows are built once per reload and kept until the next one.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections() { return 1; }
    virtual int numberOfRowsInSection(int section) = 0;
    virtual TableRow cellForRowAtIndexPath(IndexPath path) = 0;
    virtual std::optional<TableHeaderView> viewForHeaderInSection(int /*section*/) { return std::nullopt; }
    virtual std::optional<TableHeaderView> viewForFooterInSection(int /*section*/) { return std::nullopt; }
    // kAutomaticRowHeight: the front end's default gap.
    virtual double heightForHeaderInSection(int /*section*/) { return kAutomaticRowHeight; }
    virtual double heightForFooterInSection(int /*section*/) { return kAutomaticRowHeight; }
    // None: the row's own height, else the table's.
    virtual std::optional<double> heightForRowAtIndexPath(IndexPath /*path*/) { return std::nullopt; }
};

}  // namespace ost
