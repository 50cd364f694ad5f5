#pragma once
// Readings of the trace and the screenshots of a shipped playthrough played by the real
// program against the local sample promotion server.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FeedServer.h"
#include "tests/support/ProgramRun.h"

namespace playthrough_trace {

using testing_support::FeedServer;
using testing_support::HeadlessRun;

// A shipped script, by its file name in scripts/.
inline std::string scriptPath(const std::string& name) {
    return (std::filesystem::path(FAWNCARE_TEST_ASSETS).parent_path() / "scripts" / name).string();
}

inline std::vector<std::string> serverArgs(const FeedServer& server) {
    return {"--promo-server", server.base(), "--privacy-url", server.url("/privacy-mobile.html")};
}

// The scenes run, in order.
inline std::vector<std::string> sceneNames(const HeadlessRun& run) {
    std::vector<std::string> names;
    for (const auto& e : run.of("scene")) names.push_back(e.value("name", ""));
    return names;
}

// The named animations played on one node, in order.
inline std::vector<std::string> animsOn(const HeadlessRun& run, const std::string& node) {
    std::vector<std::string> names;
    for (const auto& e : run.of("anim"))
        if (e.value("node", "") == node) names.push_back(e.value("name", ""));
    return names;
}

// Time of the first event of kind `ev` whose `field` is `value`; -1 if none.
inline double firstTime(const HeadlessRun& run, const std::string& ev, const std::string& field, const std::string& value) {
    for (const auto& e : run.of(ev))
        if (e.value(field, "") == value) return e.value("t", -1.0);
    return -1.0;
}
inline double firstTime(const HeadlessRun& run, const std::string& ev, const std::string& name) {
    return firstTime(run, ev, "name", name);
}

// The effects started with exactly this file.
inline int effectCount(const HeadlessRun& run, const std::string& file) {
    int n = 0;
    for (const auto& e : run.of("effect")) n += e.value("file", "") == file;
    return n;
}
// The effects started with a file under `prefix`.
inline int effectsWith(const HeadlessRun& run, const std::string& prefix) {
    int n = 0;
    for (const auto& e : run.of("effect")) n += e.value("file", "").rfind(prefix, 0) == 0;
    return n;
}

// The PNG files the run's screenshots wrote.
inline int screenshotCount(const HeadlessRun& run) {
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir / "shots"))
        shots += entry.path().extension() == ".png";
    return shots;
}

}  // namespace playthrough_trace
