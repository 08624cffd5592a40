#include "OSTMyAccountViewController.h"

namespace ost {

OSTMyAccountViewController::OSTMyAccountViewController() {
    setTitle("My Account");
}

}  // namespace ost
