#pragma once

#include <string>

namespace ost {

// The system clipboard, for text the guest takes elsewhere (a stay to paste into a message).
class Clipboard {
  public:
    // The one the front end installed in the current app context; else a recording one, put in
    // place on first use.
    static Clipboard& shared();

    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
};

}  // namespace ost
