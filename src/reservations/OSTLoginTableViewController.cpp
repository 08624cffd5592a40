#include "OSTLoginTableViewController.h"

namespace ost {

OSTLoginTableViewController::OSTLoginTableViewController()
    : OSTTableViewController(TableStyle::plain, {}, {}) {
    setTitle("Sign In");
}

}  // namespace ost
