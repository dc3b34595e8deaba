// Saving the whole progress with its flush, and loading a full profile as a
// new process does (store file read and parsed, every record read back).
// The store lives in a folder next to this program, on the same disk as the
// build; the fsyncs are real.
#include "core/progress/ProgressManager.h"
#include "tests/core/progress/FullProfile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder() {
    fs::path dir = fs::current_path() / ("bench-progress-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void Counters(benchmark::State& state, const engine::PrefsStore& store) {
    state.counters["cores"] = std::thread::hardware_concurrency();
    state.counters["store_bytes"] =
        static_cast<double>(fs::file_size(store.Folder() / engine::PrefsStore::kFileName));
}

void BM_SaveAll(benchmark::State& state) {
    const fs::path dir = BenchFolder();
    engine::PrefsStore store(dir);
    store.Load();
    engine::Prefs::Install(&store);
    ProgressManager& pm = ProgressManager::instance();
    progress_test::FillProfile(pm);
    int n = 0;
    for (auto _ : state) {
        pm.game().currency = ++n;
        ProgressManager::SaveAll();
    }
    Counters(state, store);
    engine::Prefs::Install(nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAll)->Unit(benchmark::kMillisecond);

// The same without the disk: the eight records to XML and the store to text.
void BM_SaveAllInMemory(benchmark::State& state) {
    engine::PrefsStore store;
    engine::Prefs::Install(&store);
    ProgressManager& pm = ProgressManager::instance();
    progress_test::FillProfile(pm);
    for (auto _ : state) {
        ProgressManager::SaveAll();
        benchmark::DoNotOptimize(engine::PrefsStore::Serialize(store.Entries()));
    }
    state.counters["cores"] = std::thread::hardware_concurrency();
    engine::Prefs::Install(nullptr);
}
BENCHMARK(BM_SaveAllInMemory)->Unit(benchmark::kMillisecond);

void BM_LoadFullProfile(benchmark::State& state) {
    const fs::path dir = BenchFolder();
    {
        engine::PrefsStore store(dir);
        store.Load();
        engine::Prefs::Install(&store);
        progress_test::FillProfile(ProgressManager::instance());
        ProgressManager::SaveAll();
    }
    for (auto _ : state) {
        engine::PrefsStore store(dir);
        store.Load();
        engine::Prefs::Install(&store);
        benchmark::DoNotOptimize(ProgressManager::instance().game().currency);
        engine::Prefs::Install(nullptr);
    }
    engine::PrefsStore store(dir);
    store.Load();
    Counters(state, store);
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadFullProfile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
