#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ost {

// The one gate for formatted text (RichText): the service's room and item descriptions and the
// app's own pages pass through here before any front end draws them. The text is parsed as a browser
// would (libxml2's HTML parser), the tree walked against an allow-list of elements and attributes, and
// what is kept written out again with every text and attribute value escaped: scripts, frames, forms,
// inline styles, remote pictures, style sheets that are not the app's own, and links other than the
// allowed schemes and the app's own page names all go. A linked style sheet of the app's own comes out
// as a <style> element holding the sheet, so no front end has to touch the markup again. The text's
// size and nesting are bounded, so that neither sanitizing nor drawing takes time out of proportion
// with its length. Each refusal leaves a debug line.
class HtmlSanitizer {
  public:
    struct Folders {
        std::filesystem::path page;       // the page's base folder: relative addresses resolve here
        std::filesystem::path resources;  // style sheets and pictures must lie inside this folder
    };

    // Longer text is shown as plain characters (markup included), with a debug line.
    static constexpr std::size_t longestMarkup = 256 * 1024;
    // Deeper elements, and tables inside the deepest table, are left out with their content kept
    // (a text layout's time doubles with every table level).
    static constexpr int deepestElements = 16;
    static constexpr int deepestTables = 3;

    static std::string sanitized(std::string_view html, const Folders& folders);

    // Whether the sanitizer writes elements of this name (lower case): those of the allow-list, and
    // the style elements it makes of the app's own sheets.
    static bool writesElement(std::string_view name);

    // The link as a page in `pageFolder` may keep it (a mailto: address loses all fields but its
    // subject and body), or none; see isAllowedLink.
    static std::optional<std::string> permittedLink(std::string_view address,
                                                    const std::filesystem::path& pageFolder);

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
