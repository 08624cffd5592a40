#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <string>
#include <string_view>

U_NAMESPACE_BEGIN
class Collator;
U_NAMESPACE_END

namespace ost {

// Orders texts as a reader of the locale expects: letters by the locale's alphabet, case and accents
// as tie-breakers, and runs of digits by their value ("No. 2" before "No. 10"). Texts are UTF-8.
// One instance is not meant to be shared between threads; give each thread or connection its own.
class NaturalTextOrder {
  public:
    explicit NaturalTextOrder(const std::string& localeId);
    ~NaturalTextOrder();
    NaturalTextOrder(NaturalTextOrder&&) noexcept;
    NaturalTextOrder& operator=(NaturalTextOrder&&) noexcept;

    // Negative, zero or positive as `a` sorts before, with or after `b`.
    int compare(std::string_view a, std::string_view b) const;
    bool operator()(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

  private:
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace ost
