// Memory of the real game played headless, each run in a fresh child process.
//
// Peak: the shipped playthrough (scripts/playthrough.txt) from the launch to its end, without
// drawing, with its 89 screenshots, and drawing every frame as a window does. Goal: a peak
// resident set (peak_MB, VmHWM) under 100 MB. Every 10 frames the live pictures are counted;
// at the moment they weigh most (pictures_at_s) they are split into decoded pixels
// (pictures_decoded_MB; pictures_decoded_twice_MB of them are a second decoded copy of a
// file another live picture holds) and the renderer's copies (pictures_renderer_MB).
// rest_MB is the peak less those: the program, its libraries, the heap besides pictures.
//
// Flat: 50 round trips through the scenes (bench/round-trip.txt: the main menu, the
// selection, each activity and home; or the shipped playthrough's loop from the main menu
// through its panels and all four activities played; 10 of those when every frame is
// drawn), measured after a warm-up round trip so one-time caches do not count. Goal: under
// 2 MB of resident growth. The raw resident set (rss_growth_MB) moves by up to a picture's
// worth (2.4 MB) either way with where malloc happens to have placed the large blocks alive
// at the end (heap_taken_growth_MB: what it has taken from the system);
// trimmed_rss_growth_MB compares the two moments after malloc has given its free memory
// back, and the live heap (heap_growth_KB, mallinfo2) is what is allocated. The more_*
// counters are what the engine holds at the end beyond what it held after the warm-up.
//
// No promotion server runs: the feeds fail at once and the overlays show their own art.

#include <algorithm>
#include <chrono>
#include <sstream>

#include "bench/MemoryProbe.h"
#include "bench/PlaythroughBench.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Move.h"
#include "engine/base/Trace.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scenefile/SceneDocument.h"

namespace {

namespace fs = std::filesystem;

enum class Drawing { None, Screenshots, EveryFrame };

// The game launched headless as `fawncare --headless` runs it, with its log quiet and its
// screenshots under `writable`/shots; null when it did not start.
std::unique_ptr<host::Session> launch(const fs::path& writable, Drawing drawing) {
    host::Options options = bench::benchOptions(writable);
    options.screenshotDir = writable / "shots";
    auto session = std::make_unique<host::Session>(options, host::RunMode::Headless);
    session->engine().setLogEcho(nullptr);
    // Drawing every frame is the window's way, pictures decoded ahead on workers included.
    session->engine().textures().setDecodeAhead(drawing == Drawing::EveryFrame);
    if (!session->installServices() || !session->attachOffscreenRenderer() || !session->launch()) return nullptr;
    if (drawing == Drawing::EveryFrame) session->engine().director().setDrawEveryFrame(true);
    return session;
}

std::string readScript(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path sourceDir() { return host::defaultAssetsDir().parent_path(); }

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void playthroughPeak(bench::ChildReport& report, Drawing drawing) {
    const std::string text = drawing == Drawing::Screenshots
                                 ? readScript(sourceDir() / "scripts" / "playthrough.txt")
                                 : bench::scriptSteps("playthrough.txt");
    host::ScriptParseResult parsed = host::parseScript(text, "playthrough.txt");
    if (!parsed.script) return report.fail(parsed.message());
    const bench::ScratchDir writable("fawncare-bench-memory-peak");
    const double atStart = bench::residentBytes();
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    double pictures = 0.0;
    {
        std::unique_ptr<host::Session> session = launch(writable.path, drawing);
        if (!session) return report.fail("the game did not start");
        host::HeadlessRunner& runner = session->runner();
        engine::Director& director = session->engine().director();
        bench::PictureCensus census(session->engine());
        // The moment the pictures (decoded and uploaded) weigh most.
        bench::PictureCensus::Bytes most;
        double rssThen = 0.0, timeThen = 0.0;
        runner.frameHook = [&] {
            runner.headlessFrame();
            if (director.getFrameCount() % 10 != 0) return;
            const bench::PictureCensus::Bytes now = census.count();
            if (now.decoded + now.renderer > most.decoded + most.renderer) {
                most = now;
                rssThen = bench::residentBytes();
                timeThen = director.getTime();
            }
        };
        code = runner.run(&*parsed.script);
        session->finish(code);
        report.set("game_s", static_cast<double>(director.getFrameCount()) / 30.0);
        report.set("pictures_at_s", timeThen);
        report.set("pictures_rss_MB", rssThen / bench::kMiB);
        report.set("pictures_decoded_MB", most.decoded / bench::kMiB);
        report.set("pictures_renderer_MB", most.renderer / bench::kMiB);
        report.set("pictures_decoded_twice_MB", most.duplicate / bench::kMiB);
        pictures = most.decoded + most.renderer;
    }
    if (code != 0) return report.fail("the playthrough failed");
    const double peak = bench::peakResidentBytes();
    report.set("peak_MB", peak / bench::kMiB);
    report.set("rest_MB", (peak - pictures) / bench::kMiB);
    report.set("at_launch_MB", atStart / bench::kMiB);
    report.set("real_s", secondsSince(start));
}

// Keeps the trace of the current round trip, so that each one can be checked for the scenes
// it should have gone through; cleared after each, so it never grows.
class SceneLog {
public:
    explicit SceneLog(engine::Trace& trace) : trace_(trace) { trace_.setSink(&text_); }
    ~SceneLog() { trace_.setSink(nullptr); }
    // The "scene" names since the last call, joined by spaces.
    std::string take() {
        std::string names, line;
        std::istringstream lines(text_.str());
        const std::string mark = "\"ev\":\"scene\",\"name\":\"";
        while (std::getline(lines, line))
            if (auto at = line.find(mark); at != std::string::npos) {
                const auto from = at + mark.size();
                names += (names.empty() ? "" : " ") + line.substr(from, line.find('"', from) - from);
            }
        text_.str("");
        return names;
    }

private:
    engine::Trace& trace_;
    std::ostringstream text_;
};

struct RoundTrip {
    std::string script;     // from the main menu back to it
    std::string scenes;     // the scene changes it makes, in order
};

RoundTrip visits() {
    return {readScript(sourceDir() / "bench" / "round-trip.txt"),
            "GamePlaySceneSelection GamePlaySceneWakeUp GamePlaySceneSelection GamePlaySceneTreatment "
            "GamePlaySceneSelection GamePlaySceneEating GamePlaySceneSelection GamePlayScenceDressUp MainMenu"};
}

// The shipped playthrough from the main menu's first panel to its end, back on the main menu.
RoundTrip played() {
    return {bench::scriptSteps("playthrough.txt", "tap-node rateusbtn"),
            "GamePlaySceneSelection GamePlaySceneWakeUp GamePlaySceneTreatment GamePlaySceneEating "
            "GamePlayScenceDressUp MainMenu"};
}

std::size_t countNodes(const engine::Node& node) {
    std::size_t count = 1;
    for (const engine::Node* child : node.getChildren()) count += countNodes(*child);
    return count;
}

// What the engine holds that a scene could leave behind: listeners, actions, nodes, cached
// pictures and scene files, the exact ends of moves.
struct Holdings {
    double listeners, actions, nodes, pictures, documents, moveEnds, fileBytes;
    explicit Holdings(engine::Engine& e)
        : listeners(double(e.events().listenerCount())),
          actions(double(e.actions().size())),
          nodes(double(countNodes(*e.director().getRunningScene()))),
          pictures(double(e.textures().size())),
          documents(double(e.singleton<engine::SceneDocumentCache>().size())),
          moveEnds(double(engine::MoveBy::exactEndsKept())),
          fileBytes(double(e.textures().fileBytes().bytesHeld())) {}
};

void roundTrips(bench::ChildReport& report, const RoundTrip& trip, Drawing drawing, int trips) {
    host::ScriptParseResult toMenu = host::parseScript("at 4.7\ntap 891.96 74.31\nwait 1.0\n", "to the menu");
    host::ScriptParseResult once = host::parseScript(trip.script, "round trip");
    if (!once.script) return report.fail(once.message());
    const bench::ScratchDir writable("fawncare-bench-memory-trips");
    std::unique_ptr<host::Session> session = launch(writable.path, drawing);
    if (!session) return report.fail("the game did not start");
    host::HeadlessRunner& runner = session->runner();
    SceneLog scenes(session->engine().trace());
    auto play = [&](const host::Script& script) { return runner.run(&script) == 0; };
    if (!play(*toMenu.script)) return report.fail("the game did not reach the main menu");
    scenes.take();
    auto tripOnce = [&](int n) {
        if (!play(*once.script)) return false;
        if (scenes.take() == trip.scenes) return true;
        report.fail("round trip " + std::to_string(n) + " did not go through the scenes it should");
        return false;
    };
    if (!tripOnce(0)) return;
    const double rss0 = bench::residentBytes(), heap0 = bench::liveHeapBytes(), taken0 = bench::heapFootprintBytes();
    const Holdings held0(session->engine());
    const double trimmed0 = bench::trimmedResidentBytes();
    double rssHalf = rss0;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 1; n <= trips; ++n) {
        if (!tripOnce(n)) return;
        if (n == trips / 2) rssHalf = bench::residentBytes();
    }
    const double rss1 = bench::residentBytes(), heap1 = bench::liveHeapBytes(), taken1 = bench::heapFootprintBytes();
    const Holdings held1(session->engine());
    const double trimmed1 = bench::trimmedResidentBytes();
    session->finish(0);
    report.set("rss_after_warmup_MB", rss0 / bench::kMiB);
    report.set("rss_growth_MB", (rss1 - rss0) / bench::kMiB);
    report.set("rss_growth_2nd_half_MB", (rss1 - rssHalf) / bench::kMiB);
    report.set("trimmed_rss_growth_MB", (trimmed1 - trimmed0) / bench::kMiB);
    report.set("heap_growth_KB", (heap1 - heap0) / 1024.0);
    report.set("heap_taken_growth_MB", (taken1 - taken0) / bench::kMiB);
    report.set("more_listeners", held1.listeners - held0.listeners);
    report.set("more_actions", held1.actions - held0.actions);
    report.set("more_nodes", held1.nodes - held0.nodes);
    report.set("more_cached_pictures", held1.pictures - held0.pictures);
    report.set("more_scene_files", held1.documents - held0.documents);
    report.set("more_move_ends", held1.moveEnds - held0.moveEnds);
    // The picture files' bytes cache filling up with files the warm-up trip did not show
    // (random choices): bounded, and part of the growth above.
    report.set("more_file_bytes_MB", (held1.fileBytes - held0.fileBytes) / bench::kMiB);
    report.set("peak_MB", bench::peakResidentBytes() / bench::kMiB);
    report.set("real_s_per_trip", secondsSince(start) / trips);
}

const bench::ChildWorks& works() {
    static const bench::ChildWorks all{
        {"peak-no-drawing", [](bench::ChildReport& r, long) { playthroughPeak(r, Drawing::None); }},
        {"peak-screenshots", [](bench::ChildReport& r, long) { playthroughPeak(r, Drawing::Screenshots); }},
        {"peak-draw-every-frame", [](bench::ChildReport& r, long) { playthroughPeak(r, Drawing::EveryFrame); }},
        {"visits-no-drawing", [](bench::ChildReport& r, long n) { roundTrips(r, visits(), Drawing::None, int(n)); }},
        {"visits-draw-every-frame",
         [](bench::ChildReport& r, long n) { roundTrips(r, visits(), Drawing::EveryFrame, int(n)); }},
        {"played-no-drawing", [](bench::ChildReport& r, long n) { roundTrips(r, played(), Drawing::None, int(n)); }},
        {"played-draw-every-frame",
         [](bench::ChildReport& r, long n) { roundTrips(r, played(), Drawing::EveryFrame, int(n)); }},
    };
    return all;
}

void measure(benchmark::State& state, const char* work) {
    for (auto _ : state) bench::runInChild(state, work);
}
void measureTrips(benchmark::State& state, const char* work) {
    for (auto _ : state) bench::runInChild(state, work, state.range(0));
}

}  // namespace

#define MEMORY_BENCH(name, work) \
    BENCHMARK_CAPTURE(measure, name, work)->Unit(benchmark::kSecond)->Iterations(1)
#define ROUND_TRIPS_BENCH(name, work, trips) \
    BENCHMARK_CAPTURE(measureTrips, name, work)->Arg(trips)->Unit(benchmark::kSecond)->Iterations(1)

MEMORY_BENCH(PlaythroughPeakNoDrawing, "peak-no-drawing");
MEMORY_BENCH(PlaythroughPeakScreenshots, "peak-screenshots");
MEMORY_BENCH(PlaythroughPeakDrawEveryFrame, "peak-draw-every-frame");
ROUND_TRIPS_BENCH(RoundTripsVisitNoDrawing, "visits-no-drawing", 50);
ROUND_TRIPS_BENCH(RoundTripsVisitDrawEveryFrame, "visits-draw-every-frame", 50);
ROUND_TRIPS_BENCH(RoundTripsPlayedNoDrawing, "played-no-drawing", 50);
ROUND_TRIPS_BENCH(RoundTripsPlayedDrawEveryFrame, "played-draw-every-frame", 10);  // some 25 s a trip

int main(int argc, char** argv) {
    if (const int code = bench::childMain(argc, argv, works()); code >= 0) return code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
