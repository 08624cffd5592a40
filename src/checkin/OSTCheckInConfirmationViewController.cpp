#include "OSTCheckInConfirmationViewController.h"

namespace ost {

OSTCheckInConfirmationViewController::OSTCheckInConfirmationViewController() {
    setTitle("Room Key");
}

}  // namespace ost
