// The wheel of fortune's unpaid prize ("fortuneUnpaidPrize"), whatever text
// a store holds: a readable prize writes back as the same text, and the
// start-up payment never pays a negative or out-of-range amount and always
// removes the entry.
#include "core/progress/ProgressManager.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "menus/rewards/fortune/FortuneUnpaidPrize.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    const auto prize = FortuneUnpaidPrize::Parse(text);
    if (prize) {
        fuzz_support::Expect(FortuneUnpaidPrize::Format(*prize) == text, "a stored prize writes back as the same text");
        fuzz_support::Expect(prize->amount >= 0 && prize->amount <= FortuneUnpaidPrize::kMaxAmount,
                             "a prize's amount is in range");
    }
    engine::PrefsStore store;  // in memory
    engine::Prefs::Install(&store);
    store.SetString(FortuneUnpaidPrize::kKey, text);
    auto& game = ProgressManager::instance().game();
    const int coins = game.currency, fuel = game.energy;
    const bool paid = FortuneUnpaidPrize::PayAtStart();
    fuzz_support::Expect(paid == prize.has_value(), "only a readable prize is paid");
    fuzz_support::Expect(!store.HasKey(FortuneUnpaidPrize::kKey), "the entry is gone after the start");
    const auto& after = ProgressManager::instance().game();
    fuzz_support::Expect(after.currency >= coins && after.energy >= fuel, "a prize never takes anything away");
    fuzz_support::Expect(after.currency - coins + after.energy - fuel <= FortuneUnpaidPrize::kMaxAmount,
                         "a prize pays no more than its amount");
    engine::Prefs::Install(nullptr);
    return 0;
}
