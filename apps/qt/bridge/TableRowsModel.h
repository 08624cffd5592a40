#pragma once

#include <QAbstractListModel>
#include <QVariantList>

namespace ost {

// The items of one table (header views, gaps, rows and footer views, as UiStateConverter flattens a
// table's sections) as a list model, so that a list view makes delegates only for what it shows.
// Each new list is compared with the one before: only the items that changed are announced, and
// items added or taken away in one place are inserted or removed there, so a change to one row
// leaves every other delegate as it is.
class TableRowsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { ItemRole = Qt::UserRole + 1 };

    explicit TableRowsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(items_.size()); }
    const QVariantList& items() const { return items_; }
    // Takes the table's new items, announcing only what differs from the current ones.
    void update(const QVariantList& items);

  signals:
    void countChanged();

  private:
    QVariantList items_;
};

}  // namespace ost
