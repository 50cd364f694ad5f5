/*
 * Parses JSON text in one forward pass and reports each piece to an nlohmann SAX handler instead
 * of building a tree. JsonEventReader::read wraps a Reader, whose run() handles the nesting and
 * calls the read functions for keys and scalars; these all advance the shared position p_ and
 * leave decoded text in text_. Any syntax error, or a handler that returns false, records a
 * message and travels up as false. Events already sent are not taken back, so after a failure the
 * handler may hold a partial result.
 */
#include "engine/scenefile/JsonEventReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

using Sax = nlohmann::json_sax<nlohmann::json>;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isCont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at p (its first byte is >= 0x80), or 0.
std::size_t utf8Length(const char* p, const char* end) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    const std::size_t left = static_cast<std::size_t>(end - p);
    const unsigned c = u[0];
    // n is the number of bytes after the first. Only the second byte has a range of its own; later
    // ones are plain continuation bytes. The length is tested first, so a sequence cut off by the
    // end of the text is never read past.
    auto cont = [&](std::size_t n, unsigned lo, unsigned hi) {
        if (left < n + 1 || u[1] < lo || u[1] > hi) return std::size_t{0};
        for (std::size_t i = 2; i <= n; ++i)
            if (!isCont(u[i])) return std::size_t{0};
        return n + 1;
    };
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (c >= 0xC2 && c <= 0xDF) return cont(1, 0x80, 0xBF);
    // A second byte below A0 would encode a value under U+0800, which has a shorter form. The F0
    // case starts at 90 for the same reason.
    if (c == 0xE0) return cont(2, 0xA0, 0xBF);
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(2, 0x80, 0xBF);
    if (c == 0xED) return cont(2, 0x80, 0x9F);  // no UTF-16 surrogates
    if (c == 0xF0) return cont(3, 0x90, 0xBF);
    if (c >= 0xF1 && c <= 0xF3) return cont(3, 0x80, 0xBF);
    // Stops at 8F because F4 8F BF BF is U+10FFFF, the last code point.
    if (c == 0xF4) return cont(3, 0x80, 0x8F);
    return 0;
}

// Example: U+20AC takes the three-byte branch and gives E2 82 AC. The caller has already refused
// lone surrogates and joined pairs, so cp is a valid code point.
void appendUtf8(std::string& out, std::uint32_t cp) {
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

// Points into the caller's text and refers to the caller's handler, so both must outlive it. It is
// good for one run, as p_ is never set back.
class Reader {
public:
    Reader(std::string_view text, Sax& sax) : begin_(text.data()), p_(begin_), end_(begin_ + text.size()), sax_(sax) {}

    // Open containers are kept in a vector instead of by recursion, so deep nesting uses heap
    // memory and not the call stack. Each round of the outer loop reads one value or opens one
    // container; the inner loop deals with what follows a finished value.
    bool run() {
        // Skips a UTF-8 byte order mark. Error positions still count it, as they are measured from
        // begin_.
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
        std::vector<char> open;  // '{' or '[' of each open container
        for (;;) {
            // A value is expected here.
            skipSpace();
            if (p_ == end_) return fail("unexpected end of input; expected a value");
            if (*p_ == '{') {
                ++p_;
                // The SAX convention for a size not known in advance is -1.
                if (!sax_.start_object(static_cast<std::size_t>(-1))) return stopped();
                skipSpace();
                // An empty object is complete at once and goes on to the code after a value.
                // Otherwise its first key is read here and the next round reads that key's value.
                if (p_ < end_ && *p_ == '}') {
                    ++p_;
                    if (!sax_.end_object()) return stopped();
                } else {
                    open.push_back('{');
                    if (!readKey()) return false;
                    continue;
                }
            } else if (*p_ == '[') {
                ++p_;
                if (!sax_.start_array(static_cast<std::size_t>(-1))) return stopped();
                skipSpace();
                if (p_ < end_ && *p_ == ']') {
                    ++p_;
                    if (!sax_.end_array()) return stopped();
                } else {
                    // The first element is read by the next round, as is any element after a
                    // comma. A closing bracket there is no value, so "[1,]" is refused.
                    open.push_back('[');
                    continue;
                }
            } else if (!readScalar()) {
                return false;
            }
            // After a value: a comma leads to the next one, closers end containers.
            for (;;) {
                skipSpace();
                // With no container open the document is finished, and only white space may
                // follow.
                if (open.empty()) return p_ == end_ || fail("unexpected text after the value");
                if (p_ == end_) return fail("unexpected end of input");
                const bool inObject = open.back() == '{';
                if (*p_ == ',') {
                    ++p_;
                    // A key must follow the comma, so a trailing comma before '}' fails here.
                    if (inObject && !readKey()) return false;
                    break;
                }
                if (*p_ != (inObject ? '}' : ']')) return fail(inObject ? "expected ',' or '}'" : "expected ',' or ']'");
                ++p_;
                open.pop_back();
                // The loop goes on after a closer, since the container is itself a finished value.
                // In {"a":[1]} the ']' ends the array, the next turn takes '}', and the one after
                // that finds nothing open and the end of the text.
                if (!(inObject ? sax_.end_object() : sax_.end_array())) return stopped();
            }
        }
    }

    const std::string& error() const { return error_; }

private:
    // Gives false so that callers can return it directly. The position is wherever p_ stands,
    // which can be just past the offending character.
    bool fail(const char* what) {
        error_ = "syntax error at byte " + std::to_string(p_ - begin_) + ": " + what;
        return false;
    }
    // For a handler that returned false: the text itself was not at fault, so only the position is
    // given.
    bool stopped() {
        error_ = "reading stopped at byte " + std::to_string(p_ - begin_);
        return false;
    }

    void skipSpace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    // Leaves p_ after the colon, where run() expects a value. The handler gets the key before the
    // colon is checked.
    bool readKey() {
        skipSpace();
        if (p_ == end_ || *p_ != '"') return fail("expected a string key");
        if (!readString()) return false;
        if (!sax_.key(text_)) return stopped();
        skipSpace();
        if (p_ == end_ || *p_ != ':') return fail("expected ':'");
        ++p_;
        return true;
    }

    bool readScalar() {
        // Reads *p_ unchecked: run() has already made sure that the text has not ended.
        switch (*p_) {
            case '"':
                if (!readString()) return false;
                return sax_.string(text_) || stopped();
            case 't': return readWord("true") && (sax_.boolean(true) || stopped());
            case 'f': return readWord("false") && (sax_.boolean(false) || stopped());
            case 'n': return readWord("null") && (sax_.null() || stopped());
            default:
                if (*p_ == '-' || isDigit(*p_)) return readNumber();
                return fail("unexpected character");
        }
    }

    // What follows the word is not examined here; in "truex" the x is refused by the code after a
    // value.
    bool readWord(std::string_view word) {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return fail("invalid literal");
        p_ += word.size();
        return true;
    }

    // Takes exactly four hex digits in either case. On failure p_ may already have moved past some
    // of them, which is harmless because the callers give up.
    bool readHex4(std::uint32_t& out) {
        if (end_ - p_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *p_++;
            out <<= 4;
            if (c >= '0' && c <= '9') out |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f') out |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') out |= static_cast<std::uint32_t>(c - 'A' + 10);
            else return false;
        }
        return true;
    }

    // Reads the string at p_ (on its opening quote) into text_.
    bool readString() {
        ++p_;
        // Cleared for every string, so it does not matter if the handler moved the previous text
        // out.
        text_.clear();
        for (;;) {
            const char* run = p_;
            while (p_ < end_) {
                // Unsigned, so that bytes from 0x80 up do not compare as negative and pass for
                // control characters. Plain ASCII is skipped over here and appended in one piece
                // below.
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++p_;
            }
            text_.append(run, p_);
            if (p_ == end_) return fail("unterminated string");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c < 0x20) return fail("control character in a string");
            if (c >= 0x80) {
                // Checked sequences are copied unchanged; nothing is replaced or repaired.
                const std::size_t n = utf8Length(p_, end_);
                if (n == 0) return fail("invalid UTF-8 in a string");
                text_.append(p_, n);
                p_ += n;
                continue;
            }
            ++p_;  // the backslash
            if (p_ == end_) return fail("unterminated string");
            switch (*p_++) {
                case '"': text_ += '"'; break;
                case '\\': text_ += '\\'; break;
                case '/': text_ += '/'; break;
                case 'b': text_ += '\b'; break;
                case 'f': text_ += '\f'; break;
                case 'n': text_ += '\n'; break;
                case 'r': text_ += '\r'; break;
                case 't': text_ += '\t'; break;
                case 'u': {
                    std::uint32_t cp = 0;
                    if (!readHex4(cp)) return fail("invalid \\u escape");
                    // A low surrogate is valid only as the second half of a pair, which the branch
                    // below consumes together with the first.
                    if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone low surrogate");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        std::uint32_t low = 0;
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return fail("lone high surrogate");
                        p_ += 2;
                        if (!readHex4(low) || low < 0xDC00 || low > 0xDFFF) return fail("invalid surrogate pair");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    }
                    appendUtf8(text_, cp);
                    break;
                }
                default: return fail("invalid escape");
            }
        }
    }

    // Requires at least one digit, which refuses "-", "1." and "1e".
    bool digits() {
        if (p_ == end_ || !isDigit(*p_)) return false;
        while (p_ < end_ && isDigit(*p_)) ++p_;
        return true;
    }

    bool readNumber() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        // A leading zero stands alone: for "01" the number ends after the 0, and the 1 is then
        // refused as unexpected text.
        if (p_ < end_ && *p_ == '0') ++p_;
        else if (!digits()) return fail("invalid number");
        bool integral = true;
        if (p_ < end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (!digits()) return fail("invalid number");
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return fail("invalid number");
        }
        if (integral) {
            // The sign picks the event: "-5" arrives as a signed integer, "5" as an unsigned one.
            // If the value does not fit, as with 18446744073709551616, control falls through to
            // the floating-point path.
            if (*start == '-') {
                std::int64_t v = 0;
                if (std::from_chars(start, p_, v).ec == std::errc()) return sax_.number_integer(v) || stopped();
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(start, p_, v).ec == std::errc()) return sax_.number_unsigned(v) || stopped();
            }
            // Too big for 64 bits: a floating-point number, as other readers do.
        }
        // The copy gives strtod the terminating zero that the input view may lack, and the handler
        // receives it as the number's original text.
        number_.assign(start, p_);
        double d = 0.0;
        // from_chars reports too large and too small alike, without a usable value. strtod tells
        // them apart: 1e400 becomes infinity and is refused below, while 1e-400 becomes 0 and is
        // accepted.
        if (std::from_chars(start, p_, d).ec != std::errc()) d = std::strtod(number_.c_str(), nullptr);  // range
        if (!std::isfinite(d)) return fail("number out of range");
        return sax_.number_float(d, number_) || stopped();
    }

    // Members are initialised in the order declared, and p_ is set from begin_, so begin_ must
    // stay first.
    const char* begin_;
    const char* p_;
    const char* end_;
    Sax& sax_;
    std::string text_;
    std::string number_;
    std::string error_;
};

}  // namespace

// `error` is written only on failure; after a success it keeps what it held before. Syntax errors
// are reported through it and not through the handler's parse_error.
bool JsonEventReader::read(std::string_view text, nlohmann::json_sax<nlohmann::json>& handler, std::string& error) {
    Reader reader(text, handler);
    if (reader.run()) return true;
    error = reader.error();
    return false;
}

}  // namespace engine
