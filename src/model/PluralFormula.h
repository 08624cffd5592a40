#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace ost {

// The rule of a gettext catalogue's "Plural-Forms" header ("plural=(n==1 ? 0 : 1);"): which of the
// catalogue's plural texts goes with a count. Parsed once, evaluated per count; the C operators of
// such rules are understood (?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, !, parentheses, n and
// decimal numbers). A division by zero gives form 0 instead of failing.
class PluralFormula {
  public:
    struct Node;

    // The formula of an expression such as "n != 1", or none when it does not parse.
    static std::optional<PluralFormula> parse(std::string_view expression);
    // English's rule: one, or other.
    static PluralFormula englishRule();

    PluralFormula(PluralFormula&&) noexcept;
    PluralFormula& operator=(PluralFormula&&) noexcept;
    ~PluralFormula();

    uint64_t formFor(uint64_t n) const;

  private:
    explicit PluralFormula(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

}  // namespace ost
