#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ost {

// The one gate for formatted text (RichText): the service's room and item descriptions and the
// app's own pages pass through here before any front end draws them. It keeps an allow-list of tags
// and attributes and drops everything else: scripts, frames, forms, inline styles, remote pictures,
// style sheets that are not the app's own, and links other than http(s), mailto, tel and the app's
// own page names. A tag it allows as written is passed on byte for byte; one that loses an attribute
// is written out again. A linked style sheet of the app's own comes out as a <style> element holding
// the sheet, so no front end has to touch the markup again. Each refusal leaves a debug line.
class HtmlSanitizer {
  public:
    struct Folders {
        std::filesystem::path page;       // the page's base folder: relative addresses resolve here
        std::filesystem::path resources;  // style sheets and pictures must lie inside this folder
    };

    static std::string sanitized(std::string_view html, const Folders& folders);

    // Whether a page in `pageFolder` may link to `address`: http, https, mailto, tel (and
    // telprompt), the app's own page names ("filename:", "maps-and-directions:"), a fragment, or a
    // relative path that stays inside the page folder.
    static bool isAllowedLink(std::string_view address, const std::filesystem::path& pageFolder);

    // The file a relative address names inside `folder`; none for any address with a scheme
    // ("file:"), an absolute path, or a path that leaves the folder ("../", also through a link).
    static std::optional<std::filesystem::path> localFileInFolder(std::string_view address,
                                                                  const std::filesystem::path& folder);

    // The context's instance, which remembers the pages it passed lately: a screen is described
    // again at every change, and its page should cost the work and the debug lines once.
    static HtmlSanitizer& shared();
    const std::string& sanitizedForDrawing(const std::string& html, const Folders& folders);

  private:
    struct Remembered {
        std::string key;
        std::string sanitized;
    };
    std::deque<Remembered> remembered_;
};

}  // namespace ost
