// The link allow-list as one table, the trace and log of headless opening, and the desktop
// path through a stand-in launcher (never a browser: nothing leaves the machine).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/UrlOpener.h"
#include "tests/support/TestEngine.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kStore = "https://play.google.com/store/apps/details?id=";

// An empty folder of this process under the temporary one.
fs::path freshDir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The engine quiet and tracing, its link opener starting `launcher` (a stand-in script).
UrlOpener& useLauncher(Engine& engine, const fs::path& launcher) {
    engine.setLogEcho(nullptr);
    engine.trace().setRecording(true);
    auto opener = std::make_unique<UrlOpener>();
    opener->setLauncher(launcher.string());
    UrlOpener& o = *opener;
    engine.setService<UrlOpener>(std::move(opener));
    return o;
}

TEST(PlatformUrlOpener, AllowList) {
    struct Case {
        std::string url;
        LinkKind kind;
        std::string target;  // for allowed links
    };
    const Case cases[] = {
        {"https://fawncare.example.org/privacy.html", LinkKind::Web, "https://fawncare.example.org/privacy.html"},
        {"http://127.0.0.1:8765/x?y=1#z", LinkKind::Web, "http://127.0.0.1:8765/x?y=1#z"},
        {"HTTPS://Example.org/", LinkKind::Web, "HTTPS://Example.org/"},
        {"market://details?id=org.fawncare.game", LinkKind::Market, std::string(kStore) + "org.fawncare.game"},
        {"market://details?id=org.fawncare.game&referrer=menu", LinkKind::Market, std::string(kStore) + "org.fawncare.game"},
        {"market://details?hl=en&id=a.b_c1", LinkKind::Market, std::string(kStore) + "a.b_c1"},
        {"MARKET://details?id=a", LinkKind::Market, std::string(kStore) + "a"},
        {"", LinkKind::Refused, ""},
        {"file:///etc/passwd", LinkKind::Refused, ""},
        {"javascript:alert(1)", LinkKind::Refused, ""},
        {"JavaScript:alert(1)", LinkKind::Refused, ""},
        {"data:text/html,<script>alert(1)</script>", LinkKind::Refused, ""},
        {"intent://details?id=a#Intent;end", LinkKind::Refused, ""},
        {"ftp://example.org/file", LinkKind::Refused, ""},
        {"mailto:parent@example.org", LinkKind::Refused, ""},
        {"tel:123", LinkKind::Refused, ""},
        {"/home/child/page.html", LinkKind::Refused, ""},
        {"www.example.org", LinkKind::Refused, ""},
        {"http://", LinkKind::Refused, ""},
        {"https://exa mple.org/", LinkKind::Refused, ""},
        {" https://example.org/", LinkKind::Refused, ""},
        {"https://example.org/\n", LinkKind::Refused, ""},
        {"https://example.org/\x1b[31m", LinkKind::Refused, ""},
        {"https://example.org/\xC3\xA9", LinkKind::Refused, ""},
        {"https://play.google.com@elsewhere.example/", LinkKind::Refused, ""},
        {"https://user:secret@example.org/", LinkKind::Refused, ""},
        {"market://details?id=", LinkKind::Refused, ""},
        {"market://details?id=org.x;reboot", LinkKind::Refused, ""},
        {"market://details?id=.org", LinkKind::Refused, ""},
        {"market://details?id=org..x", LinkKind::Refused, ""},
        {"market://details?id=1org", LinkKind::Refused, ""},
        {"market://details?q=x", LinkKind::Refused, ""},
        {"market://search?q=fawn", LinkKind::Refused, ""},
        {"market:details?id=a.b", LinkKind::Refused, ""},
        {"-h", LinkKind::Refused, ""},
        {":no-scheme", LinkKind::Refused, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        LinkCheck check = checkLink(c.url);
        EXPECT_EQ(check.kind, c.kind) << check.reason;
        if (c.kind == LinkKind::Refused) {
            EXPECT_FALSE(check.reason.empty());
        } else {
            EXPECT_EQ(check.target, c.target);
        }
    }
}

TEST(PlatformUrlOpener, HeadlessTracesAndLogsButSpawnsNothing) {
    testing_support::TestEngine t;
    auto opener = std::make_unique<UrlOpener>();
    opener->setLauncher("/nonexistent/launcher");  // would log "cannot start" if it were tried
    UrlOpener& o = *opener;
    t.engine().setService<UrlOpener>(std::move(opener));

    EXPECT_TRUE(o.openUrl("market://details?id=org.fawncare.game", LinkGate::Passed));
    EXPECT_FALSE(o.openUrl("javascript:alert(1)", LinkGate::Passed));
    EXPECT_FALSE(o.openUrl("https://example.org/\x1b[2J", LinkGate::Off));

    auto urls = t.eventsOf("url");
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls[0].fields.dump(), R"({"url":"market://details?id=org.fawncare.game","opened":true,"gate":"passed"})");
    EXPECT_FALSE(urls[1].flag("opened", true));
    EXPECT_FALSE(urls[2].flag("opened", true));
    EXPECT_EQ(urls[2].str("gate"), "off");

    auto logs = t.eventsOf("log");
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0].str("text"), std::string("url: ") + kStore + "org.fawncare.game (headless, not opened)");
    EXPECT_TRUE(logs[1].str("text").starts_with("url: refused javascript:alert(1): scheme javascript"));
    // A refused link's log line carries no control characters.
    EXPECT_EQ(logs[2].str("text").find('\x1b'), std::string::npos);
}

TEST(PlatformUrlOpener, DesktopHandsTheLinkToTheLauncherWithoutAShell) {
    const fs::path dir = freshDir("fawncare-opener");
    const fs::path launcher = dir / "launcher.sh";
    const fs::path out = dir / "args.txt";
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\nmv '"
                            << out.string() << ".tmp' '" << out.string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);

    {
        Engine engine({dir, dir / "writable", /*headless=*/false});
        UrlOpener& o = useLauncher(engine, launcher);

        auto launched = [&](const std::string& url) {
            fs::remove(out);
            EXPECT_TRUE(o.openUrl(url, LinkGate::Passed));
            for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(out);
            std::stringstream ss;
            ss << in.rdbuf();
            return ss.str();
        };
        // Shell syntax in a link stays inert text: one argument, verbatim.
        const std::string tricky = "https://example.org/a?b=$(touch%20pwned)&c=`id`;d=|e";
        EXPECT_EQ(launched(tricky), "1|" + tricky);
        EXPECT_FALSE(fs::exists(dir / "pwned"));
        EXPECT_EQ(launched("market://details?id=org.fawncare.game"), std::string("1|") + kStore + "org.fawncare.game");

        // A gate that was not passed keeps even a good link shut: nothing starts.
        fs::remove(out);
        for (LinkGate shut : {LinkGate::Wrong, LinkGate::Closed}) {
            engine.trace().clearEvents();
            EXPECT_FALSE(o.openUrl("https://example.org/shut", shut));
            ASSERT_EQ(engine.trace().events().size(), 2u);  // the url line and one log line
            EXPECT_FALSE(engine.trace().events()[0].flag("opened", true));
            EXPECT_EQ(engine.trace().events()[0].str("gate"), linkGateName(shut));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(fs::exists(out)) << "a link behind a shut gate reached the launcher";

        // Nothing to open it with: logged, still allowed by the list.
        o.setLauncher((dir / "missing-launcher").string());
        EXPECT_TRUE(o.openUrl("https://example.org/", LinkGate::Passed));
        bool logged = false;
        for (const auto& e : engine.trace().events())
            if (e.ev == "log" && e.str("text") == "url: nothing could open https://example.org/") logged = true;
        EXPECT_TRUE(logged);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        o.onFrameStart();  // reaps the finished launchers
    }
    fs::remove_all(dir);
}

// Every dangerous or malformed link through the real opener on the desktop path, with a
// stand-in launcher that records any start: each is refused, traced as not opened, logged
// as one short printable line, and nothing is started.
TEST(PlatformUrlOpener, HostileLinksAreRefusedAndStartNothing) {
    const std::string longLink = "https://example.org/" + std::string(100'000, 'a');
    const std::string hostile[] = {
        "", " ", "file:///etc/passwd", "FILE:///etc/shadow", "file:relative", "javascript:alert(1)",
        "JaVaScRiPt:alert(document.cookie)", "vbscript:msgbox(1)", "data:text/html,<script>alert(1)</script>",
        "data:text/html;base64,PHNjcmlwdD4=", "intent://details?id=a#Intent;scheme=market;end",
        "ftp://example.org/file", "sftp://example.org/", "ssh://example.org", "smb://host/share",
        "mailto:parent@example.org", "tel:123", "sms:123", "about:blank", "chrome://settings",
        "blob:https://example.org/1", "/home/child/page.html", "./page.html", "~/page.html",
        "www.example.org", "example.org/path", "http://", "https://", "http:/example.com", "http:example.com",
        "https:/127.0.0.1:8765/p", "http:///path", "https://exa mple.org/", " https://example.org/",
        "https://example.org/\n", "https://example.org/\x1b[31m", "https://example.org/\xC3\xA9",
        "https://play.google.com@elsewhere.example/", "https://user:secret@example.org/",
        "https://:@example.org/", "market://details?id=", "market://details?id=org.x;reboot",
        "market://details?id=$(id)", "market://details?id=-h", "market://search?q=fawn", "market:details?id=a.b",
        "-h", "--help", ":no-scheme", "\thttps://example.org/",
    };
    const fs::path dir = freshDir("fawncare-hostile");
    const fs::path launcher = dir / "launcher.sh";
    const fs::path started = dir / "started.txt";
    std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << started.string() << "'\n";
    fs::permissions(launcher, fs::perms::owner_all);

    {
        Engine engine({dir, dir / "writable", /*headless=*/false});
        UrlOpener& o = useLauncher(engine, launcher);
        for (const std::string& url : hostile) {
            SCOPED_TRACE(url.substr(0, 80));
            engine.trace().clearEvents();
            EXPECT_FALSE(o.openUrl(url, LinkGate::Passed));
            int urls = 0, logs = 0;
            for (const auto& e : engine.trace().events()) {
                if (e.ev == "url") {
                    ++urls;
                    EXPECT_FALSE(e.flag("opened", true));
                }
                if (e.ev != "log") continue;
                ++logs;
                const std::string text = e.str("text");
                EXPECT_LT(text.size(), 400u);
                for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << int(c);
            }
            EXPECT_EQ(urls, 1);
            EXPECT_EQ(logs, 1);
        }
        o.onFrameStart();
    }
    EXPECT_FALSE(fs::exists(started)) << "a refused link started the launcher";
    fs::remove_all(dir);

    // A huge link is no danger in itself, but its log line stays short.
    testing_support::TestEngine t;
    t.engine().setService<UrlOpener>(std::make_unique<UrlOpener>());
    EXPECT_TRUE(t.engine().findService<UrlOpener>()->openUrl(longLink, LinkGate::Off));
    ASSERT_EQ(t.eventsOf("log").size(), 1u);
    EXPECT_LT(t.eventsOf("log")[0].str("text").size(), 400u);
}

}  // namespace
