#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ViewController.h"

namespace ost {

// A screen that shows one local HTML page from a folder of the app's resources, transparent over the
// system background. The page's style sheets and images resolve in that folder. Subclasses name the
// page and decide what a followed link does (shouldStartLoadWithAddress); the base hands web, mail
// and telephone addresses to the system and keeps everything else out of the page.
class OSTAbstractWebViewController : public ViewController {
  public:
    static constexpr const char* kWebViewId = "webView";
    // The folder of the app's own information pages, under the resources folder.
    static constexpr const char* kInformationPagesFolder = "pages";

    // `pageFolder` is relative to the resources folder; `htmlFilename` is the page's name without
    // the ".html" extension.
    explicit OSTAbstractWebViewController(std::string htmlFilename,
                                          std::string pageFolder = kInformationPagesFolder);

    const std::string& htmlFilename() const { return htmlFilename_; }
    const std::string& pageFolder() const { return pageFolder_; }
    // The page's HTML as loaded; empty before loading and when the page could not be read.
    const std::string& html() const { return html_; }
    // The absolute folder the page is shown from.
    std::string baseFolder() const;

    // Reads "<name>.html" from the page folder, in the guest's language where the folder has it (see
    // pageFileInFolder), and shows it. A name that is not a plain file name (empty, a path separator,
    // "..", a control character) or a missing page leaves the page empty and writes why to the debug
    // log. Returns whether the page was read.
    bool loadWebViewWithHTMLFilename(const std::string& name);

    // The text of the loaded document's <title>, whitespace collapsed and basic entities decoded;
    // none when the page has no title.
    std::optional<std::string> documentTitle() const;

    // True when `name` may name a page of the folder.
    static bool isPlainPageName(std::string_view name);
    // The file of the page `name` in `folder`: the guest's language's copy ("fr/privacy-policy.html"
    // under fr_FR) when there is one, else the English page beside it. None for a name that is not a
    // plain page name and for no such page. The page is still shown from `folder`, so both copies
    // share its style sheets and images.
    static std::optional<std::filesystem::path> pageFileInFolder(std::string_view name,
                                                                 const std::filesystem::path& folder);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    UiElement body() override;
    bool linkFollowed(const EventTarget& target, const std::string& address) override;

  protected:
    // Whether the page itself may open the address the guest followed (true: the web view loads
    // it). The default hands http, https, mailto and tel addresses to the system and loads nothing
    // itself.
    virtual bool shouldStartLoadWithAddress(const std::string& address);
    // After a page has been loaded (or failed to load: html() is then empty).
    virtual void webViewDidFinishLoad() {}

  private:
    std::string htmlFilename_;
    std::string pageFolder_;
    std::string html_;
};

}  // namespace ost
