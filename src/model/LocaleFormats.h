#pragma once

#include <unicode/locid.h>

// Which conventions the guest's texts are formatted with. English keeps the app's own patterns
// ("EEE, MMM dd, yyyy", "h:mm a", "$%.2f"), which its screens were drawn around; every other language
// writes dates, times, money and numbers the way its readers do, through ICU.
namespace ost {

// The device's locale; the root locale outside an app context.
icu::Locale ost_deviceLocale();
// True for an English locale (en_US, en_GB, the en_XA pseudo-locale) and outside an app context.
bool ost_usesEnglishPatterns();

}  // namespace ost
