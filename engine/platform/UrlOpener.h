#pragma once
// Opens links from the game, which come partly from a network feed: only http, https and
// market ("market://details?id=PACKAGE") pass; anything else is refused with a log line.
// Traced as "url" {url, opened}; opened is false exactly when the allow-list refused it.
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

    // True when the link passed the allow-list (in headless mode too, where nothing opens).
    bool openUrl(const std::string& url);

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
