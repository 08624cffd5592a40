/*
 * Compares texts through an ICU collator that is built once per object and used by each
 * comparison, with plain byte order behind it. A failure in ICU is not reported; the order only
 * becomes less refined.
 */
#include "NaturalTextOrder.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace ost {

NaturalTextOrder::NaturalTextOrder(const std::string& localeId) {
    UErrorCode status = U_ZERO_ERROR;
    collator_.reset(icu::Collator::createInstance(icu::Locale(localeId.c_str()), status));
    if (U_FAILURE(status) || !collator_) {
        // ICU calls return at once when handed a failed status, so it is cleared before the second
        // try with the root locale.
        status = U_ZERO_ERROR;
        collator_.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (collator_) {
        status = U_ZERO_ERROR;
        collator_->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
    }
}

// Defaulted here, where icu::Collator is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
NaturalTextOrder::~NaturalTextOrder() = default;
// A moved-from object has no collator and compares by bytes.
NaturalTextOrder::NaturalTextOrder(NaturalTextOrder&&) noexcept = default;
NaturalTextOrder& NaturalTextOrder::operator=(NaturalTextOrder&&) noexcept = default;

int NaturalTextOrder::compare(std::string_view a, std::string_view b) const {
    if (collator_) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult result =
            collator_->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                   icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status) && result != UCOL_EQUAL) {
            return result == UCOL_LESS ? -1 : 1;
        }
    }
    // Texts the collator holds equal (or could not compare) keep a stable order by their bytes.
    int bytes = a.compare(b);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

}  // namespace ost
