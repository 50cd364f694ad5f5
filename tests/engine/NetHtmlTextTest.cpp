// HTML to plain text for the web view, and the page loader on top of the HTTP client.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "engine/net/CurlHttpClient.h"
#include "engine/net/HtmlText.h"
#include "engine/net/WebPageLoader.h"
#include "tests/support/FeedServer.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Checks htmlToText against a table of inputs, then takes a WebPageLoader through a good page, a
// failed one, a missing client and its own early destruction. The loader fetches through an
// HttpClient owned by the engine and hands the converted text to its callback. With a client, that
// callback comes in a frame after the transfer has ended; without one, it comes from inside
// load().
TEST(NetHtmlText, Cases) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Expected texts are UTF-8; the bullet, for instance, is E2 80 A2. Paragraphs are parted by a
    // blank line, breaks and list items by one newline. White space is folded except in pre and
    // for &nbsp;. Numeric references are decoded (&#x41;&#66; gives AB), but zero, values above
    // 0x10FFFF and surrogates become U+FFFD, and unknown names stay as written. The literal before
    // "5" is split because a hex escape would otherwise take in the digit.
    const Case cases[] = {
        {"", ""},
        {"plain  words\n\tfolded ", "plain words folded"},
        {"<p>One</p><p>Two</p>", "One\n\nTwo"},
        {"<div>a<br>b<br/>c</div>", "a\nb\nc"},
        {"<ul><li>milk</li><li> honey </li></ul>", "\xE2\x80\xA2 milk\n\xE2\x80\xA2 honey"},
        {"<b>bold</b> and <i>it</i>al<a href=\"x\">ic</a>", "bold and italic"},
        {"<script>var a = '<p>no</p>';</script>yes<style>p{}</style>", "yes"},
        {"<SCRIPT type=x>if (a</b) {}</SCRIPT >ok", "ok"},
        {"<head><title>T</title><meta charset=utf-8></head><body>Body</body>", "Body"},
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39; &#x41;&#66;", "a & b <c> \"d\" 'e' AB"},
        {"caf&eacute; &euro;5 &hellip;", "caf\xC3\xA9 \xE2\x82\xAC" "5 \xE2\x80\xA6"},
        {"x&nbsp;&nbsp;y", "x  y"},
        {"&unknown; & &#xZZ; &#;", "&unknown; & &#xZZ; &#;"},
        {"&#0; &#x110000; &#xD800;", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"a<!-- <p>hidden</p> -->b", "ab"},
        {"<!DOCTYPE html><html>text</html>", "text"},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<p title=\"a > b\">quoted</p>", "quoted"},
        {"<pre>  keep\n    this</pre>after", "  keep\n    this\n\nafter"},
        {"<h1>Title</h1>\n\n\n<p>\n  Text  </p>\n", "Title\n\nText"},
        {"unclosed <p", "unclosed"},
        {"<script>never closed", ""},
        {"< 3 apples", "< 3 apples"},  // a page that opens with a '<' of no tag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(htmlToText(c.html), c.text);
    }
}

TEST(NetWebPageLoader, LoadsThePrivacyPageAsText) {
    testing_support::FeedServer server;
    ASSERT_TRUE(server.started());
    testing_support::TestEngine t;
    auto client = std::make_unique<CurlHttpClient>();
    // Taken before the move; the object stays at the same address once the engine owns it. The
    // loaders here are declared after the engine and so are destroyed before the client.
    HttpClient* raw = client.get();
    t.engine().setService<HttpClient>(std::move(client));

    WebPageLoader loader(raw);
    // Empty means that the callback has not run, which a plain false could not tell from a failed
    // load.
    std::optional<std::pair<bool, std::string>> got;
    loader.load(server.url("/privacy-mobile.html"), [&](bool ok, const std::string& text) { got.emplace(ok, text); });
    EXPECT_TRUE(loader.isLoading());
    ASSERT_TRUE(testing_support::waitForPendingWork(t.engine()));
    t.frames(1);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->first);
    EXPECT_TRUE(got->second.starts_with("Privacy\n\nFawn Care is made for young children.")) << got->second;
    EXPECT_THAT(got->second, ::testing::HasSubstr("Write to us & we will answer."));
    // Style rules in the page must not show up in the text.
    EXPECT_THAT(got->second, ::testing::Not(::testing::HasSubstr("font-family")));
    EXPECT_FALSE(loader.isLoading());

    // A failed page and an offline loader both give (false, "").
    got.reset();
    loader.load(server.url("/privacy-mobile.html?fault=500"), [&](bool ok, const std::string& text) { got.emplace(ok, text); });
    ASSERT_TRUE(testing_support::waitForPendingWork(t.engine()));
    t.frames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->first);
    EXPECT_TRUE(got->second.empty());

    // Emptied so that the result of the previous load cannot pass for this one.
    got.reset();
    WebPageLoader offline(nullptr);
    offline.load(server.url("/privacy-mobile.html"), [&](bool ok, const std::string& text) { got.emplace(ok, text); });
    // No frame was stepped since load(), so the callback must already have run inside it.
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->first);

    // A loader that dies first never calls back.
    bool called = false;
    {
        WebPageLoader shortLived(raw);
        shortLived.load(server.url("/privacy-mobile.html"), [&](bool, const std::string&) { called = true; });
    }
    // The transfer gets its full time and a frame although the loader is gone, so a late callback
    // would be noticed.
    ASSERT_TRUE(testing_support::waitForPendingWork(t.engine()));
    t.frames(1);
    EXPECT_FALSE(called);
}

}  // namespace
