/*
 * Turns an HTML page into plain text with line and paragraph breaks. htmlToText first repairs
 * spots in the source that the parser would lose, then parses, and layOut walks the tree in
 * document order, feeding text and breaks to a TextBuilder. The builder holds spaces and breaks
 * back until more text comes, which is how runs of them collapse.
 */
#include "engine/net/HtmlText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <memory>
#include <vector>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

// The page is parsed by libxml2's forgiving HTML parser (no network, no error output); this
// file only walks the resulting tree and lays its text out.

namespace engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Ordered from weak to strong; breakLine compares the values.
enum class Break { None, Line, Paragraph };

bool isParagraphTag(std::string_view t) {
    static constexpr std::array kTags = {"p",       "div",    "h1",      "h2",         "h3",     "h4",
                                         "h5",      "h6",     "ul",      "ol",         "table",  "section",
                                         "article", "header", "footer",  "blockquote", "pre",    "hr",
                                         "main",    "nav",    "aside",   "form",       "figure", "dl",
                                         "address", "body",   "details", "summary",    "fieldset"};
    return std::find(kTags.begin(), kTags.end(), t) != kTags.end();
}
bool isLineTag(std::string_view t) { return t == "br" || t == "li" || t == "tr" || t == "dt" || t == "dd"; }
bool isSkipped(std::string_view t) {
    return t == "head" || t == "script" || t == "style" || t == "template" || t == "title";
}

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Whitespace is remembered, not written, until visible text follows. For "<p>a</p> <p>b</p>" the
// end of the first paragraph, the blank and the start of the second leave one pending paragraph
// break, so the result is "a\n\nb".
class TextBuilder {
public:
    void text(std::string_view s, bool preformatted) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            // A non-breaking space is a space that is never folded.
            if (s.substr(i, kNoBreakSpace.size()) == kNoBreakSpace) {
                literal(" ");
                // The character takes two bytes in UTF-8; this steps over the second, and the loop
                // over the first.
                ++i;
                continue;
            }
            if (!preformatted && isBlank(c)) {
                space_ = true;
                continue;
            }
            if (preformatted && c == '\n') {
                out_ += '\n';
                space_ = false;
                continue;
            }
            // Makes "\r\n" in preformatted text count as one newline.
            if (preformatted && c == '\r') continue;
            flush();
            out_ += c;
        }
    }
    void literal(std::string_view s) {
        flush();
        out_ += s;
    }
    void breakLine(Break b) {
        // The stronger break wins and equal ones do not add up: a line break inside a pending
        // paragraph break changes nothing. A space waiting before a break is dropped, so the next
        // line does not start with it.
        if (b > pending_) pending_ = b;
        space_ = false;
    }
    std::string finish() {
        // Lines lose the blanks at their ends; the whole loses its leading and trailing breaks.
        std::string result;
        std::size_t start = 0;
        // With "<=" the last line is handled even when empty; it gets no newline, as its end is
        // the end of the text.
        while (start <= out_.size()) {
            std::size_t end = out_.find('\n', start);
            if (end == std::string::npos) end = out_.size();
            std::string_view line(out_.data() + start, end - start);
            while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
            result.append(line);
            if (end < out_.size()) result += '\n';
            start = end + 1;
        }
        const auto first = result.find_first_not_of('\n');
        if (first == std::string::npos) return {};
        const auto last = result.find_last_not_of('\n');
        return result.substr(first, last - first + 1);
    }

private:
    void flush() {
        // Breaks and spaces before the first text are forgotten, so the output does not open with
        // them.
        if (!out_.empty()) {
            if (pending_ == Break::Paragraph) out_ += "\n\n";
            else if (pending_ == Break::Line) out_ += '\n';
            else if (space_ && out_.back() != '\n' && out_.back() != ' ') out_ += ' ';
        }
        pending_ = Break::None;
        space_ = false;
    }
    std::string out_;
    Break pending_ = Break::None;
    bool space_ = false;
};

// Numeric character references the parser would drop: a malformed one ("&#xZZ;", "&#;", no
// ';' within a few characters) stays text, one of no character (0, a surrogate, past U+10FFFF)
// becomes U+FFFD.
std::string mendCharacterReferences(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    for (;;) {
        const std::size_t at = html.find("&#", i);
        out.append(html.substr(i, at == std::string_view::npos ? std::string_view::npos : at - i));
        // The window of 11 characters has room for the longest code points without padding, such
        // as "x10FFFF;" (8) or "1114111;" (8).
        if (at == std::string_view::npos) return out;
        // References are short: looking further would make a page of lone "&#"s quadratic.
        const std::size_t found = html.substr(at + 2, 11).find(';');
        const std::string_view body = found == std::string_view::npos ? std::string_view() : html.substr(at + 2, found);
        const bool hex = !body.empty() && (body[0] == 'x' || body[0] == 'X');
        const std::string_view digits = body.substr(hex ? 1 : 0);
        bool valid = !digits.empty();
        std::uint32_t cp = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) valid = false;
            if (!valid) break;
            // Held at 0x110000, one past the last code point, so a long number cannot wrap round
            // to a valid one. The largest step, 0x110000 * 16 + 15, still fits in 32 bits.
            cp = std::min<std::uint32_t>(cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
        }
        if (!valid) {
            // Escapes the ampersand and resumes after "&#", so "&#xZZ;" becomes "&amp;#xZZ;",
            // which the parser reads back as the original text.
            out += "&amp;#";
            i = at + 2;
            continue;
        }
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) out += "&#xFFFD;";
        else out.append(html.substr(at, found + 3));
        i = at + found + 3;
    }
}

std::string_view nameOf(const xmlNode* node) {
    return node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

// Iterative, so a page nested thousands deep cannot exhaust the stack.
void layOut(const xmlNode* root, TextBuilder& out) {
    struct Open {
        const xmlNode* element;
        const xmlNode* next;  // the child to visit next
    };
    std::vector<Open> stack;
    // A count, not a flag, so leaving an inner pre does not end the outer one.
    int preDepth = 0;
    auto enter = [&](const xmlNode* node) -> const xmlNode* {
        for (; node; node = node->next) {
            if (node->type == XML_TEXT_NODE) {
                if (node->content) out.text(reinterpret_cast<const char*>(node->content), preDepth > 0);
                continue;
            }
            if (node->type != XML_ELEMENT_NODE) continue;  // comments, doctype, processing instructions
            const std::string_view name = nameOf(node);
            // Not pushed and its children not returned, so the whole subtree is left out.
            if (isSkipped(name)) continue;
            if (name == "pre") ++preDepth;
            if (isParagraphTag(name)) {
                out.breakLine(Break::Paragraph);
            } else if (isLineTag(name)) {
                out.breakLine(Break::Line);
                // The line break is already pending, so writing the bullet puts it at the start of
                // a new line.
                if (name == "li") out.literal("\xE2\x80\xA2 ");
            }
            // Pushed even without children: "<br>" returns null here and is popped at once, which
            // gives it its closing break.
            stack.push_back({node, node->next});
            return node->children;
        }
        return nullptr;
    };
    const xmlNode* next = enter(root);
    for (;;) {
        while (next) next = enter(next);
        if (stack.empty()) break;
        const Open open = stack.back();
        stack.pop_back();
        const std::string_view name = nameOf(open.element);
        if (name == "pre") --preDepth;
        if (isParagraphTag(name)) out.breakLine(Break::Paragraph);
        else if (isLineTag(name)) out.breakLine(Break::Line);
        next = open.next;
    }
}

}  // namespace

std::string htmlToText(std::string_view html) {
    if (html.empty()) return {};
    constexpr int kOptions = HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                             HTML_PARSE_COMPACT;
    // Must come before parsing, as the tree no longer shows what the parser dropped.
    std::string page = mendCharacterReferences(html);
    // A page that opens with a '<' that starts no tag would lose it: it is text.
    const std::size_t first = page.find_first_not_of(" \t\r\n\f\v");
    // "<3 you" becomes "&lt;3 you", and so does a lone "<" at the end. A letter, '!', '?' or '/'
    // after it may open real markup and is left to the parser.
    if (first != std::string::npos && page[first] == '<' &&
        (first + 1 == page.size() || !(std::isalpha(static_cast<unsigned char>(page[first + 1])) ||
                                       page[first + 1] == '!' || page[first + 1] == '?' || page[first + 1] == '/')))
        page.replace(first, 1, "&lt;");
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc(
        htmlReadMemory(page.data(), static_cast<int>(std::min<std::size_t>(page.size(), INT32_MAX)), nullptr, "UTF-8",
                       kOptions),
        xmlFreeDoc);
    if (!doc) return {};
    TextBuilder out;
    // Starts at the document's first child and follows its siblings, so a doctype or comment
    // before the html element is stepped over. The builder copies the text, which leaves the
    // result independent of the tree.
    layOut(doc->children, out);
    return out.finish();
}

}  // namespace engine
