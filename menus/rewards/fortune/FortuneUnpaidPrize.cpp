/*
 * Keeps the prize of a spin that is already paid for as one line of text in the preferences store,
 * and pays it out if the entry is still there later. Store writes what Format builds, and Parse
 * accepts only text of that same form. PayOwed reads, removes and pays the entry but leaves saving
 * the payment to its caller. PayAtStart is such a caller and adds fuel straight to the game
 * record's energy.
 */
#include "menus/rewards/fortune/FortuneUnpaidPrize.h"

#include "core/progress/Counters.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/log/Trace.h"
#include "engine/prefs/PrefsStore.h"

#include <charconv>
#include <vector>

namespace FortuneUnpaidPrize {

namespace {

// Plain digits as Format writes them: no sign, no leading zero.
std::optional<int> Number(std::string_view word, int high) {
    if (word.empty() || (word.size() > 1 && word[0] == '0')) return std::nullopt;
    for (char c : word)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto r = std::from_chars(word.data(), word.data() + word.size(), value);
    // A run of digits too large for an int comes back from from_chars as an error, so it is
    // refused and not cut short.
    if (r.ec != std::errc() || r.ptr != word.data() + word.size() || value < 0 || value > high) return std::nullopt;
    return value;
}

}  // namespace

std::string Format(const Prize& p) {
    return p.kind + " " + std::to_string(p.sector) + " " + p.pays + " " + std::to_string(p.amount);
}

std::optional<Prize> Parse(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    // Empty words are kept: a doubled or trailing space, as in "coins 3 coins 1500 ", makes a
    // fifth word and the text is refused.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (words.size() != 4) return std::nullopt;
    Prize p;
    p.kind = words[0];
    p.pays = words[2];
    if (p.kind != "free" && p.kind != "video" && p.kind != "coins") return std::nullopt;
    if (p.pays != "coins" && p.pays != "fuel" && p.pays != "none") return std::nullopt;
    auto sector = Number(words[1], kMaxSector);
    auto amount = Number(words[3], kMaxAmount);
    if (!sector || !amount) return std::nullopt;
    if (p.pays == "none" && *amount != 0) return std::nullopt;
    p.sector = *sector;
    p.amount = *amount;
    return p;
}

void Store(const Prize& prize) { engine::Prefs::Current().SetString(kKey, Format(prize)); }

void Clear() { engine::Prefs::Current().DeleteKey(kKey); }

std::optional<Prize> PayOwed(const std::function<void(int)>& addFuel) {
    auto& store = engine::Prefs::Current();
    if (!store.HasKey(kKey)) return std::nullopt;
    const std::string text = store.GetString(kKey);
    const auto prize = Parse(text);
    // Removed before anything is paid, so a save made during the payment cannot keep the entry as
    // well.
    Clear();
    if (!prize) {
        engine::Log::Warning("the wheel of fortune's unpaid prize " + engine::LogQuote(text) + " cannot be read; nothing is paid");
        // The caller gets the same empty result as for no entry and would not save, so the removal
        // is saved here.
        ProgressManager::SaveAll();
        return std::nullopt;
    }
    if (prize->pays == "coins") progress::AddTo(ProgressManager::instance().game().currency, prize->amount);
    else if (prize->pays == "fuel") addFuel(prize->amount);
    engine::Trace::Emit("spin", Format(*prize));
    return prize;
}

bool PayAtStart() {
    const auto prize = PayOwed([](int amount) { progress::AddTo(ProgressManager::instance().game().energy, amount); });
    if (!prize) return false;
    engine::Log::Info("the wheel of fortune's prize of the last run (" + Format(*prize) +
                      ") was not paid when the run ended; it is paid now");
    ProgressManager::SaveAll();
    return true;
}

}  // namespace FortuneUnpaidPrize
