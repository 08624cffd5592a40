#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ost {

// A query result positioned on one row, read by column name. The store provides it; records build
// themselves from it in `fromResultSet`.
class ResultSet {
  public:
    virtual ~ResultSet() = default;

    virtual bool hasColumn(std::string_view column) const = 0;
    virtual bool isNull(std::string_view column) const = 0;
    virtual std::optional<std::string> text(std::string_view column) const = 0;  // none for NULL
    virtual int64_t integer(std::string_view column) const = 0;                  // 0 for NULL
    virtual double real(std::string_view column) const = 0;                      // 0 for NULL
};

}  // namespace ost
