#pragma once

namespace ost {

// The window's QML module, linked in from a static library: registers its C++ types once, before an
// engine loads the first file. Every program that shows the window calls it first.
class OstrelQmlModule {
  public:
    static void registerTypes();
};

}  // namespace ost
