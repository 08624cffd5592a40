/*
 * Turns the text of a plural rule into a tree once, then walks that tree for each count.
 * PluralFormula::parse runs the parser and wraps the root it returns; formFor hands the count to
 * the root, which passes it down to its children. A part that does not parse gives a null node,
 * and the parsing functions hand that null upwards until parse returns none.
 */
#include "PluralFormula.h"

#include <array>
#include <cctype>
#include <utility>

namespace ost {

struct PluralFormula::Node {
    enum class Kind { number, n, negation, binary, choice };
    Kind kind = Kind::number;
    uint64_t value = 0;
    // Views a literal of the parser's `levels` table, not the parsed text, so the tree may outlive
    // the expression.
    std::string_view op;  // of a binary node
    // Negation uses a, a binary node a and b, and a choice all three: condition, value when true,
    // value when false.
    std::unique_ptr<Node> a, b, c;

    uint64_t evaluate(uint64_t n) const {
        switch (kind) {
            case Kind::number:
                return value;
            case Kind::n:
                return n;
            case Kind::negation:
                return a->evaluate(n) == 0 ? 1 : 0;
            case Kind::choice:
                return a->evaluate(n) != 0 ? b->evaluate(n) : c->evaluate(n);
            case Kind::binary:
                return applyBinary(n);
        }
        return 0;
    }

    uint64_t applyBinary(uint64_t n) const {
        if (op == "||") {
            return (a->evaluate(n) != 0 || b->evaluate(n) != 0) ? 1 : 0;
        }
        if (op == "&&") {
            return (a->evaluate(n) != 0 && b->evaluate(n) != 0) ? 1 : 0;
        }
        // From here both sides are needed; "||" and "&&" returned above so that C's short-circuit
        // order holds.
        uint64_t x = a->evaluate(n);
        uint64_t y = b->evaluate(n);
        if (op == "==")
            return x == y;
        if (op == "!=")
            return x != y;
        if (op == "<")
            return x < y;
        if (op == "<=")
            return x <= y;
        if (op == ">")
            return x > y;
        if (op == ">=")
            return x >= y;
        if (op == "+")
            return x + y;
        // Values are unsigned, so 0 - 1 wraps to 18446744073709551615 rather than going below
        // zero.
        if (op == "-")
            return x - y;
        if (op == "*")
            return x * y;
        // The 0 stands for this division alone: "5 / n + 1" with n = 0 gives 1.
        if (op == "/")
            return y == 0 ? 0 : x / y;
        if (op == "%")
            return y == 0 ? 0 : x % y;
        // Each operator in `levels` has a branch above; one added there needs a branch here too,
        // or it evaluates to 0.
        return 0;
    }
};

namespace {

using Node = PluralFormula::Node;

// A recursive-descent parser over the C precedence levels the rules use, loosest first.
class FormulaParser {
  public:
    explicit FormulaParser(std::string_view text) : text_(text) {}

    std::unique_ptr<Node> parseAll() {
        auto root = parseChoice();
        skipSpaces();
        // Leftover text fails the whole parse: "n != 1;" gives null because of the semicolon.
        if (!root || at_ != text_.size()) {
            return nullptr;
        }
        return root;
    }

  private:
    static constexpr int loosestLevel = 0;
    // The row index is the precedence level. Shorter rows are filled up with empty texts, which
    // parseLevel must skip because every text starts with an empty one.
    static constexpr std::array<std::array<std::string_view, 4>, 6> levels{{
        {"||"},
        {"&&"},
        {"==", "!="},
        {"<=", ">=", "<", ">"},
        {"+", "-"},
        {"*", "/", "%"},
    }};

    void skipSpaces() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
        }
    }

    // A failed attempt consumes nothing but spaces, so callers can try one token after another.
    bool take(std::string_view token) {
        skipSpaces();
        if (text_.substr(at_).starts_with(token)) {
            at_ += token.size();
            return true;
        }
        return false;
    }

    std::unique_ptr<Node> parseChoice() {
        auto condition = parseLevel(loosestLevel);
        if (!condition || !take("?")) {
            return condition;
        }
        auto whenTrue = parseChoice();
        if (!whenTrue || !take(":")) {
            return nullptr;
        }
        // Parsing a full choice here groups chains to the right: "n==1 ? 0 : n==2 ? 1 : 2" with n
        // = 2 fails the first condition and gives 1 from the second choice.
        auto whenFalse = parseChoice();
        if (!whenFalse) {
            return nullptr;
        }
        auto node = std::make_unique<Node>();
        node->kind = Node::Kind::choice;
        node->a = std::move(condition);
        node->b = std::move(whenTrue);
        node->c = std::move(whenFalse);
        return node;
    }

    // Operands come from the next tighter level, and each result becomes the left side of the next
    // operator, so "7 - 2 - 1" is (7 - 2) - 1 = 4.
    std::unique_ptr<Node> parseLevel(size_t level) {
        if (level == levels.size()) {
            return parseUnary();
        }
        auto left = parseLevel(level + 1);
        while (left) {
            std::string_view matched;
            for (std::string_view op : levels[level]) {
                if (!op.empty() && take(op)) {  // longer operators are listed first
                    matched = op;
                    break;
                }
            }
            if (matched.empty()) {
                break;
            }
            auto right = parseLevel(level + 1);
            if (!right) {
                return nullptr;
            }
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::binary;
            node->op = matched;
            node->a = std::move(left);
            node->b = std::move(right);
            left = std::move(node);
        }
        return left;
    }

    std::unique_ptr<Node> parseUnary() {
        skipSpaces();
        if (text_.substr(at_).starts_with("!") && !text_.substr(at_).starts_with("!=")) {
            ++at_;
            auto operand = parseUnary();
            if (!operand) {
                return nullptr;
            }
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::negation;
            node->a = std::move(operand);
            return node;
        }
        if (take("(")) {
            auto inner = parseChoice();
            return inner && take(")") ? std::move(inner) : nullptr;
        }
        // Takes a single letter; in "nn" the second one is left over and parseAll rejects the
        // text.
        if (take("n")) {
            auto node = std::make_unique<Node>();
            node->kind = Node::Kind::n;
            return node;
        }
        if (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            auto node = std::make_unique<Node>();
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                node->value = node->value * 10 + static_cast<uint64_t>(text_[at_] - '0');
                ++at_;
            }
            return node;
        }
        return nullptr;
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace

// The root must not be null, since formFor follows it unchecked. A formula that has been moved
// from has lost its root and must not be evaluated.
PluralFormula::PluralFormula(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// The moves and the destructor are defined here because destroying the root needs the complete
// Node type.
PluralFormula::PluralFormula(PluralFormula&&) noexcept = default;
PluralFormula& PluralFormula::operator=(PluralFormula&&) noexcept = default;
PluralFormula::~PluralFormula() = default;

std::optional<PluralFormula> PluralFormula::parse(std::string_view expression) {
    auto root = FormulaParser(expression).parseAll();
    if (!root) {
        return std::nullopt;
    }
    return PluralFormula(std::move(root));
}

// The fixed text parses, so the result is used without a check. A count of 1 gives form 0; 0 and 5
// give form 1.
PluralFormula PluralFormula::englishRule() {
    return std::move(*parse("n != 1"));
}

// The form is not checked against the number of texts a catalogue has.
uint64_t PluralFormula::formFor(uint64_t n) const {
    return root_->evaluate(n);
}

}  // namespace ost
