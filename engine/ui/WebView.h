#pragma once
// A rectangle standing in for an embedded browser: a frame, the page address on top and the
// page's text below it, wrapped to the view's width and scrolled by dragging. It knows
// nothing of networking: whoever fetches the page hands it over with setPageText, or calls
// setOffline when it cannot. The anchor is the centre; give it a content size.
//
// Touches that begin inside the visible view are claimed (and swallowed, as a real web view
// takes them) by its own one-by-one listener; dragging up reveals the text further down.

#include <memory>
#include <string>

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
    static std::unique_ptr<WebView> create();

    // Shows the address and clears the page (it waits for setPageText or setOffline).
    void loadUrl(const std::string& url);
    const std::string& getUrl() const { return url_; }
    void setPageText(const std::string& text);
    const std::string& getPageText() const { return pageText_; }
    void setOffline();
    bool isOffline() const { return offline_; }
    // The page is fitted to the view's width (the only layout there is); kept for callers.
    void setScalesPageToFit(bool fit) { scalesPageToFit_ = fit; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    // The text shown in the body (page text, or the offline line).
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
    Rect bodyRect() const;  // node space
    bool isShown() const;

    std::string url_;
    std::string pageText_;
    bool offline_ = false;
    bool scalesPageToFit_ = false;
    bool listening_ = false;
    float scroll_ = 0.f;
    RenderedText address_;
    RenderedText body_;
};

}  // namespace engine
