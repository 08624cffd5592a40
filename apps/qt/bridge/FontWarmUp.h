#pragma once

#include <QVariant>

namespace ost {

// Loads the font faces a screen (as WindowLayers publishes it) names, and the body faces the delegates use
// when it names none, so that its texts find them ready. Each face costs a font match and a file read the
// first time a text uses it.
class FontWarmUp {
  public:
    static void prepare(const QVariant& screen);
};

}  // namespace ost
