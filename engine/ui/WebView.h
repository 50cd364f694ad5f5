#pragma once
// A rectangle standing in for an embedded browser: a frame, the page address on top and the
// page's text below it, wrapped to the view's width and scrolled by dragging. With an
// HttpClient service installed, loadUrl fetches the page itself (as plain text: htmlToText);
// without one, whoever fetches the page hands it over with setPageText, or calls setOffline
// when it cannot. The anchor is the centre; give it a content size.
//
// Touches that begin inside the visible view are claimed (and swallowed, as a real web view
// takes them) by its own one-by-one listener; dragging up reveals the text further down.

#include <memory>
#include <string>

#include "engine/net/WebPageLoader.h"
#include "engine/nodes/Node.h"
#include "engine/ui/TextRenderer.h"

namespace engine {

struct Touch;

class WebView : public Node {
public:
    static constexpr const char* kOfflineText = "offline: the page cannot be shown now";
    static constexpr float kPadding = 12.f;
    static constexpr float kAddressFontSize = 16.f;
    static constexpr float kBodyFontSize = 20.f;

    WebView();
    ~WebView() override;
    static std::unique_ptr<WebView> create();

    // Shows the address and clears the page. With an HttpClient service the page is fetched
    // and shown when it arrives (at a frame boundary); a failed fetch, or an address that is
    // not http/https, shows the offline line. Without a client the view waits for
    // setPageText or setOffline. A load in flight is replaced; a view destroyed meanwhile is
    // never called back.
    void loadUrl(const std::string& url);
    const std::string& getUrl() const { return url_; }
    bool isLoading() const { return loader_ && loader_->isLoading(); }
    // Both end a load in flight: what the caller hands over wins.
    void setPageText(const std::string& text);
    const std::string& getPageText() const { return pageText_; }
    void setOffline();
    bool isOffline() const { return offline_; }
    // Shows `text` with `title` where the address stands, fetching nothing: a page kept with
    // the app, when there is no address to show it from.
    void showText(const std::string& title, const std::string& text);
    // What the bar above the page shows: the address, else the title.
    const std::string& getHeading() const { return url_.empty() ? title_ : url_; }
    // What the view shows when the page cannot be fetched (a copy kept with the app, say);
    // empty: the offline line. Kept across loads.
    void setOfflineText(const std::string& text);
    // The page is fitted to the view's width (the only layout there is); kept for callers.
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    // The text shown in the body (page text, or the offline text).
    const std::string& getBodyText() const;
    float getScrollOffset() const { return scroll_; }
    float getMaxScrollOffset() const;
    void setScrollOffset(float offset);

    void setContentSize(Size size) override;
    void onEnter() override;
    void draw(RenderContext& ctx, const AffineTransform& transform) override;
    const char* typeName() const override { return "WebView"; }

private:
    void relayout();
    void stopLoading();
    Rect bodyRect() const;  // node space
    bool isShown() const;

    // The loader talks to this client; it is checked against the installed one before use,
    // so a view that outlives its engine (or its client) never touches a dead client.
    HttpClient* client_ = nullptr;
    std::unique_ptr<WebPageLoader> loader_;
    std::string url_;
    std::string title_;  // shown in place of an empty address
    std::string pageText_;
    std::string offlineText_ = kOfflineText;
    bool offline_ = false;
    bool scalesPageToFit_ = false;
    bool listening_ = false;
    float scroll_ = 0.f;
    RenderedText address_;
    RenderedText body_;
};

}  // namespace engine
