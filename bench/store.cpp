// Committed writes through the save store: each Set is its own transaction, in the write-ahead log when it
// returns. The game needs at least 10,000 a second (a burst of settings and upgrades on a menu screen must
// never hold up a frame); a run below that is marked as an error.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/Bars.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

constexpr double WritesPerSecondBar = 10000.0;

class SaveDir {
public:
    SaveDir() {
        std::string pattern = (fs::temp_directory_path() / "holdout-bench-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~SaveDir() {
        std::error_code ignored;
        if (!_path.empty()) fs::remove_all(_path, ignored);
    }
    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

void BM_SqliteStoreSet(benchmark::State& state) {
    SaveDir dir;
    std::unique_ptr<holdout::PersistentStore> store = holdout::SqliteStore::OpenSaveStore(dir.Path());
    if (dir.Path().empty() || !dynamic_cast<holdout::SqliteStore*>(store.get())) {
        state.SkipWithError("no save file could be opened");
        return;
    }
    const std::string keys[] = {"Level", "Collectibles", "Sound", "Vibe", "MagnetUpgrade", "ShieldUpgrade"};
    int value = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        store->Set(keys[value % 6], value);
        ++value;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    state.counters["writes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Held as the time of one write: at most the second over the writes a second the game needs.
    holdout::bench::HoldBar("store_write_us", elapsed.count() * 1e6 / static_cast<double>(state.iterations()),
                            1e6 / WritesPerSecondBar, "us");
}

}  // namespace

BENCHMARK(BM_SqliteStoreSet)->UseRealTime();

BENCHMARK_BARS_MAIN();
