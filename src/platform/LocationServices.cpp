/*
 * Looks up the current context's location service, with the simulated class as default.
 */
#include "LocationServices.h"

#include "AppContext.h"
#include "SimulatedLocationServices.h"

namespace ost {

LocationServices& LocationServices::shared() {
    return AppContext::current().service<LocationServices, SimulatedLocationServices>();
}

}  // namespace ost
