/*
 * Finds the URL opener through the current app context, with a recording fallback.
 */
#include "UrlOpener.h"

#include "AppContext.h"
#include "RecordingUrlOpener.h"

namespace ost {

UrlOpener& UrlOpener::shared() {
    return AppContext::current().service<UrlOpener, RecordingUrlOpener>();
}

}  // namespace ost
