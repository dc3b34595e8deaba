// The dates the rewards keep as text: the daily bonus's "lastCollected"
// ("yyyy.MM.dd hh:mm:ss tt") and the challenges' period timers (the general
// form). Any text reads or is refused; a date read writes back and reads
// back the same; the period test takes any timer.
#include "core/progress/ProgressDates.h"
#include "fuzz/FuzzSupport.h"
#include "menus/rewards/challenges/ChallengesController.h"
#include "menus/rewards/dailybonus/DailyBonus.h"

namespace {

void RoundTrip(const std::string& text, std::string_view format) {
    auto date = ProgressDates::Parse(text, format);
    if (!date) return;
    fuzz_support::Expect(date->Valid(), "a read date is a date");
    const std::string written = ProgressDates::Format(*date, format);
    auto again = ProgressDates::Parse(written, format);
    fuzz_support::Expect(again && *again == *date, "a read date writes and reads back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz_support::Text(data, size);
    RoundTrip(text, DailyBonus::dateTimeFormat);
    RoundTrip(text, ProgressDates::kGeneral);
    const engine::DateTime now{2027, 1, 15, 8, 0, 0};
    for (double days : {1.0, 7.0, 30.0}) ChallengesController::PeriodOver(text, days, now);
    return 0;
}
