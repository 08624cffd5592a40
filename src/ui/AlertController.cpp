/*
 * Builds an alert with title, message and style already set and hands its ownership to the caller;
 * the title goes through setTitle, the other two straight into fields.
 */
#include "AlertController.h"

namespace ost {

std::unique_ptr<AlertController> AlertController::alertControllerWithTitle(std::string title,
                                                                           std::string message,
                                                                           AlertControllerStyle style) {
    auto alert = std::make_unique<AlertController>();
    alert->setTitle(std::move(title));
    alert->message_ = std::move(message);
    alert->style_ = style;
    return alert;
}

}  // namespace ost
