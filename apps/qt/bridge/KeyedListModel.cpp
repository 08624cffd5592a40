#include "KeyedListModel.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace ost {

namespace {

QString identity(const QString& kind, const QString& key) {
    return kind + QChar(0x1F) + key;
}

}  // namespace

KeyedListModel::KeyedListModel(QObject* parent) : QAbstractListModel(parent) {}

int KeyedListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant KeyedListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case KeyRole:
            return row.key;
        case KindRole:
            return row.kind;
        case ElementRole:
            return row.values;
        case ItemsRole:
            return QVariant::fromValue<QObject*>(row.items);
        default:
            return {};
    }
}

QHash<int, QByteArray> KeyedListModel::roleNames() const {
    return {{KeyRole, "key"}, {KindRole, "kind"}, {ElementRole, "element"}, {ItemsRole, "items"}};
}

QVariantMap KeyedListModel::valuesAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].values : QVariantMap();
}

KeyedListModel* KeyedListModel::itemsAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].items : nullptr;
}

QString KeyedListModel::keyAt(int row) const {
    return row >= 0 && row < count() ? rows_[static_cast<std::size_t>(row)].key : QString();
}

void KeyedListModel::assignKeys(std::vector<KeyedRow>& rows) {
    QHash<QString, int> ordinals;
    QSet<QString> seen;
    for (auto& row : rows) {
        QString key = row.key.isEmpty() ? row.kind + QLatin1Char('#') + QString::number(ordinals[row.kind]++)
                                        : QStringLiteral("id:") + row.key;
        if (seen.contains(key)) {
            key += QLatin1Char('#') + QString::number(ordinals[key]++ + 1);
        }
        seen.insert(key);
        row.key = std::move(key);
    }
}

void KeyedListModel::update(std::vector<KeyedRow> rows) {
    const int before = count();
    if (before == 0) {
        // A container's first rows (every container of a new screen) have nothing to compare with.
        insertAll(rows);
    } else {
        removeGone(rows);
        place(rows);
    }
    if (count() != before) {
        emit countChanged();
    }
}

bool KeyedListModel::same(const Row& row, const KeyedRow& next) {
    return row.key == next.key && row.kind == next.kind;
}

void KeyedListModel::removeGone(const std::vector<KeyedRow>& rows) {
    QSet<QString> wanted;
    wanted.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& row : rows) {
        wanted.insert(identity(row.kind, row.key));
    }
    // From the end, one run of neighbouring rows at a time.
    int last = count() - 1;
    while (last >= 0) {
        if (wanted.contains(identity(rows_[static_cast<std::size_t>(last)].kind,
                                     rows_[static_cast<std::size_t>(last)].key))) {
            --last;
            continue;
        }
        int first = last;
        while (first > 0 && !wanted.contains(identity(rows_[static_cast<std::size_t>(first - 1)].kind,
                                                      rows_[static_cast<std::size_t>(first - 1)].key))) {
            --first;
        }
        beginRemoveRows({}, first, last);
        for (int i = first; i <= last; ++i) {
            release(rows_[static_cast<std::size_t>(i)].items);
        }
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
        last = first - 1;
    }
}

void KeyedListModel::insertAll(std::vector<KeyedRow>& rows) {
    if (rows.empty()) {
        return;
    }
    beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
    rows_.reserve(rows.size());
    for (auto& fresh : rows) {
        rows_.push_back(Row{std::move(fresh.key), std::move(fresh.kind), std::move(fresh.values),
                            childrenModel(fresh.children)});
    }
    endInsertRows();
}

int KeyedListModel::find(const KeyedRow& wanted, int from) const {
    for (int i = from; i < count(); ++i) {
        if (same(rows_[static_cast<std::size_t>(i)], wanted)) {
            return i;
        }
    }
    return -1;
}

void KeyedListModel::place(std::vector<KeyedRow>& rows) {
    // Rows held and not yet placed; every one of them sits at or after the place being filled.
    QSet<QString> unplaced;
    unplaced.reserve(count());
    for (const auto& row : rows_) {
        unplaced.insert(identity(row.kind, row.key));
    }
    const int wanted = static_cast<int>(rows.size());
    int n = 0;
    while (n < wanted) {
        KeyedRow& next = rows[static_cast<std::size_t>(n)];
        QString name = identity(next.kind, next.key);
        if (unplaced.remove(name)) {
            int at = n < count() && same(rows_[static_cast<std::size_t>(n)], next) ? n : find(next, n + 1);
            if (at != n) {
                beginMoveRows({}, at, at, {}, n);
                Row moved = std::move(rows_[static_cast<std::size_t>(at)]);
                rows_.erase(rows_.begin() + at);
                rows_.insert(rows_.begin() + n, std::move(moved));
                endMoveRows();
            }
            refresh(n, next);
            ++n;
            continue;
        }
        // A run of new rows goes in at once: a table's first items arrive together.
        int end = n + 1;
        while (end < wanted && !unplaced.contains(identity(rows[static_cast<std::size_t>(end)].kind,
                                                           rows[static_cast<std::size_t>(end)].key))) {
            ++end;
        }
        beginInsertRows({}, n, end - 1);
        std::vector<Row> made;
        made.reserve(static_cast<std::size_t>(end - n));
        for (int i = n; i < end; ++i) {
            KeyedRow& fresh = rows[static_cast<std::size_t>(i)];
            made.push_back(
                Row{fresh.key, fresh.kind, std::move(fresh.values), childrenModel(fresh.children)});
        }
        rows_.insert(rows_.begin() + n, std::make_move_iterator(made.begin()),
                     std::make_move_iterator(made.end()));
        endInsertRows();
        n = end;
    }
    // Only rows given twice under one key are left over here.
    if (count() > wanted) {
        beginRemoveRows({}, wanted, count() - 1);
        for (int i = wanted; i < count(); ++i) {
            release(rows_[static_cast<std::size_t>(i)].items);
        }
        rows_.erase(rows_.begin() + wanted, rows_.end());
        endRemoveRows();
    }
}

void KeyedListModel::refresh(int index, KeyedRow& next) {
    Row& row = rows_[static_cast<std::size_t>(index)];
    QList<int> changed;
    if (row.values != next.values) {
        row.values = std::move(next.values);
        changed.append(ElementRole);
    }
    if (next.children && row.items != nullptr) {
        row.items->update(std::move(*next.children));
    } else if (next.children || row.items != nullptr) {
        release(row.items);
        row.items = childrenModel(next.children);
        changed.append(ItemsRole);
    }
    if (!changed.isEmpty()) {
        QModelIndex at = this->index(index);
        emit dataChanged(at, at, changed);
    }
}

KeyedListModel* KeyedListModel::childrenModel(std::optional<std::vector<KeyedRow>>& children) {
    if (!children) {
        return nullptr;
    }
    auto* model = new KeyedListModel(this);
    model->update(std::move(*children));
    return model;
}

void KeyedListModel::release(KeyedListModel* model) {
    // The delegates that drew it may still read it while they go.
    if (model != nullptr) {
        model->deleteLater();
    }
}

}  // namespace ost
