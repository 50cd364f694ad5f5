#include "engine/net/HtmlText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>

namespace engine {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

struct NamedEntity {
    std::string_view name;
    std::uint32_t cp;
};
constexpr std::array kEntities = {
    NamedEntity{"amp", '&'},     NamedEntity{"lt", '<'},        NamedEntity{"gt", '>'},
    NamedEntity{"quot", '"'},    NamedEntity{"apos", '\''},     NamedEntity{"nbsp", 0xA0},
    NamedEntity{"copy", 0xA9},   NamedEntity{"reg", 0xAE},      NamedEntity{"trade", 0x2122},
    NamedEntity{"hellip", 0x2026}, NamedEntity{"mdash", 0x2014}, NamedEntity{"ndash", 0x2013},
    NamedEntity{"lsquo", 0x2018}, NamedEntity{"rsquo", 0x2019}, NamedEntity{"ldquo", 0x201C},
    NamedEntity{"rdquo", 0x201D}, NamedEntity{"laquo", 0xAB},   NamedEntity{"raquo", 0xBB},
    NamedEntity{"bull", 0x2022}, NamedEntity{"middot", 0xB7},   NamedEntity{"euro", 0x20AC},
    NamedEntity{"pound", 0xA3},  NamedEntity{"deg", 0xB0},      NamedEntity{"times", 0xD7},
    NamedEntity{"auml", 0xE4},   NamedEntity{"ouml", 0xF6},     NamedEntity{"uuml", 0xFC},
    NamedEntity{"Auml", 0xC4},   NamedEntity{"Ouml", 0xD6},     NamedEntity{"Uuml", 0xDC},
    NamedEntity{"szlig", 0xDF},  NamedEntity{"eacute", 0xE9},   NamedEntity{"egrave", 0xE8},
    NamedEntity{"agrave", 0xE0}, NamedEntity{"ccedil", 0xE7},   NamedEntity{"ntilde", 0xF1},
};

// Decodes the entity at html[i] == '&' into out; returns the length consumed, 0 if none.
std::size_t decodeEntity(std::string_view html, std::size_t i, std::string& out) {
    // Entities are short: looking further would make a page of lone '&'s quadratic.
    const std::size_t found = html.substr(i + 1, 12).find(';');
    if (found == std::string_view::npos || found == 0) return 0;
    const std::size_t semi = i + 1 + found;
    const std::string_view body = html.substr(i + 1, semi - i - 1);
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        if (digits.empty()) return 0;
        std::uint32_t cp = 0;
        for (char c : digits) {
            int d = -1;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            if (d < 0) return 0;
            cp = std::min<std::uint32_t>(cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
        }
        appendUtf8(out, cp);
        return semi - i + 1;
    }
    for (const auto& e : kEntities) {
        if (e.name == body) {
            appendUtf8(out, e.cp);
            return semi - i + 1;
        }
    }
    return 0;
}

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

class TextBuilder {
public:
    void text(std::string_view s, bool preformatted) {
        for (char c : s) {
            if (!preformatted && isBlank(c)) {
                space_ = true;
                continue;
            }
            if (preformatted && c == '\n') {
                out_ += '\n';
                space_ = false;
                continue;
            }
            if (preformatted && c == '\r') continue;
            flush();
            out_ += c;
        }
    }
    // Text that is never folded (decoded entities such as a non-breaking space).
    void literal(std::string_view s) {
        flush();
        out_ += s;
    }
    void breakLine(Break b) {
        if (b > pending_) pending_ = b;
        space_ = false;
    }
    std::string finish() {
        // Lines lose the blanks at their ends; the whole loses its leading and trailing breaks.
        std::string result;
        std::size_t start = 0;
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

// Skips past the '>' that ends the tag starting at html[i] == '<', honouring quoted values.
std::size_t endOfTag(std::string_view html, std::size_t i) {
    char quote = 0;
    for (std::size_t j = i + 1; j < html.size(); ++j) {
        const char c = html[j];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return j + 1;
        }
    }
    return html.size();
}

}  // namespace

std::string htmlToText(std::string_view html) {
    TextBuilder out;
    int preDepth = 0;
    bool inHead = false;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '&') {
            std::string decoded;
            if (std::size_t n = decodeEntity(html, i, decoded)) {
                if (!inHead) out.literal(decoded == "\xC2\xA0" ? std::string(" ") : decoded);
                i += n;
                continue;
            }
        }
        if (c != '<') {
            const std::size_t next = std::min(html.find_first_of("<&", i + 1), html.size());
            if (!inHead) out.text(html.substr(i, next - i), preDepth > 0);
            i = next;
            continue;
        }
        if (html.substr(i, 4) == "<!--") {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        const bool closing = i + 1 < html.size() && html[i + 1] == '/';
        const std::size_t nameStart = i + (closing ? 2 : 1);
        if (nameStart >= html.size() ||
            !(std::isalpha(static_cast<unsigned char>(html[nameStart])) || html[nameStart] == '!' ||
              html[nameStart] == '?')) {
            if (!inHead) out.text("<", preDepth > 0);  // a lone '<' is text
            ++i;
            continue;
        }
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        const std::string name = lower(html.substr(nameStart, nameEnd - nameStart));
        i = endOfTag(html, i);

        if (!closing && (name == "script" || name == "style" || name == "template" || name == "title")) {
            // Raw content up to the matching end tag, whatever it holds.
            const std::string endTag = "</" + name;
            std::size_t j = i;
            for (;;) {
                j = html.find("</", j);
                if (j == std::string_view::npos || lower(html.substr(j, endTag.size())) == endTag) break;
                j += 2;
            }
            i = j == std::string_view::npos ? html.size() : endOfTag(html, j);
            continue;
        }
        if (name == "head") {
            inHead = !closing;
            continue;
        }
        if (name == "body") inHead = false;
        if (inHead) continue;
        if (name == "pre") preDepth = std::max(0, preDepth + (closing ? -1 : 1));
        if (isParagraphTag(name)) {
            out.breakLine(Break::Paragraph);
        } else if (isLineTag(name)) {
            out.breakLine(Break::Line);
            if (name == "li" && !closing) out.literal("\xE2\x80\xA2 ");
        }
    }
    return out.finish();
}

}  // namespace engine
