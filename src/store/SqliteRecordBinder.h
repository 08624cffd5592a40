#pragma once

#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "SqliteStatement.h"
#include "model/FieldTable.h"
#include "model/FieldValue.h"
#include "model/RecordMapping.h"

namespace ost {

// A row given as names and values, for rows that have no record type of their own.
using OSTKeyValueRecord = std::map<std::string, FieldValue, std::less<>>;

template <class Record>
concept BindableRecord = TabledRecord<Record> || std::is_same_v<Record, OSTKeyValueRecord>;

// Binds the values of a record's fields, named by an ordered column list, to a statement's
// parameters 1..n. The names are resolved to fields once, so a prepared INSERT can be reused for many
// records without looking names up again. A name the record does not have binds NULL.
template <BindableRecord Record>
class SqliteRecordBinder {
  public:
    explicit SqliteRecordBinder(std::span<const std::string> columns)
        : columns_(columns.begin(), columns.end()) {
        if constexpr (TabledRecord<Record>) {
            for (const auto& column : columns_) {
                fields_.push_back(findField(column));
            }
        }
    }

    // Texts are bound without copying: the record must outlive the statement's next step.
    SqliteStatus bind(SqliteStatement& statement, const Record& record) const {
        for (size_t i = 0; i < columns_.size(); ++i) {
            int index = static_cast<int>(i) + 1;
            SqliteStatus result;
            if constexpr (TabledRecord<Record>) {
                result = fields_[i] != nullptr ? bindField(statement, index, record, *fields_[i])
                                               : statement.bindNull(index);
            } else {
                auto found = record.find(columns_[i]);
                result =
                    found != record.end() ? statement.bind(index, found->second) : statement.bindNull(index);
            }
            if (!result.ok()) {
                return result;
            }
        }
        return SqliteStatus::success();
    }

    // The record's values for the keys, in order; NULL for every unset value or unknown key.
    static std::vector<FieldValue> valuesOnObject(const Record& record, std::span<const std::string> keys) {
        std::vector<FieldValue> values;
        values.reserve(keys.size());
        for (const auto& key : keys) {
            if constexpr (TabledRecord<Record>) {
                const Field<Record>* field = findField(key);
                values.push_back(field != nullptr ? fieldValue(record, *field) : FieldValue());
            } else {
                auto found = record.find(key);
                values.push_back(found != record.end() ? found->second : FieldValue());
            }
        }
        return values;
    }

  private:
    static const Field<Record>* findField(std::string_view name) {
        if constexpr (TabledRecord<Record>) {
            for (const auto& field : Record::fieldTable()) {
                if (field.name == name) {
                    return &field;
                }
            }
        }
        return nullptr;
    }

    static SqliteStatus bindField(SqliteStatement& statement, int index, const Record& record,
                                  const Field<Record>& field) {
        return std::visit(
            [&](auto member) -> SqliteStatus {
                const auto& value = record.*member;
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                    return value ? statement.bindBorrowedText(index, *value) : statement.bindNull(index);
                } else if constexpr (std::is_same_v<Value, std::optional<int64_t>>) {
                    return value ? statement.bindInteger(index, *value) : statement.bindNull(index);
                } else if constexpr (std::is_same_v<Value, int32_t> || std::is_same_v<Value, bool>) {
                    return statement.bindInteger(index, static_cast<int64_t>(value));
                } else if constexpr (std::is_same_v<Value, std::optional<Date>>) {
                    return value ? statement.bindReal(index, value->secondsSince1970)
                                 : statement.bindNull(index);
                } else {
                    return statement.bindNull(index);
                }
            },
            field.member);
    }

    std::vector<std::string> columns_;
    std::vector<const Field<Record>*> fields_;
};

}  // namespace ost
