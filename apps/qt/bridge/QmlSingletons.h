#pragma once

namespace ost {

class DeveloperTools;
class UiBridge;

// The objects QML reaches as the singletons `Bridge` and `Developer`. The app installs them before
// the window's files are loaded; the QML module hands them to the engine when a file first names
// them, and they stay owned by the app.
class QmlSingletons {
  public:
    static void install(UiBridge* bridge, DeveloperTools* developer);
    static UiBridge* bridge();
    static DeveloperTools* developer();
};

}  // namespace ost
