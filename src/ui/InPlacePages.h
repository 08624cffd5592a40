#pragma once

#include <map>
#include <string>

#include "UiElement.h"

namespace ost {

// The local pages a guest opened in a screen's rich text by following a link the screen allowed, as
// a web view keeps them: the opened page replaces the screen's page in that element until the screen
// shows another page there. Each screen keeps its own (ViewController::inPlacePages()).
class InPlacePages {
  public:
    // What an allowed link does: a readable page beside the one shown (in its folder) opens in its
    // place; a web or e-mail address goes to the operating system (UrlOpener); anything else opens
    // nothing. `screenPage` is the element as the screen's body has it. Returns whether a page opened.
    bool follow(const std::string& elementId, const RichText& screenPage, const std::string& address);

    // The element as it shows now: the opened page while the screen still shows the page it was
    // opened from; the screen's own page otherwise (and the opened one is forgotten).
    RichText shown(const std::string& elementId, RichText screenPage);

  private:
    struct Opened {
        std::string shownBy;  // the screen's html when the first link was followed
        RichText page;
    };

    std::map<std::string, Opened> opened_;
};

}  // namespace ost
