#pragma once
// Opens links from the game, which come partly from a network feed: only http, https and
// market ("market://details?id=PACKAGE") pass; anything else is refused with a log line.
// Every link first passes the game's grown-ups' gate; the opener is told how the gate ended
// and opens only after "passed" (or with the gate switched off). Traced once, as "url"
// {url, opened, gate}; opened is false where the gate or the allow-list kept the link shut.
// Desktop: an allowed link goes to the launcher program (xdg-open) through posix_spawn, never a
// shell; a market link opens the store's web page for that package. Headless: nothing is
// spawned, the request is traced and logged only.

#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/core/Service.h"

namespace engine {

enum class LinkKind { Refused, Web, Market };

// How the gate in front of a link ended: off (switched off for the run or in the settings),
// passed, a wrong answer, or closed (its cross, Escape, its time-out, or shut after wrong
// answers).
enum class LinkGate { Off, Passed, Wrong, Closed };

// "off", "passed", "wrong", "closed": the trace's words.
const char* linkGateName(LinkGate gate);

struct LinkCheck {
    LinkKind kind = LinkKind::Refused;
    std::string target;  // what the desktop opens (the store page for a market link)
    std::string reason;  // why it was refused
};

// The allow-list, as a pure function.
LinkCheck checkLink(std::string_view url);

class UrlOpener : public Service {
public:
    UrlOpener();
    ~UrlOpener() override;  // does not wait for launchers still running

    // True when the link was let through: the gate passed (or off) and the allow-list
    // accepted it (in headless mode too, where nothing opens).
    bool openUrl(const std::string& url, LinkGate gate);

    // The program given the link as its only argument; looked up on PATH when not absolute.
    void setLauncher(std::string program) { launcher_ = std::move(program); }
    const std::string& launcher() const { return launcher_; }

    void onFrameStart() override { reapLaunchers(); }

private:
    bool spawnLauncher(const std::string& target);
    void reapLaunchers();

    std::string launcher_ = "xdg-open";
    std::vector<pid_t> children_;
};

}  // namespace engine
