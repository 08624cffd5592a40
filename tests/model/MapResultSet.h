/*
 * Serves a single row from memory, so code that reads records from results can be tested without a
 * database. Each read looks the column up by name, then visits the variant found there and
 * converts what it holds to the type asked for. The map is filled once at construction and reads
 * leave it unchanged, so they can come in any order.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <string>
#include <variant>

#include "model/FieldValue.h"
#include "model/ResultSet.h"

namespace ost::test {

// A one-row result read from a map of column values, with SQLite's reading rules: NULL reads as no
// text and as 0 for numbers, and a missing column reads like NULL.
class MapResultSet : public ResultSet {
  public:
    explicit MapResultSet(std::map<std::string, FieldValue, std::less<>> columns)
        : columns_(std::move(columns)) {}

    bool hasColumn(std::string_view column) const override { return columns_.find(column) != columns_.end(); }

    // A column that is absent and one that holds NULL both answer true here; hasColumn is what
    // tells them apart.
    bool isNull(std::string_view column) const override {
        auto found = columns_.find(column);
        return found == columns_.end() || std::holds_alternative<std::monostate>(found->second);
    }

    std::optional<std::string> text(std::string_view column) const override {
        auto found = columns_.find(column);
        if (found == columns_.end()) {
            return std::nullopt;
        }
        return std::visit(
            [](const auto& value) -> std::optional<std::string> {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    return value;
                } else if constexpr (std::is_same_v<V, std::monostate>) {
                    return std::nullopt;
                } else {
                    // Whole numbers print plainly, but a double gets six decimals, so 40.1 reads
                    // as "40.100000".
                    return std::to_string(value);
                }
            },
            found->second);
    }

    int64_t integer(std::string_view column) const override {
        auto found = columns_.find(column);
        if (found == columns_.end()) {
            return 0;
        }
        return std::visit(
            [](const auto& value) -> int64_t {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    // Reads the leading digits and stops at the first character that does not fit:
                    // "12 rooms" gives 12 and "rooms" gives 0.
                    return std::strtoll(value.c_str(), nullptr, 10);
                } else if constexpr (std::is_same_v<V, std::monostate>) {
                    return 0;
                } else {
                    // A double loses its fraction, 2.9 giving 2. Its whole part must fit in 64
                    // bits, since the cast is undefined otherwise.
                    return static_cast<int64_t>(value);
                }
            },
            found->second);
    }

    double real(std::string_view column) const override {
        auto found = columns_.find(column);
        if (found == columns_.end()) {
            return 0;
        }
        return std::visit(
            [](const auto& value) -> double {
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>) {
                    // Like the integer read, this takes the leading number and gives 0 when there
                    // is none. The decimal mark it expects follows the process locale.
                    return std::strtod(value.c_str(), nullptr);
                } else if constexpr (std::is_same_v<V, std::monostate>) {
                    return 0;
                } else {
                    return static_cast<double>(value);
                }
            },
            found->second);
    }

  private:
    // The transparent comparator std::less<> lets find take a string_view without building a
    // string for each lookup.
    std::map<std::string, FieldValue, std::less<>> columns_;
};

}  // namespace ost::test
