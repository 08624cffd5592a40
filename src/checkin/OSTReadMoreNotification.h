#pragma once

namespace ost {

// Posted (no sender, no user information) by a room description row's read-more button; the screen
// that shows the row while it is visible opens the full description of its own room.
inline constexpr const char* OSTReadMoreNotification = "OSTReadMoreNotification";

}  // namespace ost
