#pragma once

#include <optional>
#include <string>

#include "model/FieldTable.h"

namespace ost {

// The sign-in answer: the session identifier the service issued. Never stored as a record; the
// identifier itself goes to the keychain.
struct OSTSession {
    std::optional<std::string> sessionId;

    static FieldTable<OSTSession> fieldTable();
};

}  // namespace ost
