#include "OstrelQmlModule.h"

// Generated with the module's type registrations.
void qml_register_types_Ostrel();

namespace ost {

void OstrelQmlModule::registerTypes() {
    static const bool registered = [] {
        qml_register_types_Ostrel();
        return true;
    }();
    (void)registered;
}

}  // namespace ost
