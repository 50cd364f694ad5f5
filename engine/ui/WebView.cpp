/*
 * Renders the heading and the body text into two pictures and draws from them a window cut at the
 * scroll offset, so scrolling renders no text again. Loading, handed-over text, going offline and
 * resizing all end in relayout, which rebuilds both pictures and brings the offset back into
 * range. One loader at most is held; each new load or handed-over text first drops it through
 * stopLoading, so a late answer cannot overwrite newer content.
 */
#include "engine/ui/WebView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/net/WebUrl.h"
#include "engine/render/RenderContext.h"
#include "engine/textures/Texture.h"

namespace engine {

namespace {

constexpr Color4B kPaper{255, 255, 255, 255};
constexpr Color4B kBorder{150, 150, 160, 255};
constexpr Color4B kAddressBar{235, 235, 240, 255};
constexpr Color4B kAddressInk{90, 90, 100, 255};
constexpr Color4B kBodyInk{30, 30, 30, 255};
constexpr float kBorderWidth = 2.f;

// Scales the colour's own alpha by the node's opacity: alpha 255 at opacity 128 gives 128. The
// product is computed wider than a byte, so 255 * 255 does not overflow.
Color4B fade(Color4B c, std::uint8_t opacity) {
    return {c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * opacity / 255u)};
}

AffineTransform translated(const AffineTransform& t, float x, float y) {
    return t * AffineTransform{1.f, 0.f, 0.f, 1.f, x, y};
}

// Draws the part (0, fromTop, w, h) of a text picture with its bottom-left at (x, y).
void drawTextPart(RenderContext& ctx, const AffineTransform& t, const Texture& tex, float x, float y, float w,
                  float fromTop, float h, Color4B ink) {
    w = std::min(w, static_cast<float>(tex.width()));
    h = std::min(h, static_cast<float>(tex.height()) - fromTop);
    if (w <= 0.f || h <= 0.f) return;
    ctx.drawTexture(tex, translated(t, x, y), {w, h}, ink, Rect{0.f, fromTop, w, h});
}

}  // namespace

WebView::WebView() { setAnchorPoint({0.5f, 0.5f}); }

std::unique_ptr<WebView> WebView::create() { return std::make_unique<WebView>(); }

namespace {
// Looked up afresh on each call, since engine and service can go away during a view's life; null
// without either.
HttpClient* installedClient() {
    Engine* e = Engine::current();
    return e ? e->findService<HttpClient>() : nullptr;
}
}  // namespace

// Runs while client_ and loader_ still exist: left to plain member destruction, the loader would
// not be told to forget a client that is gone.
WebView::~WebView() { stopLoading(); }

void WebView::stopLoading() {
    if (!loader_) return;
    // A client that is gone (engine shut down first) must not be asked to cancel anything.
    if (installedClient() != client_) loader_->forget();
    loader_.reset();
    client_ = nullptr;
}

void WebView::loadUrl(const std::string& url) {
    stopLoading();
    url_ = url;
    title_.clear();
    pageText_.clear();
    offline_ = false;
    HttpClient* client = installedClient();
    // Without a client the address is not checked: the body stays empty and the view is not
    // offline.
    if (client && !isWebUrl(url)) {
        log("webview: not fetched (not an http/https address): %s", logText(url).c_str());
        offline_ = true;
    } else if (client) {
        client_ = client;
        loader_ = std::make_unique<WebPageLoader>(client);
        // The loader belongs to this view and cancels its request when it dies, so `this` is
        // alive whenever the callback runs.
        loader_->load(url, [this](bool ok, const std::string& text) {
            if (ok) pageText_ = text;
            offline_ = !ok;
            relayout();
        });
    }
    // Shows the new address over an empty body at once, or the offline text if the address was
    // refused.
    relayout();
}

void WebView::setPageText(const std::string& text) {
    stopLoading();
    pageText_ = text;
    offline_ = false;
    relayout();
}

void WebView::showText(const std::string& title, const std::string& text) {
    stopLoading();
    url_.clear();
    title_ = title;
    pageText_ = text;
    offline_ = false;
    relayout();
}

// The page text is kept but hidden, as getBodyText prefers the offline text while offline_ is set.
void WebView::setOffline() {
    stopLoading();
    offline_ = true;
    relayout();
}

void WebView::setOfflineText(const std::string& text) {
    offlineText_ = text.empty() ? std::string(kOfflineText) : text;
    if (offline_) relayout();
}

const std::string& WebView::getBodyText() const { return offline_ ? offlineText_ : pageText_; }

void WebView::setContentSize(Size size) {
    Node::setContentSize(size);
    relayout();
}

// The area left for the body under the heading. With a 400 x 300 view and a heading 20 high, top
// is 300 - 12 - 20 - 12 = 256, and the body is 376 wide and 244 high. It reads address_, so it is
// right only after the heading has been rendered.
Rect WebView::bodyRect() const {
    const Size cs = getContentSize();
    const float top = cs.height - kPadding - address_.size.height - kPadding;
    return {kPadding, kPadding, std::max(0.f, cs.width - 2 * kPadding), std::max(0.f, top - kPadding)};
}

void WebView::relayout() {
    const Size cs = getContentSize();
    TextStyle addressStyle;
    addressStyle.fontSize = kAddressFontSize;
    address_ = TextRenderer::render(getHeading(), addressStyle);  // one line, cut at the frame
    TextStyle bodyStyle;
    bodyStyle.fontSize = kBodyFontSize;
    // In a view narrower than its padding this stays 1 while bodyRect's width is 0, so the body is
    // not drawn.
    bodyStyle.width = std::max(1.f, cs.width - 2 * kPadding);
    body_ = TextRenderer::render(getBodyText(), bodyStyle);
    // Must follow both renders, as the range depends on both heights. New text replacing old keeps
    // the offset, cut to the new range; only an empty or offline page goes back to the top.
    scroll_ = std::clamp(scroll_, 0.f, getMaxScrollOffset());
    if (pageText_.empty() || offline_) scroll_ = 0.f;
}

// Text 600 high in a 244 high body scrolls by up to 356; text that fits gives 0.
float WebView::getMaxScrollOffset() const { return std::max(0.f, body_.size.height - bodyRect().size.height); }

void WebView::setScrollOffset(float offset) { scroll_ = std::clamp(offset, 0.f, getMaxScrollOffset()); }

bool WebView::isShown() const {
    // A hidden ancestor hides the view too, so its own flag is not enough to decide whether to
    // claim a touch.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

void WebView::onEnter() {
    Node::onEnter();
    // The flag is never cleared, so entering a scene again registers no second listener.
    if (listening_) return;
    listening_ = true;
    auto listener = std::make_unique<EventListenerTouchOneByOne>();
    listener->swallowTouches = true;
    listener->onTouchBegan = [this](Touch& t) {
        if (!isShown()) return false;
        const Size cs = getContentSize();
        return Rect{0.f, 0.f, cs.width, cs.height}.containsPoint(convertToNodeSpace(t.getLocation()));
    };
    // Moving the finger up pulls the text up, showing what lies further down.
    listener->onTouchMoved = [this](Touch& t) {
        // Both points are taken in node space, so the text keeps up with the finger in a scaled
        // view: at scale 2, a drag of 30 scrolls by 15.
        setScrollOffset(scroll_ + convertToNodeSpace(t.getLocation()).y - convertToNodeSpace(t.getPreviousLocation()).y);
    };
    Engine::get().events().addEventListenerWithSceneGraphPriority(std::move(listener), this);
}

void WebView::draw(RenderContext& ctx, const AffineTransform& transform) {
    const Size cs = getContentSize();
    if (cs.width <= 0.f || cs.height <= 0.f) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    ctx.fillRect(transform, {0.f, 0.f, cs.width, cs.height}, fade(kBorder, opacity));
    // Paper laid over the full border rectangle, inset on each side, leaves a frame 2 wide.
    ctx.fillRect(transform, {kBorderWidth, kBorderWidth, cs.width - 2 * kBorderWidth, cs.height - 2 * kBorderWidth},
                 fade(kPaper, opacity));
    const float barHeight = address_.size.height + kPadding;
    if (cs.height > barHeight + kBorderWidth) {
        ctx.fillRect(transform,
                     {kBorderWidth, cs.height - kBorderWidth - barHeight, cs.width - 2 * kBorderWidth, barHeight},
                     fade(kAddressBar, opacity));
    }
    if (address_.texture) {
        const float h = address_.size.height;
        // The bar is kPadding taller than the text, so half of that below the bar's top centres
        // it, with 6 above and 6 below.
        drawTextPart(ctx, transform, *address_.texture, kPadding, cs.height - kBorderWidth - kPadding * 0.5f - h,
                     cs.width - 2 * kPadding, 0.f, h, fade(kAddressInk, opacity));
    }
    if (body_.texture) {
        const Rect body = bodyRect();
        // Near the end less text than a full body may remain. Measuring down from maxY keeps short
        // text at the top: 100 high in a body from 12 to 256 is drawn at y 156.
        const float h = std::min(body.size.height, body_.size.height - scroll_);
        drawTextPart(ctx, transform, *body_.texture, body.minX(), body.maxY() - h, body.size.width, scroll_, h,
                     fade(kBodyInk, opacity));
    }
}

}  // namespace engine
