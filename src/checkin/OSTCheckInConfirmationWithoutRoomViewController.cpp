#include "OSTCheckInConfirmationWithoutRoomViewController.h"

namespace ost {

OSTCheckInConfirmationWithoutRoomViewController::OSTCheckInConfirmationWithoutRoomViewController() {
    setTitle("Check-in");
}

}  // namespace ost
