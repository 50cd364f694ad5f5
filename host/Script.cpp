/*
 * Turns script text into a flat list of steps with times already converted to frames. loadScript
 * checks and reads a file and hands its text to parseScript, which cuts it into lines, splits each
 * into words and gives them to a LineParser made for that line. The parsers append to one shared
 * vector, so `and` and `deliver` can look back at steps from earlier lines. An error travels up as
 * a non-empty string; the first one ends parsing, and the result then carries the error and no
 * script. describe goes the other way, from a step to readable text.
 */
#include "host/Script.h"

#include "engine/events/KeyNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <filesystem>
#include <iterator>

namespace host {

namespace {

using Kind = ScriptStep::Kind;
using Point = ScriptStep::Point;
using engine::TouchPhase;
using engine::Vec2;

constexpr double kMaxSeconds = 1e6;     // beyond any real playthrough; keeps frame counts sane
// Also bounds how many steps one line can append. The limit is spelled out again in countOf's
// message, so change both together.
constexpr long long kMaxCount = 100000;  // rub / drag events in one command

// The returned views point into the caller's text, which must outlive them; parsed steps keep
// std::string copies instead. A '#' cuts the line even inside a word, so `tap 1 2#x` gives tap, 1,
// 2. '\r' counts as blank, so files with CRLF line ends parse the same.
std::vector<std::string_view> tokenize(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Trailing blanks leave start at the end of the line; without this test they would add an
        // empty word.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

// Names joined by '/', none empty.
bool validNodePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    // With both ends checked above, an empty name can only show up as two slashes in a row.
    return path.find("//") == std::string_view::npos;
}

// A relative file name of plain characters without "..": the script cannot write outside
// the screenshot folder.
bool validScreenshotName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-' || c == '/';
        if (!ok) return false;
    }
    // Goes through the parts between slashes. Only a whole part is compared, so `a..b.png` passes
    // while `shots/../x.png` is refused at its second part.
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// Parses one line. Each command checks its arguments before it appends steps.
class LineParser {
public:
    LineParser(int line, std::vector<ScriptStep>& out, double interval)
        : line_(line), out_(out), interval_(interval) {}

    // Returns the reason of an error, or "" when the line parsed.
    std::string parse(const std::vector<std::string_view>& tok) {
        // Needs at least one word: parseScript skips empty lines, and joined checks the size
        // before it calls back in here.
        const std::string_view cmd = tok[0];
        const std::size_t n = tok.size() - 1;
        // Lets point() pick arguments by index. When joined calls parse again this moves to the
        // shortened list, so the indices count from the inner command.
        tok_ = &tok;
        if (cmd == "wait" || cmd == "at") {
            if (n != 1) return usage(cmd, "S");
            double s;
            if (auto err = seconds(tok[1], s); !err.empty()) return err;
            ScriptStep st = step(cmd == "wait" ? Kind::Wait : Kind::At);
            // For `wait` this is a number of frames to run, for `at` the frame number to reach. At
            // 1/30 s, `wait 0.05` is 1.5 frames and becomes 2, and `at 1` becomes frame 30.
            st.frames = framesFor(s, interval_);
            out_.push_back(st);
            return {};
        }
        if (cmd == "tap" || cmd == "down" || cmd == "move") {
            if (n != 2) return usage(cmd, "X Y");
            Vec2 p;
            if (auto err = point(1, p); !err.empty()) return err;
            if (cmd == "move") {
                touch(TouchPhase::Moved, Point::Absolute, p);
            } else {
                touch(TouchPhase::Began, Point::Absolute, p);
                // The release is a step of its own, so a tap takes two frames, the press in one
                // and the release in the next.
                if (cmd == "tap") touch(TouchPhase::Ended, Point::Absolute, p);
            }
            return {};
        }
        if (cmd == "click" || cmd == "hover" || cmd == "mouse-down" || cmd == "mouse-move" || cmd == "mouse-up" ||
            cmd == "mouse-cancel") {
            if (n != 2) return usage(cmd, "X Y");
            Vec2 p;
            if (auto err = point(1, p); !err.empty()) return err;
            using engine::PointerPhase;
            if (cmd == "click") {
                mouse(PointerPhase::Down, p);
                mouse(PointerPhase::Up, p);
            } else {
                mouse(cmd == "hover"        ? PointerPhase::Hover
                      : cmd == "mouse-down" ? PointerPhase::Down
                      : cmd == "mouse-move" ? PointerPhase::Move
                      : cmd == "mouse-up"   ? PointerPhase::Up
                                            : PointerPhase::Cancel,
                      p);
            }
            return {};
        }
        if (cmd == "up" || cmd == "cancel") {
            const TouchPhase phase = cmd == "up" ? TouchPhase::Ended : TouchPhase::Cancelled;
            if (n == 0) {
                touch(phase, Point::Current, {});
                return {};
            }
            if (n != 2) return usage(cmd, "[X Y]");
            Vec2 p;
            if (auto err = point(1, p); !err.empty()) return err;
            touch(phase, Point::Absolute, p);
            return {};
        }
        if (cmd == "rub") {
            if (n != 1) return usage(cmd, "N");
            long long count;
            if (auto err = countOf(tok[1], count); !err.empty()) return err;
            // The signs alternate, so `rub 3` gives +1, -1, +1. An even count adds up to no
            // movement.
            for (long long i = 0; i < count; ++i)
                touch(TouchPhase::Moved, Point::Offset, {i % 2 == 0 ? 1.f : -1.f, 0.f});
            return {};
        }
        if (cmd == "drag") {
            if (n != 4 && n != 5) return usage(cmd, "X1 Y1 X2 Y2 [N]");
            Vec2 from, to;
            if (auto err = point(1, from); !err.empty()) return err;
            if (auto err = point(3, to); !err.empty()) return err;
            // Without N a drag makes 10 moves, so 12 steps with the press and the release.
            long long count = 10;
            if (n == 5)
                if (auto err = countOf(tok[5], count); !err.empty()) return err;
            touch(TouchPhase::Began, Point::Absolute, from);
            // Starts at 1 so that the first move does not repeat the press. `drag 0 0 100 0 4`
            // moves to x = 25, 50, 75 and 100. The last move takes `to` itself, not the computed
            // point, so float rounding cannot make it differ from the release.
            for (long long i = 1; i <= count; ++i) {
                const float k = static_cast<float>(static_cast<double>(i) / static_cast<double>(count));
                Vec2 p = i == count ? to : from + (to - from) * k;
                touch(TouchPhase::Moved, Point::Absolute, p);
            }
            touch(TouchPhase::Ended, Point::Absolute, to);
            return {};
        }
        if (cmd == "tap-node" || cmd == "down-node" || cmd == "move-node") {
            if (n != 1) return usage(cmd, "PATH");
            if (!validNodePath(tok[1])) return "bad node path '" + std::string(tok[1]) + "'";
            const std::string path(tok[1]);
            if (cmd == "move-node") {
                touch(TouchPhase::Moved, Point::Node, {}, path);
            } else {
                touch(TouchPhase::Began, Point::Node, {}, path);
                // The release uses the current touch point, not the path, so the node is looked up
                // once and the release lands where the press did even if the node has moved
                // meanwhile.
                if (cmd == "tap-node") touch(TouchPhase::Ended, Point::Current, {});
            }
            return {};
        }
        if (cmd == "key" || cmd == "key-down" || cmd == "key-up") {
            if (n != 1) return usage(cmd, "KEY");
            const std::optional<engine::KeyCode> named = engine::keyFromName(tok[1]);
            if (!named) return "unknown key '" + std::string(tok[1]) + "' (" + std::string(engine::keyNameList()) + ")";
            const engine::KeyCode code = *named;
            // Press comes before release. `key` keeps both rounds and so makes two steps;
            // `key-down` skips the second and `key-up` the first.
            for (bool pressed : {true, false}) {
                if ((cmd == "key-down" && !pressed) || (cmd == "key-up" && pressed)) continue;
                ScriptStep st = step(Kind::Key);
                st.key = code;
                st.pressed = pressed;
                out_.push_back(st);
            }
            return {};
        }
        if (cmd == "and") return joined(tok);
        if (cmd == "hold-completions") {
            if (n != 0) return std::string(cmd) + " takes no arguments";
            out_.push_back(step(Kind::HoldCompletions));
            return {};
        }
        if (cmd == "deliver") {
            if (n != 2) return usage(cmd, "http|download|capture N");
            const auto known = std::find(std::begin(kDeliveryKinds), std::end(kDeliveryKinds), tok[1]);
            if (known == std::end(kDeliveryKinds))
                return "unknown work '" + std::string(tok[1]) + "' (http, download or capture)";
            long long ordinal;
            if (auto err = ordinalOf(tok[2], ordinal); !err.empty()) return err;
            // out_ holds the steps of all earlier lines, so this finds a hold-completions anywhere
            // above, not just on the line before.
            const bool holding = std::any_of(out_.begin(), out_.end(),
                                             [](const ScriptStep& s) { return s.kind == Kind::HoldCompletions; });
            if (!holding) return "deliver needs hold-completions before it";
            ScriptStep st = step(Kind::Deliver);
            st.text = std::string(tok[1]);
            // The cast cannot wrap, as ordinalOf refuses anything below 1.
            st.frames = static_cast<std::uint64_t>(ordinal);
            out_.push_back(st);
            return {};
        }
        if (cmd == "answer-gate") {
            if (n != 0) return std::string(cmd) + " takes no arguments";
            out_.push_back(step(Kind::AnswerGate));
            return {};
        }
        if (cmd == "background" || cmd == "foreground" || cmd == "quit") {
            if (n != 0) return std::string(cmd) + " takes no arguments";
            out_.push_back(step(cmd == "background"   ? Kind::Background
                                : cmd == "foreground" ? Kind::Foreground
                                                      : Kind::Quit));
            return {};
        }
        if (cmd == "screenshot") {
            if (n != 1) return usage(cmd, "FILE");
            if (!validScreenshotName(tok[1]))
                return "bad screenshot file '" + std::string(tok[1]) +
                       "' (a relative name of letters, digits, . _ - and /, without ..)";
            ScriptStep st = step(Kind::Screenshot);
            st.text = std::string(tok[1]);
            out_.push_back(st);
            return {};
        }
        return "unknown command '" + std::string(cmd) + "'";
    }

private:
    // `and CMD ...`: one touch or key event, in the frame of the event just before it.
    std::string joined(const std::vector<std::string_view>& tok) {
        static constexpr const char* kSingle =
            "down, move, up, cancel, down-node, move-node, key-down, key-up, hover, mouse-down, mouse-move, "
            "mouse-up or mouse-cancel";
        if (tok.size() < 2) return std::string("usage: and COMMAND (") + kSingle + ")";
        const std::string_view inner = tok[1];
        // Each of these commands appends exactly one step, which the marking of out_.back() below
        // relies on. `tap`, `click`, `key` and `drag` make several, and only their last would be
        // marked. `and` itself is not in the list, so parse and joined nest only once.
        const bool single = inner == "down" || inner == "move" || inner == "up" || inner == "cancel" ||
                            inner == "down-node" || inner == "move-node" || inner == "key-down" ||
                            inner == "key-up" || inner == "hover" || inner == "mouse-down" ||
                            inner == "mouse-move" || inner == "mouse-up" || inner == "mouse-cancel";
        if (!single) return "and takes one event: " + std::string(kSingle);
        // Looks at the last step, whichever command made it: after `tap` that is the release,
        // after `wait` the line is refused. A joined step is itself an event, so several `and`
        // lines in a row share one frame.
        if (out_.empty() ||
            (out_.back().kind != Kind::Touch && out_.back().kind != Kind::Key && out_.back().kind != Kind::Pointer))
            return "and must follow a touch or key event";
        // Without the leading `and`, the inner command is word 0 again, and its usage errors name
        // it.
        const std::vector<std::string_view> rest(tok.begin() + 1, tok.end());
        if (std::string err = parse(rest); !err.empty()) return err;
        // Reached only when the inner parse succeeded, so the last step is the one it just added.
        out_.back().sameFrame = true;
        return {};
    }
    // The whole word must be a number: `2x` stops before the end and is refused. So is a value too
    // large for long long, through ec, and `+2`, as from_chars takes no plus sign.
    static std::string ordinalOf(std::string_view t, long long& n) {
        const char* end = t.data() + t.size();
        auto [ptr, ec] = std::from_chars(t.data(), end, n);
        if (ec != std::errc() || ptr != end || n < 1) return "bad number '" + std::string(t) + "' (1, 2, 3, ...)";
        return {};
    }
    ScriptStep step(Kind kind) const {
        ScriptStep s;
        s.kind = kind;
        s.line = line_;
        return s;
    }
    void mouse(engine::PointerPhase phase, Vec2 p) {
        ScriptStep st = step(Kind::Pointer);
        st.pointer = phase;
        st.point = p;
        out_.push_back(st);
    }
    // The path stays empty except for Point::Node.
    void touch(TouchPhase phase, Point at, Vec2 p, std::string path = {}) {
        ScriptStep s = step(Kind::Touch);
        s.phase = phase;
        s.at = at;
        s.point = p;
        s.text = std::move(path);
        out_.push_back(std::move(s));
    }
    static std::string usage(std::string_view cmd, const char* args) {
        return "usage: " + std::string(cmd) + " " + args;
    }
    // from_chars ignores the locale, so the decimal mark is '.' everywhere. It also accepts `inf`
    // and `nan`, which isfinite turns away, and the end test refuses a tail as in `1.5s`.
    static bool number(std::string_view t, double& v) {
        const char* end = t.data() + t.size();
        auto [ptr, ec] = std::from_chars(t.data(), end, v);
        return ec == std::errc() && ptr == end && std::isfinite(v);
    }
    // Reads words `first` and `first + 1`; the caller must have checked the argument count. Word 0
    // is the command, so `drag` reads its points at 1 and 3.
    std::string point(std::size_t first, Vec2& p) const {
        double x, y;
        const auto& tok = *tok_;
        if (!number(tok[first], x)) return "bad number '" + std::string(tok[first]) + "'";
        if (!number(tok[first + 1], y)) return "bad number '" + std::string(tok[first + 1]) + "'";
        // Checked while still double, before narrowing to float. Exactly 1e6 either way is
        // allowed.
        if (std::fabs(x) > 1e6 || std::fabs(y) > 1e6) return "point out of range";
        p = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }
    // Zero is allowed: `wait 0` becomes a step of 0 frames.
    static std::string seconds(std::string_view t, double& s) {
        if (!number(t, s)) return "bad time '" + std::string(t) + "'";
        if (s < 0) return "negative time '" + std::string(t) + "'";
        if (s > kMaxSeconds) return "time too large '" + std::string(t) + "'";
        return {};
    }
    static std::string countOf(std::string_view t, long long& count) {
        const char* end = t.data() + t.size();
        auto [ptr, ec] = std::from_chars(t.data(), end, count);
        if (ec != std::errc() || ptr != end) return "bad count '" + std::string(t) + "' (a whole number)";
        if (count < 1 || count > kMaxCount) return "count out of range '" + std::string(t) + "' (1 to 100000)";
        return {};
    }

    int line_;
    std::vector<ScriptStep>& out_;
    double interval_;
    // Borrowed from the caller of parse and null until then; use it only while parse runs.
    const std::vector<std::string_view>* tok_ = nullptr;
};

// The format must take exactly two doubles. %g keeps six significant digits, so 123456.7 reads
// 123457: fit for logs, not for restoring a point.
std::string fmt(const char* format, double a, double b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

}  // namespace

std::uint64_t framesFor(double seconds, double frameInterval) {
    // Written as negated comparisons so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0.0) || !(frameInterval > 0.0)) return 0;
    // Converting a double beyond the integer's range is undefined, so huge quotients stop here.
    if (seconds / frameInterval > 1e15) return UINT64_MAX;  // no real run gets near
    // The subtraction goes before the rounding: a quotient a hair above 3 drops just below it and
    // rounds up to 3, while 1.5 still becomes 2. Under a millionth of a frame gives 0.
    return static_cast<std::uint64_t>(std::ceil(seconds / frameInterval - 1e-6));
}

// Times appear as the stored frames, so at 1/30 s `wait 0.1` reads "wait 3". The text is not meant
// to be parsed again. Touch steps leave the switch and are put together below it.
std::string describe(const ScriptStep& s) {
    switch (s.kind) {
        case Kind::Wait: return "wait " + std::to_string(s.frames);
        case Kind::At: return "at " + std::to_string(s.frames);
        case Kind::Background: return "background";
        case Kind::Foreground: return "foreground";
        case Kind::Quit: return "quit";
        case Kind::Screenshot: return "screenshot " + s.text;
        case Kind::HoldCompletions: return "hold-completions";
        case Kind::Deliver: return "deliver " + s.text + " " + std::to_string(s.frames);
        case Kind::AnswerGate: return "answer-gate";
        case Kind::Key:
            return std::string(s.sameFrame ? "and " : "") + "key " + std::to_string(static_cast<int>(s.key)) +
                   (s.pressed ? " pressed" : " released");
        case Kind::Pointer: {
            // Indexed by the phase's numeric value, so the order must follow the enumerators of
            // PointerPhase.
            static constexpr const char* kNames[] = {"mouse-down", "mouse-move", "mouse-up", "mouse-cancel", "hover"};
            return std::string(s.sameFrame ? "and " : "") + kNames[static_cast<int>(s.pointer)] +
                   fmt(" %g %g", s.point.x, s.point.y);
        }
        case Kind::Touch: break;
    }
    std::string out = std::string(s.sameFrame ? "and " : "") + "touch " + phaseName(s.phase) + " ";
    switch (s.at) {
        case Point::Absolute: return out + fmt("%g %g", s.point.x, s.point.y);
        // The forced signs tell an offset from an absolute point.
        case Point::Offset: return out + fmt("%+g %+g", s.point.x, s.point.y);
        case Point::Current: return out + "current";
        case Point::Node: return out + "node:" + s.text;
    }
    return out;
}

std::string ScriptParseResult::message() const {
    if (!error) return {};
    if (error->line <= 0) return name + ": " + error->reason;
    return name + ":" + std::to_string(error->line) + ": " + error->reason;
}

ScriptParseResult parseScript(std::string_view text, std::string name, double frameInterval) {
    ScriptParseResult result;
    // Copied here because the name is moved into the script just below.
    result.name = name;
    Script script;
    script.name = std::move(name);
    int lineNo = 0;
    std::size_t pos = 0;
    // `<=` lets a last line without a newline, and an empty text, go through once. After a final
    // newline it adds one empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // Tested before comments are cut off, so a zero byte inside a comment is refused too.
        if (line.find('\0') != std::string_view::npos) {
            result.error = ScriptError{lineNo, "binary data in a script"};
            return result;
        }
        auto tok = tokenize(line);
        if (tok.empty()) continue;
        LineParser parser(lineNo, script.steps, frameInterval);
        if (std::string reason = parser.parse(tok); !reason.empty()) {
            // Steps gathered so far are dropped with the local script, so a caller gets no partial
            // script.
            result.error = ScriptError{lineNo, std::move(reason)};
            return result;
        }
    }
    result.script = std::move(script);
    return result;
}

ScriptParseResult loadScript(const std::string& path, double frameInterval) {
    constexpr std::uintmax_t kMaxBytes = 16u << 20;  // far beyond any real script
    ScriptParseResult fail;
    fail.name = path;
    // The overloads taking ec report failure through it instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        fail.error = ScriptError{0, "cannot read the script (it is a folder, not a file)"};
        return fail;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        fail.error = ScriptError{0, "cannot read the script (no such file)"};
        return fail;
    }
    if (std::filesystem::file_size(path, ec) > kMaxBytes || ec) {
        fail.error = ScriptError{0, "script too large"};
        return fail;
    }
    // Binary mode hands the bytes over unchanged; tokenize deals with any '\r'.
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A failed open sets failbit without eofbit. An empty file passes and gives a script with no
    // steps.
    if (!in && !in.eof()) {
        fail.error = ScriptError{0, "cannot read the script"};
        return fail;
    }
    // The text may go away on return, since steps hold copies of their strings.
    return parseScript(text, path, frameInterval);
}

}  // namespace host
