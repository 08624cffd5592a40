#include "TableRowsModel.h"

#include <algorithm>

namespace ost {

TableRowsModel::TableRowsModel(QObject* parent) : QAbstractListModel(parent) {}

int TableRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : count();
}

QVariant TableRowsModel::data(const QModelIndex& index, int role) const {
    if (role != ItemRole || !index.isValid() || index.row() >= count()) {
        return {};
    }
    return items_.at(index.row());
}

QHash<int, QByteArray> TableRowsModel::roleNames() const {
    return {{ItemRole, "item"}};
}

void TableRowsModel::update(const QVariantList& items) {
    const qsizetype oldCount = items_.size();
    const qsizetype newCount = items.size();
    // The unchanged run at each end; what lies between is replaced, grown or shrunk.
    qsizetype head = 0;
    while (head < oldCount && head < newCount && items_.at(head) == items.at(head)) {
        ++head;
    }
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head &&
           items_.at(oldCount - 1 - tail) == items.at(newCount - 1 - tail)) {
        ++tail;
    }
    const qsizetype oldMiddle = oldCount - head - tail;
    const qsizetype newMiddle = newCount - head - tail;
    const qsizetype kept = std::min(oldMiddle, newMiddle);

    // Items in the same place that changed: new values for the same delegates, announced run by
    // run so that the unchanged items between them hear nothing.
    qsizetype runStart = -1;
    for (qsizetype i = head; i <= head + kept; ++i) {
        bool changed = i < head + kept && items_.at(i) != items.at(i);
        if (changed) {
            items_[i] = items.at(i);
            runStart = runStart < 0 ? i : runStart;
        } else if (runStart >= 0) {
            emit dataChanged(index(static_cast<int>(runStart)), index(static_cast<int>(i - 1)), {ItemRole});
            runStart = -1;
        }
    }
    const int from = static_cast<int>(head + kept);
    if (newMiddle > oldMiddle) {
        beginInsertRows({}, from, static_cast<int>(head + newMiddle - 1));
        for (qsizetype i = head + kept; i < head + newMiddle; ++i) {
            items_.insert(i, items.at(i));
        }
        endInsertRows();
    } else if (oldMiddle > newMiddle) {
        beginRemoveRows({}, from, static_cast<int>(head + oldMiddle - 1));
        items_.remove(head + kept, oldMiddle - newMiddle);
        endRemoveRows();
    }
    if (oldCount != newCount) {
        emit countChanged();
    }
}

}  // namespace ost
