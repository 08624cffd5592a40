#include "LocaleFormats.h"

#include <cstring>

#include "platform/AppContext.h"

namespace ost {

icu::Locale ost_deviceLocale() {
    AppContext* context = AppContext::currentOrNull();
    return context != nullptr ? icu::Locale(context->deviceSettings().localeId().c_str())
                              : icu::Locale("en_US");
}

bool ost_usesEnglishPatterns() {
    return std::strcmp(ost_deviceLocale().getLanguage(), "en") == 0;
}

}  // namespace ost
