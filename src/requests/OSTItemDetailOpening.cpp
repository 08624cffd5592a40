/*
 * Wraps the item's detail screen in a new navigation controller and presents that, animated, over
 * the calling screen.
 */
#include "OSTItemDetailOpening.h"

#include <memory>

#include "OSTRequestItemDetailViewController.h"
#include "ui/NavigationController.h"

namespace ost {

void ost_presentItemDetail(ViewController& presenter, const OSTItem& item) {
    presenter.present(
        std::make_unique<NavigationController>(std::make_unique<OSTRequestItemDetailViewController>(item)),
        true);
}

}  // namespace ost
