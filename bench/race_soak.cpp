// Races one race scene after another in one world, the way a long session
// restarts races, headless with the autopilot, and prints the resident
// memory and the heap held live after race 1, every 25th race and the last,
// then the growth from the middle race to the last. Exits 1 when a race ends
// without a result or when the growth over the second half passes
// --max-growth-mb.
//
//   race_soak [--races N] [--level P:L[,P:L...] | --all-scenes] [--max-growth-mb MB]
#include "app/GameSetup.h"
#include "core/progress/ProgressManager.h"
#include "engine/app/AppOptions.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "race/RaceManager.h"

#include <CLI/CLI.hpp>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GRUMBOLD_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRUMBOLD_SOAK_UNDER_ASAN 1
#endif
#endif

namespace {

constexpr double kFrame = 1.0 / 60.0;

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The bytes the program holds on the heap now, apart from what the
/// allocator keeps free: growth here is growth of live data, not fragmentation.
double HeapInUseMb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

struct Level {
    int pack = 4, level = 12;
    std::string scene() const {
        const int base = level >= 10 ? level - 6 : (level - 1) % 3 + 1;
        return std::to_string(pack) + "_" + std::to_string(base);
    }
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Races in a row in one process, with the resident memory"};
    int races = 200;
    std::string level = "4:12";
    bool allScenes = false;
    double maxGrowthMb = 0;
    double seconds = 300;
    cli.add_option("--races", races, "How many races (default 200)");
    cli.add_option("--level", level, "The race, P:L (default 4:12, the busiest), or races P:L,P:L,... in turn");
    cli.add_flag("--all-scenes", allScenes, "Take the 30 race scenes in turn instead");
    cli.add_option("--max-growth-mb", maxGrowthMb, "Fail when the memory grows more from the middle race to the last");
    cli.add_option("--seconds", seconds, "At most this many simulated seconds a race");
    CLI11_PARSE(cli, argc, argv);

    std::vector<Level> levels;
    if (allScenes) {
        for (int p = 1; p <= 5; ++p)
            for (int l : {1, 2, 3, 10, 11, 12}) levels.push_back({p, l});
    } else {
        std::size_t from = 0;
        while (from <= level.size()) {
            const std::size_t comma = std::min(level.find(',', from), level.size());
            const std::string item = level.substr(from, comma - from);
            Level one;
            char tail = 0;
            if (std::sscanf(item.c_str(), "%d:%d%c", &one.pack, &one.level, &tail) != 2) {
                std::fprintf(stderr, "race_soak: --level: want P:L or P:L,P:L,..., not \"%s\"\n", item.c_str());
                return 2;
            }
            levels.push_back(one);
            from = comma + 1;
        }
    }

    engine::Log::SetConsoleEnabled(false);
    engine::PrefsStore store;
    engine::Prefs::Install(&store);
    store.SetInt("tutorRace", 1);
    engine::Random::Shared().Seed(0);
    engine::World world;
    engine::AppOptions options;
    options.autopilot = true;
    options.level = std::to_string(levels.front().pack) + ":" + std::to_string(levels.front().level);
    grumbold::SetUpHeadlessWorld(world, options);

    int failures = 0;
    double middle = 0, last = 0;
    const int limit = static_cast<int>(seconds * 60);
    for (int race = 1; race <= races; ++race) {
        const Level& l = levels[static_cast<std::size_t>(race - 1) % levels.size()];
        auto& progress = ProgressManager::instance().levels();
        progress.activePack = static_cast<std::uint8_t>(l.pack);
        progress.activeLevel = static_cast<std::uint8_t>(l.level);
        world.scenes().LoadScene(l.scene());
        world.scenes().ProcessPendingLoads();
        bool result = false;
        int frames = 0;
        for (; frames < limit; ++frames) {
            world.RunFrame(kFrame);
            auto* manager = grumbold::RaceManager::instance();
            if (manager && manager->resultStarted()) {
                result = true;
                break;
            }
        }
        // A second of the result window, as a player sees it before the next race.
        for (int i = 0; i < 60; ++i) world.RunFrame(kFrame);
        if (!result) {
            ++failures;
            std::printf("race %d (%s): no result after %d frames\n", race, l.scene().c_str(), frames);
        }
        const double rss = ResidentMb();
        if (race == (races + 1) / 2) middle = rss;
        last = rss;
        if (race == 1 || race % 25 == 0 || race == races)
            std::printf("race=%d scene=%s frames=%d rss_mb=%.1f heap_in_use_mb=%.2f\n", race, l.scene().c_str(),
                        frames, rss, HeapInUseMb());
        std::fflush(stdout);
    }
    engine::Prefs::Install(nullptr);
    const double growth = last - middle;
    std::printf("races=%d failures=%d growth_second_half_mb=%.1f\n", races, failures, growth);
    if (failures) return 1;
#ifdef GRUMBOLD_SOAK_UNDER_ASAN
    // The sanitizer keeps freed memory in quarantine: the resident size grows by design.
    maxGrowthMb = 0;
#endif
    if (maxGrowthMb > 0 && growth > maxGrowthMb) {
        std::printf("the memory grew %.1f MB over the second half (at most %.1f)\n", growth, maxGrowthMb);
        return 1;
    }
    return 0;
}
