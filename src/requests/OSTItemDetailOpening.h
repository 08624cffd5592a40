#pragma once

#include "model/OSTItem.h"

namespace ost {

class ViewController;

// Opens an item's detail screen as the root of a navigation stack of its own, presented modally over
// `presenter`, animated: the popular items, a category's items and the search results all open it so.
void ost_presentItemDetail(ViewController& presenter, const OSTItem& item);

}  // namespace ost
