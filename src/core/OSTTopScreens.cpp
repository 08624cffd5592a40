/*
 * Looks the implementation up on each call; callers must check for null.
 */
#include "OSTTopScreens.h"

#include "platform/AppContext.h"

namespace ost {

OSTTopScreens* ost_topScreens() {
    return AppContext::current().installed<OSTTopScreens>();
}

}  // namespace ost
