// Random play as scripts: a seeded generator plays the game in this process, choosing taps,
// drags, rubs, cancels, back keys and trips to the background from what is on the screen
// (the centre of a visible node, or anywhere), and writes what it did as a script. The real
// program then replays each script headless (under the sanitizers in the sanitizer build):
// the run must end with its exit line, answer every touch and key, and finish every scene
// change it starts.
//
// FAWNCARE_MONKEY_EVENTS sets the number of events over all scripts (a few thousand by
// default; scripts/monkey.sh 100000 for the long run), FAWNCARE_MONKEY_SEED the first seed.
// A failing script is kept in out/monkey/ to be replayed by hand.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameApp.h"
#include "host/NodePath.h"
#include "tests/support/Dice.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using testing_support::Dice;

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Rounded as the script writes it, so the replay gets the very same points.
Vec2 rounded(Vec2 p) {
    auto r = [](float v) { return static_cast<float>(std::lround(v * 100.0)) / 100.f; };
    return {r(p.x), r(p.y)};
}

struct Generated {
    std::string script;
    int touches = 0;
    int keys = 0;
    bool ended = false;  // the game ended itself (the exit dialog's yes)
};

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : dice_{seed * 2654435761u + 1} {
        testing_support::TestEngineOptions o;
        o.gameServices = true;
        te_ = std::make_unique<testing_support::TestEngine>(o);
        app_.applicationDidFinishLaunching();
    }

    Generated play(int events) {
        auto& director = te_->engine().director();
        while (out_.touches + out_.keys < events && !director.hasEnded()) step();
        out_.ended = director.hasEnded();
        if (!out_.ended) wait(2.0f);  // lets the last scene change finish
        return out_;
    }

private:
    // Numbers only, all as doubles ("%.2f", "%.0f").
    template <class... Numbers>
    void line(const char* fmt, Numbers... numbers) {
        if constexpr (sizeof...(Numbers) == 0) {
            out_.script += fmt;
        } else {
            char buf[160];
            std::snprintf(buf, sizeof buf, fmt, static_cast<double>(numbers)...);
            out_.script += buf;
        }
        out_.script += '\n';
    }

    // The centre of a visible node of the running scene most of the time, anywhere otherwise.
    Vec2 somewhere() {
        if (dice_.below(10) < 7) {
            std::vector<const engine::Node*> nodes;
            collect(te_->engine().director().getRunningScene(), nodes);
            if (!nodes.empty()) return rounded(host::designCentreOf(*nodes[dice_.below(static_cast<int>(nodes.size()))]));
        }
        return rounded({dice_.in(0, 960), dice_.in(0, 640)});
    }
    static void collect(const engine::Node* n, std::vector<const engine::Node*>& out) {
        if (!n || !n->isVisible()) return;
        const auto size = n->getContentSize();
        if (size.width > 0 && size.height > 0) out.push_back(n);
        for (const engine::Node* c : n->getChildren()) collect(c, out);
    }

    bool ended() const { return te_->engine().director().hasEnded(); }

    // One touch event, as the program plays it: nothing after the game has ended.
    void event(engine::TouchPhase phase, Vec2 p) {
        if (ended()) return;
        te_->touch(phase, p);
        current_ = p;
        ++out_.touches;
    }
    void touch(engine::TouchPhase phase, const char* word, Vec2 p) {
        line((std::string(word) + " %.2f %.2f").c_str(), p.x, p.y);
        event(phase, p);
    }
    void wait(float seconds) {
        const double s = std::round(seconds * 100.0) / 100.0;
        line("wait %.2f", s);
        te_->advance(s);
    }

    void step() {
        using engine::TouchPhase;
        const int roll = dice_.below(100);
        if (roll < 38) {
            const Vec2 p = somewhere();
            line("tap %.2f %.2f", p.x, p.y);
            event(TouchPhase::Began, p);
            event(TouchPhase::Ended, p);
        } else if (roll < 52) {  // a drag of something onto something
            const Vec2 from = somewhere(), to = somewhere();
            const int n = 2 + dice_.below(14);
            line("drag %.2f %.2f %.2f %.2f %.0f", from.x, from.y, to.x, to.y, n);
            event(TouchPhase::Began, from);
            for (int i = 1; i <= n; ++i)
                event(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
            event(TouchPhase::Ended, to);
        } else if (roll < 62) {  // a tool held on a spot and rubbed
            touch(TouchPhase::Began, "down", somewhere());
            touch(TouchPhase::Moved, "move", somewhere());
            const int n = 5 + dice_.below(dice_.below(4) == 0 ? 300 : 60);
            line("rub %.0f", n);
            for (int i = 0; i < n; ++i) event(TouchPhase::Moved, current_ + Vec2{i % 2 == 0 ? 1.f : -1.f, 0.f});
            const bool cancel = dice_.below(5) == 0;
            touch(cancel ? TouchPhase::Cancelled : TouchPhase::Ended, cancel ? "cancel" : "up", current_);
        } else if (roll < 66) {
            touch(TouchPhase::Began, "down", somewhere());
            touch(TouchPhase::Cancelled, "cancel", somewhere());
        } else if (roll < 68) {  // seldom: the exit dialog's yes ends the game and the script
            const bool back = dice_.below(3) != 0;
            line(back ? "key back" : "key backspace");
            te_->key(back ? 6 : 7);
            out_.keys += 2;  // pressed and released: one traced release, one frame each
        } else if (roll < 71) {
            line("background");
            app_.applicationDidEnterBackground();
            wait(dice_.in(0.f, 1.f));
            line("foreground");
            app_.applicationWillEnterForeground();
        } else {
            wait(dice_.in(0.1f, 3.f));
        }
    }

    std::unique_ptr<testing_support::TestEngine> te_;
    game::GameApp app_;
    Dice dice_;
    Vec2 current_{};
    Generated out_;
};

// What the replay of one script must show; an empty string when it does.
std::string checkReplay(const testing_support::ProgramResult& result, const std::vector<std::string>& lines,
                        const std::vector<nlohmann::ordered_json>& trace, const Generated& g,
                        std::set<std::string>& scenesReached) {
    if (result.timedOut) return "the run did not end (time-out)";
    if (result.exitCode != 0) return "exit code " + std::to_string(result.exitCode) + ": " + result.err.substr(0, 2000);
    if (trace.empty() || !trace.back().is_object() || trace.back().value("ev", "") != "exit")
        return "the trace does not end with its exit line";
    int touches = 0, keyReleases = 0;
    std::string pending;  // a scene asked for and not yet ready
    for (std::size_t i = 0; i < trace.size(); ++i) {
        const auto& e = trace[i];
        if (!e.is_object()) return "trace line " + std::to_string(i + 1) + " is not JSON: " + lines[i].substr(0, 200);
        const std::string ev = e.value("ev", "");
        if (ev == "touch") ++touches;
        if (ev == "key") ++keyReleases;
        if (ev == "scene") pending = e.value("name", "");
        if (ev == "scene-ready") {
            if (e.value("name", "") == pending) pending.clear();
            scenesReached.insert(e.value("name", ""));
        }
    }
    // Every event was answered (a game that ended itself did so on the script's last one).
    if (touches != g.touches)
        return "the script has " + std::to_string(g.touches) + " touch events, the trace " + std::to_string(touches);
    if (keyReleases != g.keys / 2)
        return "the script has " + std::to_string(g.keys / 2) + " key presses, the trace " + std::to_string(keyReleases);
    // A game ending itself may leave during a fade; otherwise every change finished.
    if (!g.ended && !pending.empty()) return "the change to " + pending + " never finished";
    return {};
}

}  // namespace

TEST(Monkey, RandomScriptsPlayEveryReachableSceneAndEndCleanly) {
    const long total = envNumber("FAWNCARE_MONKEY_EVENTS", 3000);
    const long firstSeed = envNumber("FAWNCARE_MONKEY_SEED", 1);
    constexpr int kPerScript = 2500;
    long played = 0;
    int scripts = 0, endedThemselves = 0;
    std::set<std::string> scenesReached;
    for (long seed = firstSeed; played < total; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generated g = Monkey(static_cast<std::uint64_t>(seed)).play(static_cast<int>(std::min<long>(kPerScript, total - played)));
        testing_support::TempDir dir{"fawncare-monkey"};
        const fs::path script = dir.path() / "monkey.txt";
        std::ofstream(script) << g.script;
        const fs::path trace = dir.path() / "trace.jsonl";
        auto result = testing_support::runFawncare(
            {"--headless", "--script", script.string(), "--trace", trace.string(), "--writable",
             (dir.path() / "writable").string(), "--promo-server", "http://127.0.0.1:9"},
            std::chrono::seconds(600));
        const std::string failure = checkReplay(result, testing_support::readLines(trace),
                                                testing_support::readTrace(trace), g, scenesReached);
        if (!failure.empty()) {
            const fs::path kept = fs::path(FAWNCARE_BINARY_DIR) / ".." / "out" / "monkey";
            fs::create_directories(kept);
            fs::copy_file(script, kept / ("monkey-" + std::to_string(seed) + ".txt"),
                          fs::copy_options::overwrite_existing);
            ADD_FAILURE() << failure << "\n(script kept as " << (kept / ("monkey-" + std::to_string(seed) + ".txt")).string()
                          << ")";
            return;
        }
        played += g.touches + g.keys;
        ++scripts;
        endedThemselves += g.ended;
    }
    std::string reached;
    for (const auto& s : scenesReached) reached += " " + s;
    std::printf("monkey: %ld events in %d scripts (%d ended by the exit dialog); scenes reached:%s\n", played,
                scripts, endedThemselves, reached.c_str());
    for (const char* scene : {"MainMenu", "GamePlaySceneSelection"})
        EXPECT_TRUE(scenesReached.contains(scene)) << scene << " never reached";
    int activities = 0;
    for (const char* scene :
         {"GamePlaySceneWakeUp", "GamePlaySceneTreatment", "GamePlaySceneEating", "GamePlayScenceDressUp"})
        activities += scenesReached.contains(scene);
    EXPECT_GE(activities, 1) << "no activity reached";
}
