#include "Clipboard.h"

#include "AppContext.h"
#include "RecordingClipboard.h"

namespace ost {

Clipboard& Clipboard::shared() {
    return AppContext::current().service<Clipboard, RecordingClipboard>();
}

}  // namespace ost
