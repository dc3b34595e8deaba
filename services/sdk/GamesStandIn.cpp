/*
 * Plays a games service from three tables held in memory and mirrored to one JSON file. The
 * constructor loads the tables, and a change that is accepted rewrites the whole file before its
 * answer is posted. Requests are logged first, then checked against the sign-in, so refused ones
 * show in the call log as well. Callbacks go through the shared main-loop queue; Activate has to
 * come before Authenticate for the sign-in to succeed.
 */
#include "services/sdk/GamesStandIn.h"

#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "services/sdk/AtomicFile.h"
#include "services/sdk/StandInSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sdk {

GamesStandInSettings GamesStandInSettings::Load() {
    GamesStandInSettings s;
    const auto file = LoadStandInSettings(kFileName);
    file.Read("answerFrames", s.answerFrames, 1, kMostAnswerFrames);
    file.Read("authSucceeds", s.authSucceeds);
    file.Read("playerId", s.playerId);
    file.Tell();
    return s;
}

namespace {

/// Copies one kept table ({id: value}); false when it is not all of type T.
template <class T>
bool ReadTable(const nlohmann::json& doc, const char* key, std::map<std::string, T>& out) {
    // A missing table is fine and leaves `out` empty. On false, `out` may already hold the entries
    // before the bad one, so the caller has to clear it.
    auto it = doc.find(key);
    if (it == doc.end()) return true;
    if (!it->is_object()) return false;
    for (auto& [id, v] : it->items()) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return false;
        } else if constexpr (std::is_integral_v<T>) {
            // Scores must be JSON integers, so 42.0 is refused here, while the double table takes
            // both 100 and 99.5.
            if (!v.is_number_integer()) return false;
        } else {
            if (!v.is_number()) return false;
        }
        out[id] = v.template get<T>();
    }
    return true;
}

}  // namespace

GamesStandIn::GamesStandIn(std::shared_ptr<MainLoopQueue> mainLoop, GamesStandInSettings settings,
                           std::filesystem::path folder)
    : mainLoop_(std::move(mainLoop)), settings_(std::move(settings)), folder_(std::move(folder)) {
    if (folder_.empty()) return;
    auto text = ReadWholeFile(file());
    if (!text) return;
    // With exceptions off, a syntax error gives a discarded value, which is tested next.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    const bool ok = !doc.is_discarded() && doc.is_object() && ReadTable(doc, "achievements", achievements_) &&
                    ReadTable(doc, "scores", scores_) && ReadTable(doc, "savedGames", savedGames_);
    if (!ok) {
        // The checks stop at the first failure: a bad "scores" table comes after "achievements"
        // was filled. All three are emptied so that no half-read state is kept.
        achievements_.clear();
        scores_.clear();
        savedGames_.clear();
        // SetAside runs while the message is built, which moves the file away before a later Write
        // could replace it.
        engine::Log::Warning("games service: " + file().string() + " cannot be read" + SetAside(file()) +
                             "; starting with nothing kept");
    }
}

std::filesystem::path GamesStandIn::file() const { return folder_.empty() ? folder_ : folder_ / kFileName; }

void GamesStandIn::Write() const {
    if (folder_.empty()) return;
    nlohmann::ordered_json doc;
    // The three objects are made up front so that an empty table is written as {} and not left
    // out.
    doc["achievements"] = nlohmann::ordered_json::object();
    doc["scores"] = nlohmann::ordered_json::object();
    doc["savedGames"] = nlohmann::ordered_json::object();
    for (auto& [id, p] : achievements_) doc["achievements"][id] = p;
    for (auto& [id, s] : scores_) doc["scores"][id] = s;
    for (auto& [name, data] : savedGames_) doc["savedGames"][name] = data;
    // The replace handler turns bytes that are not valid UTF-8 into the replacement character; the
    // default handler would throw from dump.
    WriteFileAtomically(file(), doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
}

void GamesStandIn::Answer(std::function<void(bool)> answer, bool ok) {
    if (!answer) return;
    mainLoop_->Post(settings_.answerFrames, [answer = std::move(answer), ok] { answer(ok); });
}

void GamesStandIn::Activate() {
    RecordCall(calls_, "Activate");
    activated_ = true;
}

void GamesStandIn::Authenticate(std::function<void(bool)> answer) {
    RecordCall(calls_, "Authenticate");
    // The outcome is settled at the request: calling Activate while the answer is waiting does not
    // change it.
    const bool ok = activated_ && settings_.authSucceeds;
    // The queue holds only a weak pointer, so a waiting answer does not keep this object alive.
    // The object must be owned by a shared_ptr, or the lock below fails and the callback is not
    // run.
    std::weak_ptr<GamesStandIn> self = weak_from_this();
    mainLoop_->Post(settings_.answerFrames, [self, answer = std::move(answer), ok] {
        auto sdk = self.lock();
        if (!sdk) return;
        // Set before the callback, so that the callback can already send reports. A failed answer
        // also ends an earlier sign-in.
        sdk->authenticated_ = ok;
        if (answer) answer(ok);
    });
}

void GamesStandIn::ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) {
    RecordCall(calls_, "ReportProgress " + id + " " + engine::DoubleToText(percent));
    if (!authenticated_) return Answer(std::move(answer), false);
    const double clamped = std::clamp(percent, 0.0, 100.0);
    // try_emplace leaves an existing entry alone. With 40 kept, a report of 25 changes nothing and
    // still answers true; 60 is stored and written; 150 was clamped to 100 above.
    auto [it, added] = achievements_.try_emplace(id, clamped);
    if (added || clamped > it->second) {
        it->second = clamped;
        Write();
    }
    Answer(std::move(answer), true);
}

void GamesStandIn::ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> answer) {
    RecordCall(calls_, "ReportScore " + id + " " + std::to_string(score));
    if (!authenticated_) return Answer(std::move(answer), false);
    auto [it, added] = scores_.try_emplace(id, score);
    // `added` makes the first score count whatever its value, so a first score of -5 is kept and
    // written.
    if (added || score > it->second) {
        it->second = score;
        Write();
    }
    Answer(std::move(answer), true);
}

void GamesStandIn::ShowLeaderboardsUI() { RecordCall(calls_, "ShowLeaderboardsUI"); }
void GamesStandIn::ShowAchievementsUI() { RecordCall(calls_, "ShowAchievementsUI"); }

void GamesStandIn::ResetAchievements() {
    RecordCall(calls_, "ResetAchievements");
    achievements_.clear();
    Write();
}

void GamesStandIn::ResetLeaderboards() {
    RecordCall(calls_, "ResetLeaderboards");
    scores_.clear();
    Write();
}

void GamesStandIn::CommitSavedGame(const std::string& name, const std::string& data, std::function<void(bool)> answer) {
    RecordCall(calls_, "CommitSavedGame " + name);
    if (!authenticated_) return Answer(std::move(answer), false);
    // Unlike scores, the latest data wins: there is no comparison with what was saved under the
    // name.
    savedGames_[name] = data;
    Write();
    Answer(std::move(answer), true);
}

std::optional<std::string> GamesStandIn::SavedGame(const std::string& name) const {
    auto it = savedGames_.find(name);
    if (it == savedGames_.end()) return std::nullopt;
    return it->second;
}

bool GamesStandIn::IsUnlocked(const std::string& id) const {
    auto it = achievements_.find(id);
    return it != achievements_.end() && it->second >= 100.0;
}

int GamesStandIn::CountCalls(const std::string& call) const {
    // Compares whole entries, arguments included: "ReportScore" does not match "ReportScore a 42".
    // Calls already dropped from the log are not counted.
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace sdk
