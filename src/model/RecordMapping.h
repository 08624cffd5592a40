#pragma once

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FieldTable.h"
#include "FieldValue.h"
#include "NumberText.h"
#include "OSTDateAdditions.h"
#include "ResultSet.h"

// The generic half of every record: JSON to record, row to record and record to column values, all
// driven by the record's field table.
namespace ost {

namespace detail {

// The value at a key or dotted key path; null when any step is missing. JSON null counts as missing.
inline const nlohmann::json* valueAtKeyPath(const nlohmann::json& object, std::string_view keyPath) {
    const nlohmann::json* current = &object;
    while (true) {
        if (!current->is_object()) {
            return nullptr;
        }
        size_t dot = keyPath.find('.');
        std::string_view key = keyPath.substr(0, dot);
        auto found = current->find(key);
        if (found == current->end() || found->is_null()) {
            return nullptr;
        }
        current = &*found;
        if (dot == std::string_view::npos) {
            return current;
        }
        keyPath.remove_prefix(dot + 1);
    }
}

// A JSON number or a text that spells one, read as a 64-bit integer (a fraction is dropped). None
// when it is neither, or when its value lies outside the range.
enum class IntegerReading { read, notANumber, outOfRange };
inline IntegerReading integerFromJson(const nlohmann::json& value, int64_t& integer) {
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<uint64_t>();
        if (unsignedValue > static_cast<uint64_t>(INT64_MAX)) {
            return IntegerReading::outOfRange;
        }
        integer = static_cast<int64_t>(unsignedValue);
        return IntegerReading::read;
    }
    if (value.is_number_integer()) {
        integer = value.get<int64_t>();
        return IntegerReading::read;
    }
    std::optional<double> number;
    if (value.is_number_float()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), integer);
        if (error == std::errc{} && end == text.data() + text.size()) {
            return IntegerReading::read;
        }
        if (error == std::errc::result_out_of_range) {
            return IntegerReading::outOfRange;
        }
        number = ost_numberFromText(text);
    }
    if (!number) {
        return IntegerReading::notANumber;
    }
    auto truncated = ost_integerFromDouble(*number);
    if (!truncated) {
        return IntegerReading::outOfRange;
    }
    integer = *truncated;
    return IntegerReading::read;
}

// A JSON text as it is, or a number as its text: integers in plain digits, without a decimal point.
inline std::optional<std::string> textFromJson(const nlohmann::json& value) {
    if (value.is_string()) {
        return value.get_ref<const std::string&>();
    }
    if (value.is_number_unsigned()) {
        return std::to_string(value.get<uint64_t>());
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<int64_t>());
    }
    if (value.is_number_float()) {
        return ost_textFromNumber(value.get<double>());
    }
    return std::nullopt;
}

template <class Record, class Member>
bool assignFromJson(Record& record, Member member, const Field<Record>& field, const nlohmann::json& value,
                    std::string* error) {
    using Value = std::remove_reference_t<decltype(record.*member)>;
    auto fail = [&](std::string_view expected) {
        if (error != nullptr) {
            *error = fmt::format("The value for key \"{}\" is not {} but {}.", field.jsonKey, expected,
                                 value.type_name());
        }
        return false;
    };
    auto outOfRange = [&] {
        if (error != nullptr) {
            *error =
                fmt::format("The value for key \"{}\" is outside the range of its number.", field.jsonKey);
        }
        return false;
    };
    if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
        auto text = textFromJson(value);
        if (!text) {
            return fail("a text");
        }
        record.*member = std::move(*text);
    } else if constexpr (std::is_same_v<Value, std::optional<int64_t>> || std::is_same_v<Value, int32_t>) {
        int64_t integer = 0;
        switch (integerFromJson(value, integer)) {
            case IntegerReading::notANumber:
                return fail("a number");
            case IntegerReading::outOfRange:
                return outOfRange();
            case IntegerReading::read:
                break;
        }
        if constexpr (std::is_same_v<Value, int32_t>) {
            if (integer < INT32_MIN || integer > INT32_MAX) {
                return outOfRange();
            }
            record.*member = static_cast<int32_t>(integer);
        } else {
            record.*member = integer;
        }
    } else if constexpr (std::is_same_v<Value, bool>) {
        if (value.is_boolean()) {
            record.*member = value.template get<bool>();
        } else if (value.is_number()) {
            record.*member = value.template get<double>() != 0;
        } else {
            return fail("a boolean");
        }
    } else if constexpr (std::is_same_v<Value, std::optional<Date>>) {
        if (!value.is_string()) {
            return fail("a date text");
        }
        const auto& text = value.template get_ref<const std::string&>();
        record.*member = field.conversion == JsonConversion::calendarDate
                             ? ost_fromStringToDateTransformer(text)
                             : ost_fromStringToDateTimeTransformer(text);
    } else if constexpr (std::is_same_v<Value, std::vector<std::string>>) {
        if (!value.is_array()) {
            return fail("a list");
        }
        std::vector<std::string> identifiers;
        identifiers.reserve(value.size());
        for (const auto& element : value) {
            auto text = textFromJson(element);
            if (!text) {
                return fail("a list of texts");
            }
            identifiers.push_back(std::move(*text));
        }
        record.*member = std::move(identifiers);
    }
    return true;
}

}  // namespace detail

// Builds a record from a JSON object. Absent keys (and JSON null) leave fields unset; a value of the
// wrong type is an error, reported in `error`.
template <TabledRecord Record>
std::optional<Record> recordFromJson(const nlohmann::json& object, std::string* error = nullptr) {
    if (!object.is_object()) {
        if (error != nullptr) {
            *error = fmt::format("Expected an object but found {}.", object.type_name());
        }
        return std::nullopt;
    }
    Record record;
    for (const auto& field : Record::fieldTable()) {
        if (field.jsonKey.empty()) {
            continue;
        }
        const nlohmann::json* value = detail::valueAtKeyPath(object, field.jsonKey);
        if (value == nullptr) {
            continue;
        }
        bool assigned = std::visit(
            [&](auto member) { return detail::assignFromJson(record, member, field, *value, error); },
            field.member);
        if (!assigned) {
            return std::nullopt;
        }
    }
    return record;
}

// Builds one record per element, in order. An element that does not map is left out, and the
// reason (naming its field) is added to `skipped` when given; only a value that is not a list at all
// gives none.
template <TabledRecord Record>
std::optional<std::vector<Record>> recordsFromJson(const nlohmann::json& array, std::string* error = nullptr,
                                                   std::vector<std::string>* skipped = nullptr) {
    if (!array.is_array()) {
        if (error != nullptr) {
            *error = fmt::format("Expected a list but found {}.", array.type_name());
        }
        return std::nullopt;
    }
    std::vector<Record> records;
    records.reserve(array.size());
    size_t index = 0;
    for (const auto& element : array) {
        std::string elementError;
        auto record = recordFromJson<Record>(element, &elementError);
        if (record) {
            records.push_back(std::move(*record));
        } else if (skipped != nullptr) {
            skipped->push_back(fmt::format("element {}: {}", index, elementError));
        }
        ++index;
    }
    return records;
}

// Builds a record from a row whose column names are the stored field names. Texts and dates read
// NULL as unset; numbers read NULL as 0, as the stored rows have always been read.
template <TabledRecord Record>
Record recordFromResultSet(const ResultSet& row) {
    Record record;
    for (const auto& field : Record::fieldTable()) {
        if (!field.stored) {
            continue;
        }
        std::visit(
            [&](auto member) {
                using Value = std::remove_reference_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                    record.*member = row.text(field.name);
                } else if constexpr (std::is_same_v<Value, std::optional<int64_t>>) {
                    record.*member = row.integer(field.name);
                } else if constexpr (std::is_same_v<Value, int32_t>) {
                    record.*member = static_cast<int32_t>(row.integer(field.name));
                } else if constexpr (std::is_same_v<Value, bool>) {
                    record.*member = row.integer(field.name) != 0;
                } else if constexpr (std::is_same_v<Value, std::optional<Date>>) {
                    if (row.isNull(field.name)) {
                        record.*member = std::nullopt;
                    } else {
                        record.*member = Date::fromSeconds(row.real(field.name));
                    }
                }
            },
            field.member);
    }
    return record;
}

// The value of one field as the store binds it; NULL for an unset field or an unknown name.
template <class Record>
FieldValue fieldValue(const Record& record, const Field<Record>& field) {
    return std::visit(
        [&](auto member) -> FieldValue {
            const auto& value = record.*member;
            using Value = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::optional<std::string>>) {
                return value ? FieldValue(*value) : FieldValue();
            } else if constexpr (std::is_same_v<Value, std::optional<int64_t>>) {
                return value ? FieldValue(*value) : FieldValue();
            } else if constexpr (std::is_same_v<Value, int32_t> || std::is_same_v<Value, bool>) {
                return FieldValue(static_cast<int64_t>(value));
            } else if constexpr (std::is_same_v<Value, std::optional<Date>>) {
                return value ? FieldValue(value->secondsSince1970) : FieldValue();
            } else {
                return FieldValue();
            }
        },
        field.member);
}

template <TabledRecord Record>
FieldValue fieldValue(const Record& record, std::string_view name) {
    for (const auto& field : Record::fieldTable()) {
        if (field.name == name) {
            return fieldValue(record, field);
        }
    }
    return FieldValue();
}

// The names of the fields that have a column, in declaration order.
template <TabledRecord Record>
std::vector<std::string> storedFieldNames() {
    std::vector<std::string> names;
    for (const auto& field : Record::fieldTable()) {
        if (field.stored) {
            names.emplace_back(field.name);
        }
    }
    return names;
}

}  // namespace ost
