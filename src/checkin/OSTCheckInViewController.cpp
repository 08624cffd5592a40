#include "OSTCheckInViewController.h"

namespace ost {

OSTCheckInViewController::OSTCheckInViewController() {
    setTitle("Check-in");
}

}  // namespace ost
