/*
 * Measures how deep a JSON text nests in one pass without recursion, so ost_parseBoundedJSON can
 * refuse it before parsing.
 */
#include "OSTJSONAdditions.h"

namespace ost {

int ost_JSONNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string and expose its brackets to the count.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > deepest) {
                    deepest = depth;
                    if (deepest > limit) {
                        return limit + 1;
                    }
                }
                break;
            case ']':
            case '}':
                // A stray closer leaves the depth at 0, so "]][" still gives 1.
                depth = depth > 0 ? depth - 1 : 0;
                break;
            default:
                break;
        }
    }
    return deepest;
}

}  // namespace ost
