// The settings store on the paths the game takes: "touchState" is read on every touch and
// rewritten at every step of an activity.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/storage/SqliteSettingsStore.h"

namespace {

namespace fs = std::filesystem;

// The process id in the folder's name keeps two runs at the same time out of each other's store.
// Declare the fixture before the store, as each benchmark does: locals are destroyed in reverse,
// so the store goes before its folder is deleted.
struct Fixture {
    fs::path dir = fs::temp_directory_path() / ("fawncare-bench-settings-" + std::to_string(::getpid()));
    Fixture() {
        fs::remove_all(dir);
    }
    ~Fixture() { fs::remove_all(dir); }
};

void BM_SettingsReadBool(benchmark::State& state) {
    Fixture f;
    engine::SqliteSettingsStore store(f.dir);
    for (int i = 0; i < 50; ++i) store.setInt("key" + std::to_string(i), i);
    store.setBool("touchState", true);
    const std::string key = "touchState";
    for (auto _ : state) benchmark::DoNotOptimize(store.getBool(key, false));
}
BENCHMARK(BM_SettingsReadBool);

void BM_SettingsWriteUnchanged(benchmark::State& state) {
    Fixture f;
    engine::SqliteSettingsStore store(f.dir);
    store.setBool("touchState", true);
    // The value was stored before the loop, so each timed call writes what is already there.
    for (auto _ : state) store.setBool("touchState", true);
}
BENCHMARK(BM_SettingsWriteUnchanged);

// A real write: one committed WAL transaction each.
void BM_SettingsWriteToggling(benchmark::State& state) {
    Fixture f;
    engine::SqliteSettingsStore store(f.dir);
    bool v = false;
    // The flag flips before each write, so no write repeats the value before it.
    for (auto _ : state) store.setBool("touchState", v = !v);
}
BENCHMARK(BM_SettingsWriteToggling);

void BM_SettingsOpen(benchmark::State& state) {
    Fixture f;
    {
        // This block ends the filling store's life before the loop opens the same folder.
        engine::SqliteSettingsStore store(f.dir);
        for (int i = 0; i < 50; ++i) store.setString("key" + std::to_string(i), "value");
    }
    for (auto _ : state) {
        // Built and destroyed inside the loop, so closing is timed along with opening and one
        // read.
        engine::SqliteSettingsStore store(f.dir);
        benchmark::DoNotOptimize(store.getInt("key1", 0));
    }
}
BENCHMARK(BM_SettingsOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
