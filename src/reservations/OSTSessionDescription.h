#pragma once

#include <fmt/format.h>

#include <optional>
#include <string>

#include "service/OSTHTTPRequestLogger.h"
#include "service/OSTSession.h"

namespace ost {

// The session record as the debug log shows it: whether an identifier came, never the identifier.
inline std::string ost_redactedSessionDescription(const std::optional<OSTSession>& session) {
    if (!session) {
        return "(no session)";
    }
    return fmt::format("OSTSession {{ sessionId = {} }}",
                       session->sessionId ? OSTHTTPRequestLogger::redactedMarker : "(none)");
}

}  // namespace ost
