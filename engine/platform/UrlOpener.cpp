/*
 * Judges a link and, if it is let through, hands it to a desktop program in a child process.
 * openUrl has checkLink classify the string and build the target, then weighs that result with the
 * gate's outcome, traces the decision and calls spawnLauncher. What gets launched is the check's
 * target, not the caller's string. Started children are remembered by pid, and reapLaunchers
 * collects them later without blocking, on frame starts and at destruction.
 */
#include "engine/platform/UrlOpener.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/Log.h"
#include "engine/base/LogText.h"
#include "engine/base/Trace.h"
#include "engine/core/Engine.h"
#include "engine/net/WebUrl.h"

extern char** environ;

namespace engine {

namespace {

constexpr std::string_view kStorePage = "https://play.google.com/store/apps/details?id=";

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Dot-separated names of letters, digits and '_', each starting with a letter.
bool isPackageId(std::string_view id) {
    // atStart means the next character must open a name. So "a..b" fails at the second dot,
    // "com.1x" at the digit, and "com." at the end, where a name is still due. A single name
    // without dots passes.
    if (id.empty() || id.size() > 255) return false;
    bool atStart = true;
    for (char c : id) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (atStart) return false;
            atStart = true;
        } else if (atStart) {
            if (!std::isalpha(u)) return false;
            atStart = false;
        } else if (!std::isalnum(u) && c != '_') {
            return false;
        }
    }
    return !atStart;
}

LinkCheck refuse(std::string reason) { return {LinkKind::Refused, {}, std::move(reason)}; }

// The first id parameter decides, even if a later one would be well formed. For
// "//details?hl=en&id=com.foo.bar#top" the fragment is cut, hl is skipped, and the target is
// kStorePage followed by com.foo.bar. The id needs no escaping, as isPackageId admits only
// letters, digits, underscores and dots.
LinkCheck checkMarket(std::string_view rest) {
    // rest follows "market:"; the only form we open is //details?id=PACKAGE[&more]
    constexpr std::string_view kPrefix = "//details?";
    if (!rest.starts_with(kPrefix)) return refuse("market link is not a details link");
    std::string_view query = rest.substr(kPrefix.size());
    if (const auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
    while (!query.empty()) {
        const auto amp = query.find('&');
        const std::string_view param = query.substr(0, amp);
        if (param.starts_with("id=")) {
            const std::string_view id = param.substr(3);
            if (!isPackageId(id)) return refuse("market link has a malformed package id");
            return {LinkKind::Market, std::string(kStorePage) + std::string(id), {}};
        }
        if (amp == std::string_view::npos) break;
        query = query.substr(amp + 1);
    }
    return refuse("market link has no package id");
}

}  // namespace

const char* linkGateName(LinkGate gate) {
    switch (gate) {
        case LinkGate::Off: return "off";
        case LinkGate::Passed: return "passed";
        case LinkGate::Wrong: return "wrong";
        case LinkGate::Closed: return "closed";
    }
    // Reached only by a value outside the enum, which then reads as a shut gate.
    return "closed";
}

LinkCheck checkLink(std::string_view url) {
    if (url.empty()) return refuse("empty link");
    // Runs before any parsing, so the later steps and the launcher see printable ASCII without
    // spaces.
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return refuse("link holds a blank, control or non-ASCII character");
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return refuse("link has no scheme");
    for (std::size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        const bool ok = i == 0 ? std::isalpha(c) : (std::isalnum(c) || c == '+' || c == '-' || c == '.');
        if (!ok) return refuse("link has no scheme");
    }
    // Lowercased for the comparison only: "HTTPS:" is accepted, and a web target keeps the
    // spelling it came with.
    const std::string scheme = lower(url.substr(0, colon));
    if (scheme == "market") return checkMarket(url.substr(colon + 1));
    if (scheme != "http" && scheme != "https") return refuse("scheme " + scheme + " is not allowed");
    if (std::string why = checkWebUrl(url); !why.empty()) return refuse(why);
    // Credentials in a link only serve to disguise where it goes ("http://shop.example@elsewhere").
    const std::string_view afterScheme = url.substr(colon + 1);
    if (afterScheme.starts_with("//")) {
        // Without a closing delimiter find_first_of gives npos, and npos - 2 is still a huge
        // count, so substr takes the rest. An '@' in the path or query is not counted.
        const std::string_view authority = afterScheme.substr(2, afterScheme.find_first_of("/?#", 2) - 2);
        if (authority.find('@') != std::string_view::npos) return refuse("link carries credentials");
    }
    return {LinkKind::Web, std::string(url), {}};
}

UrlOpener::UrlOpener() = default;

UrlOpener::~UrlOpener() { reapLaunchers(); }

bool UrlOpener::openUrl(const std::string& url, LinkGate gate) {
    const bool gatePassed = gate == LinkGate::Off || gate == LinkGate::Passed;
    const LinkCheck check = checkLink(url);
    const bool allowed = gatePassed && check.kind != LinkKind::Refused;
    Engine* engine = Engine::current();
    // Emitted before the early returns, so refused links are traced as well.
    if (engine) engine->trace().emit("url", {{"url", url}, {"opened", allowed}, {"gate", linkGateName(gate)}});
    if (!gatePassed) {
        log("url: kept shut, the gate was %s", linkGateName(gate));
        return false;
    }
    if (!allowed) {
        log("url: refused %s: %s", logText(url).c_str(), check.reason.c_str());
        return false;
    }
    if (!engine || engine->headless()) {
        log("url: %s (headless, not opened)", logText(check.target).c_str());
        return true;
    }
    // A failed launch is only logged; the result still says the link was let through.
    if (!spawnLauncher(check.target)) logWarning("url: nothing could open %s", logText(check.target).c_str());
    return true;
}

bool UrlOpener::spawnLauncher(const std::string& target) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    // The launcher gets no stdin and none of our descriptors (sockets, the settings store).
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Blocked and ignored signals survive exec, so the child gets an empty mask and the default
    // SIGPIPE action. The two setters take effect only through the flags below.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // argv needs writable strings, hence the copies. The launcher is a single program name: spaces
    // in it do not separate arguments.
    std::string program = launcher_;
    std::string link = target;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself, so strerror gets rc, not errno.
    if (rc != 0) {
        logWarning("url: cannot start %s: %s", launcher_.c_str(), std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void UrlOpener::reapLaunchers() {
    // waitpid gives 0 while the child runs, which keeps the pid for the next pass. ECHILD means
    // there is no such child left to collect, so the pid is dropped too.
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace engine
