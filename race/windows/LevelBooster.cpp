/*
 * Keeps the list of lost levels as one string in the preferences store. Each public call reads and
 * parses that string anew, so no copy is held between calls. LevelLose and LevelWin first turn
 * away a pack or level below 1, then change the parsed list and hand it to Write, which joins and
 * saves it.
 */
#include "race/windows/LevelBooster.h"

#include "core/progress/PrefKeys.h"
#include "engine/log/Log.h"
#include "engine/log/LogQuote.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>

namespace grumbold {

namespace {

// A positive decimal number as the game writes it: no sign, no leading zero,
// small enough for an int.
bool IsNumber(std::string_view s) {
    // The empty test comes first because front() needs a character. Nine digits reach 999999999,
    // which fits a 32-bit int, while ten could pass its limit of 2147483647. Refusing a leading
    // zero also refuses "0" itself.
    if (s.empty() || s.size() > 9 || s.front() == '0') return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsEntry(std::string_view entry) {
    const auto at = entry.find('_');
    // The split is at the first underscore, so "1_2_3" leaves "2_3" on the right, which fails the
    // digit test.
    return at != std::string_view::npos && IsNumber(entry.substr(0, at)) && IsNumber(entry.substr(at + 1));
}

// The list keeps levels of the game only: anything else could not be read back.
bool IsLevel(int pack, int level, const char* what) {
    if (pack >= 1 && level >= 1) return true;
    engine::Log::Warning(std::string("lost-level list: ") + what + " for level " + std::to_string(pack) + "_" +
                         std::to_string(level) + ", which is no level; ignored");
    return false;
}

void Write(const std::vector<std::string>& entries) {
    auto& store = engine::Prefs::Current();
    store.SetString(PrefKeys::kLevelLose, LosedLevelsText::Join(entries));
    store.Save();
}

}  // namespace

LosedLevelsText LosedLevelsText::Parse(std::string_view text) {
    LosedLevelsText out;
    std::size_t from = 0;
    for (;;) {
        const auto to = text.find(PrefKeys::kLevelLoseSeparator, from);
        const auto entry = text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
        if (!entry.empty()) {
            const bool repeated = std::find(out.entries.begin(), out.entries.end(), entry) != out.entries.end();
            // For "1_2||1_2|x" the result is the one entry "1_2" with dropped at 2: the repeat and
            // the "x" count, the empty piece does not.
            if (IsEntry(entry) && !repeated) out.entries.emplace_back(entry);
            else ++out.dropped;
        }
        // The end test follows the entry's handling because the last entry has no separator after
        // it.
        if (to == std::string_view::npos) break;
        from = to + 1;
    }
    return out;
}

std::string LosedLevelsText::Join(const std::vector<std::string>& entries) {
    std::string text;
    for (const auto& e : entries) {
        if (!text.empty()) text += PrefKeys::kLevelLoseSeparator;
        text += e;
    }
    return text;
}

std::vector<std::string> LevelBooster::LosedLevels() {
    const std::string stored = engine::Prefs::Current().GetString(PrefKeys::kLevelLose, "");
    auto list = LosedLevelsText::Parse(stored);
    // The cleaned list is not written back here, so the warning returns at each read until a loss
    // or win changes the list and Write stores it.
    if (list.dropped > 0)
        engine::Log::Warning("\"" + std::string(PrefKeys::kLevelLose) + "\": " + std::to_string(list.dropped) +
                             " malformed or repeated entries left out of " + engine::LogQuote(stored));
    // The explicit move is needed because a member of a local is otherwise copied on return.
    return std::move(list.entries);
}

void LevelBooster::LevelLose(int pack, int level) {
    if (!IsLevel(pack, level, "a loss")) return;
    auto list = LosedLevels();
    const std::string entry = PrefKeys::LevelLoseEntry(pack, level);
    if (std::find(list.begin(), list.end(), entry) != list.end()) return;
    list.push_back(entry);
    Write(list);
}

void LevelBooster::LevelWin(int pack, int level) {
    if (!IsLevel(pack, level, "a win")) return;
    auto list = LosedLevels();
    const std::string entry = PrefKeys::LevelLoseEntry(pack, level);
    if (std::find(list.begin(), list.end(), entry) == list.end()) return;
    std::erase(list, entry);
    Write(list);
}

bool LevelBooster::IsPreviousLost(int pack, int level) {
    const auto list = LosedLevels();
    return std::find(list.begin(), list.end(), PrefKeys::LevelLoseEntry(pack, level)) != list.end();
}

}  // namespace grumbold
