/*
 * Maps the "session_id" member of the sign-in answer to the record's one field.
 */
#include "OSTSession.h"

#include <array>

namespace ost {

namespace {
const std::array<Field<OSTSession>, 1> fields{{
    {"sessionId", "session_id", &OSTSession::sessionId, JsonConversion::none, false},
}};
}  // namespace

FieldTable<OSTSession> OSTSession::fieldTable() {
    return fields;
}

}  // namespace ost
