/*
 * Asks the current context anew on each call and keeps no pointer.
 */
#include "AppDelegateInterface.h"

#include "platform/AppContext.h"

namespace ost {

AppDelegateInterface* ost_appDelegate() {
    return AppContext::current().installed<AppDelegateInterface>();
}

}  // namespace ost
