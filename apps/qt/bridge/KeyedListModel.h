#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace ost {

// One row of a container as the bridge describes it: its key (the element's id, else its kind and
// how many of that kind come before it), its kind (the delegate that draws it), its own values, and
// the rows of its children when it holds any.
struct KeyedRow {
    QString key;
    QString kind;
    QVariantMap values;
    std::optional<std::vector<KeyedRow>> children;
};

// The children of one container of the screen (a column, a panel, a table's items, a row's own
// elements) as a list model, with roles "key", "kind", "element" (the row's values) and "items" (the
// model of the row's children, or null). `update` takes the container's new rows and announces only
// what differs from the rows it holds: rows whose key went are removed, new keys are inserted, kept
// keys are moved into their new places, and a kept row hears dataChanged for exactly the roles whose
// values changed. A kept row keeps its children's model, which is updated the same way, so a change
// deep in a screen is announced by the one model that holds it. A row whose kind changes under the
// same key is a new row: its delegate is of another kind.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

  public:
    enum Role { KeyRole = Qt::UserRole + 1, KindRole, ElementRole, ItemsRole };

    explicit KeyedListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(rows_.size()); }
    // The row at `row`'s values and children's model, for C++ readers and tests.
    QVariantMap valuesAt(int row) const;
    KeyedListModel* itemsAt(int row) const;
    QString keyAt(int row) const;

    void update(std::vector<KeyedRow> rows);

    // The key a container gives each of `rows` that has none: its kind and ordinal among the keyless
    // rows of that kind. A key seen twice gets its ordinal too, so keys stay unique.
    static void assignKeys(std::vector<KeyedRow>& rows);

  signals:
    void countChanged();

  private:
    struct Row {
        QString key;
        QString kind;
        QVariantMap values;
        KeyedListModel* items = nullptr;  // a child of this model
    };

    void insertAll(std::vector<KeyedRow>& rows);
    void removeGone(const std::vector<KeyedRow>& rows);
    void place(std::vector<KeyedRow>& rows);
    void refresh(int index, KeyedRow& next);
    int find(const KeyedRow& wanted, int from) const;
    static bool same(const Row& row, const KeyedRow& next);
    KeyedListModel* childrenModel(std::optional<std::vector<KeyedRow>>& children);
    static void release(KeyedListModel* model);

    std::vector<Row> rows_;
};

}  // namespace ost
