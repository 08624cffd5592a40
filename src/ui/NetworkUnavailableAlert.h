#pragma once

namespace ost {

// The alert "Error" / "Network Unavailable." / "OK" over the root screen of the key window, animated;
// shown every time it is called (each loss of the network), "OK" only closes it.
void ost_presentNetworkUnavailableAlert();

}  // namespace ost
