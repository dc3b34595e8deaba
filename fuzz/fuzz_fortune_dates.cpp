// The wheel of fortune's stored spin times ("fortuneLastFreeSpin",
// "fortuneLastVideoSpin"), whatever text a store holds: a readable time
// writes back as the same time, and reading the entry always gives a
// moment no later than now, leaving the entry absent or readable.
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "menus/rewards/fortune/FortuneSpinDates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    if (auto date = FortuneSpinDates::Parse(text)) {
        const std::string again = FortuneSpinDates::Format(date->ToUnixSeconds());
        const auto reread = FortuneSpinDates::Parse(again);
        fuzz_support::Expect(reread.has_value() && *reread == *date, "a stored time writes back as the same time");
    }
    static engine::PrefsStore store;  // in memory
    engine::Prefs::Install(&store);
    const double now = 1773482400;  // 2026-03-14 10:00:00
    for (const char* key : {FortuneSpinDates::kLastFreeSpin, FortuneSpinDates::kLastVideoSpin}) {
        store.SetString(key, text);
        const double at = FortuneSpinDates::Read(key, now);
        fuzz_support::Expect(at <= now, "a spin time never lies ahead of the clock");
        if (store.HasKey(key)) {
            const auto kept = FortuneSpinDates::Parse(store.GetString(key));
            fuzz_support::Expect(kept.has_value(), "what is left in the store reads");
            fuzz_support::Expect(kept->ToUnixSeconds() <= now, "what is left in the store is no later than now");
        }
        fuzz_support::Expect(FortuneSpinDates::Read(key, now) == at, "a second read gives the same time");
    }
    engine::Prefs::Install(nullptr);
    return 0;
}
