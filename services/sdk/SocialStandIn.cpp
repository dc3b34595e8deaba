/*
 * Plays a social network with log-in, score requests and feed posts, all served from local rows.
 * The constructor merges the friends from the settings into the kept scores and restores the last
 * session. Each API or Share call passes through Answer, which takes a scripted reply if one is
 * queued for that kind and otherwise serves the request from the rows when its frame comes. Init
 * must have been answered before a log-in can succeed, and requests are served only while a user
 * is logged in. Scores and posts share one file; the session has its own.
 */
#include "services/sdk/SocialStandIn.h"

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"
#include "services/sdk/AtomicFile.h"
#include "services/sdk/StandInSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sdk {

SocialStandInSettings SocialStandInSettings::Load() {
    SocialStandInSettings s;
    const auto file = LoadStandInSettings(kFileName);
    const auto& json = file.json;
    file.Read("answerFrames", s.answerFrames, 1, kMostAnswerFrames);
    file.Read("loginSucceeds", s.loginSucceeds);
    file.Read("userId", s.userId);
    file.Read("userName", s.userName);
    file.Read("appId", s.appId);
    if (auto friends = json.find("friends"); friends != json.end()) {
        if (!friends->is_array()) {
            file.Fault("\"friends\" is not a list; no friends play");
        } else {
            for (const auto& f : *friends) {
                SocialScoreRow row;
                if (!f.is_object()) continue;
                ReadSetting(f, "id", row.id, &file.faults);
                ReadSetting(f, "name", row.name, &file.faults);
                ReadSetting(f, "score", row.score, &file.faults);
                // The id is the key of the row table, so a friend without one cannot be kept. The
                // row starts out fresh for each friend, and nothing carries over from the one
                // before.
                if (row.id.empty()) {
                    file.Fault("a friend without an \"id\" is left out");
                    continue;
                }
                // Tested after the id check, so entries that were left out do not use up places.
                // The loop ends here, which gives one fault however many friends follow.
                if (s.friends.size() == kMostFriends) {
                    file.Fault("\"friends\" lists more than " + std::to_string(kMostFriends) +
                               "; the rest are left out");
                    break;
                }
                s.friends.push_back(std::move(row));
            }
        }
    }
    file.Tell();
    return s;
}

SocialStandIn::SocialStandIn(std::shared_ptr<MainLoopQueue> mainLoop, SocialStandInSettings settings,
                             std::filesystem::path folder)
    : mainLoop_(std::move(mainLoop)), settings_(std::move(settings)), folder_(std::move(folder)) {
    // The kept rows have to be there before the friends are merged, since the merge compares
    // against them.
    ReadRows();
    bool changed = false;
    // The settings win over a kept row with the same id, while rows under other ids, such as the
    // player's own, stay. If nothing differs, the file is not rewritten.
    for (const auto& f : settings_.friends) {
        auto it = rows_.find(f.id);
        if (it != rows_.end() && it->second == f) continue;
        rows_[f.id] = f;
        changed = true;
    }
    if (changed) WriteRows();
    if (folder_.empty()) return;
    auto text = ReadWholeFile(folder_ / kSessionFile);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    // A text that does not parse is not an object either, so broken JSON and a wrong shape both
    // end in the warning below.
    auto user = doc.is_object() ? doc.find("userId") : doc.end();
    if (doc.is_object() && user != doc.end() && user->is_string()) {
        userId_ = user->get<std::string>();
        // An empty id is a valid file that means nobody is logged in, so it is not set aside.
        loggedIn_ = !userId_.empty();
    } else {
        const auto path = folder_ / kSessionFile;
        engine::Log::Warning("social: " + path.string() + " cannot be read" + SetAside(path) + "; nobody is logged in");
    }
}

void SocialStandIn::WriteSession() const {
    if (folder_.empty()) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    if (loggedIn_) doc["userId"] = userId_;
    else doc["userId"] = "";
    WriteFileAtomically(folder_ / kSessionFile, doc.dump() + "\n");
}

void SocialStandIn::Init(std::function<void()> onInited) {
    RecordCall(calls_, "Init");
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    mainLoop_->Post(settings_.answerFrames, [self, onInited = std::move(onInited)] {
        auto sdk = self.lock();
        if (!sdk) return;
        // Set when the answer runs and not at the request, and before the callback, which may rely
        // on it.
        sdk->initialized_ = true;
        if (onInited) onInited();
    });
}

void SocialStandIn::LogInWithPermissions(const std::string& permissions,
                                         std::function<void(const LoginResult&)> completion) {
    RecordCall(calls_, "LogIn " + permissions);
    // Whether the log-in succeeds is fixed here, but initialized_ is read when the answer runs.
    // Init followed at once by a log-in therefore works: both wait the same number of frames, and
    // the queue runs Init's answer first because it was posted first.
    const bool ok = settings_.loginSucceeds;
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    mainLoop_->Post(settings_.answerFrames, [self, ok, completion = std::move(completion)] {
        auto sdk = self.lock();
        if (!sdk) return;
        LoginResult result;
        if (!sdk->initialized_) {
            result.error = "The SDK is not initialised";
        } else if (ok) {
            // The session is set and written before the completion runs, so that the completion
            // can make requests as the logged-in user.
            sdk->loggedIn_ = true;
            sdk->userId_ = sdk->settings_.userId;
            sdk->WriteSession();
        } else {
            result.cancelled = true;
            result.error = "The player cancelled the log-in";
        }
        if (completion) completion(result);
    });
}

void SocialStandIn::LogOut() {
    RecordCall(calls_, "LogOut");
    // The session file is rewritten only if somebody was logged in; a repeated log-out does not
    // touch the disk.
    const bool was = loggedIn_;
    loggedIn_ = false;
    userId_.clear();
    if (was) WriteSession();
}

void SocialStandIn::ReadRows() {
    if (folder_.empty()) return;
    const auto path = folder_ / kScoresFile;
    auto text = ReadWholeFile(path);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    auto scores = doc.is_object() ? doc.find("scores") : doc.end();
    // Without a list of scores the whole file is set aside, posts included, and the rows start
    // empty.
    if (!doc.is_object() || scores == doc.end() || !scores->is_array()) {
        engine::Log::Warning("social: " + path.string() + " cannot be read" + SetAside(path) + "; no scores are kept");
        return;
    }
    engine::Log::FileFaults faults{"social: " + path.string(), {}};
    for (const auto& r : *scores) {
        if (!r.is_object()) continue;
        SocialScoreRow row;
        ReadSetting(r, "id", row.id, &faults.faults);
        ReadSetting(r, "name", row.name, &faults.faults);
        ReadSetting(r, "score", row.score, &faults.faults);
        // Rows without an id are passed over. If an id occurs twice, the later row replaces the
        // earlier one.
        if (!row.id.empty()) rows_[row.id] = std::move(row);
    }
    faults.Tell();
    // The posts are optional: if the list is missing or is not an array, the scores read above
    // still stand.
    if (auto posts = doc.find("posts"); posts != doc.end() && posts->is_array())
        for (const auto& p : *posts)
            if (p.is_string()) posts_.push_back(p.get<std::string>());
}

void SocialStandIn::WriteRows() const {
    if (folder_.empty()) return;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    auto& scores = doc["scores"] = nlohmann::ordered_json::array();
    for (const auto& [id, row] : rows_) scores.push_back({{"id", row.id}, {"name", row.name}, {"score", row.score}});
    // `scores` must not be used from here on: ordered_json keeps its members in a vector, and
    // adding "posts" may move them.
    doc["posts"] = posts_;
    WriteFileAtomically(folder_ / kScoresFile, doc.dump(2) + "\n");
}

void SocialStandIn::SetRow(SocialScoreRow row) {
    rows_[row.id] = row;
    WriteRows();
}

// Replies queue up per kind, which is "GET", "POST", "DELETE" or "FEED" as Answer is called here,
// and each serves one request, first in, first out.
void SocialStandIn::ScriptAnswer(const std::string& kind, GraphResult answer, int frames) {
    scripted_[kind].push_back({std::move(answer), frames});
}

void SocialStandIn::Answer(const std::string& kind, std::function<GraphResult()> serve,
                           std::function<void(const GraphResult&)> completion) {
    int frames = settings_.answerFrames;
    auto& queue = scripted_[kind];
    if (!queue.empty()) {
        // The reply is taken at the request, so replies go to requests in the order these are
        // made, even if differing frame counts make them arrive in another order.
        Scripted s = std::move(queue.front());
        queue.pop_front();
        // Zero or less keeps the delay from the settings.
        if (s.frames > 0) frames = s.frames;
        // Replaces the real work altogether: a scripted "POST" leaves the rows and the file as
        // they are.
        serve = [answer = std::move(s.answer)] { return answer; };
    }
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    mainLoop_->Post(frames, [self, serve = std::move(serve), completion = std::move(completion)] {
        if (!self.lock()) return;
        // The request is carried out now and not when it was made, so it sees the state of this
        // frame. After a log-out in between, it gets the access-token error.
        const GraphResult result = serve();
        if (completion) completion(result);
    });
}

namespace {

// These names begin the entries in the call log and are also the keys of the scripted replies, so
// changing one affects both.
const char* MethodName(GraphMethod m) {
    switch (m) {
        case GraphMethod::GET: return "GET";
        case GraphMethod::POST: return "POST";
        case GraphMethod::DELETE: return "DELETE";
    }
    return "GET";
}

GraphResult Error(const std::string& text) { return {text, R"({"error":{"message":")" + text + R"("}})"}; }

nlohmann::json RowJson(const SocialScoreRow& row, const std::string& appId) {
    return {{"user", {{"id", row.id}, {"name", row.name}}},
            {"score", row.score},
            {"application", {{"id", appId}, {"name", "Grumbold"}}}};
}

}  // namespace

void SocialStandIn::API(const std::string& path, GraphMethod method,
                        std::function<void(const GraphResult&)> completion) {
    RecordCall(calls_, std::string(MethodName(method)) + " " + path);
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    Answer(
        MethodName(method),
        [self, path, method] {
            // The closure holds a weak pointer, as it sits in the queue and must not keep the
            // object alive.
            auto sdk = self.lock();
            return sdk ? sdk->Serve(path, method) : GraphResult{};
        },
        std::move(completion));
}

void SocialStandIn::Share(const FeedShare& share, std::function<void(const GraphResult&)> completion) {
    RecordCall(calls_, "FEED");
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    Answer(
        "FEED",
        [self, share] {
            auto sdk = self.lock();
            return sdk ? sdk->ServeShare(share) : GraphResult{};
        },
        std::move(completion));
}

GraphResult SocialStandIn::Serve(const std::string& path, GraphMethod method) {
    if (!IsLoggedIn()) return Error("(#102) A user access token is required to request this resource.");
    const auto question = path.find('?');
    // Without a '?' `question` is npos, and substr then takes the whole path.
    const std::string where = path.substr(0, question);
    const std::string query = question == std::string::npos ? "" : path.substr(question + 1);
    const std::string mine = "/" + userId_ + "/scores";
    // Only GET knows the app-wide table. Other methods on that path are compared with the player's
    // own path below.
    if (method == GraphMethod::GET && where == "/" + settings_.appId + "/scores") {
        std::vector<const SocialScoreRow*> sorted;
        for (const auto& [id, row] : rows_) sorted.push_back(&row);
        // Highest score first; the stable sort leaves equal scores in the order in which rows_
        // yields them.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->score > b->score; });
        nlohmann::json data = nlohmann::json::array();
        for (auto* row : sorted) data.push_back(RowJson(*row, settings_.appId));
        return {"", nlohmann::json{{"data", data}}.dump()};
    }
    if (where != mine) return Error("(#803) Some of the aliases you requested do not exist: " + where);
    switch (method) {
        case GraphMethod::GET: {
            nlohmann::json data = nlohmann::json::array();
            // A player without a row gets an empty list and not an error.
            if (auto it = rows_.find(userId_); it != rows_.end()) data.push_back(RowJson(it->second, settings_.appId));
            return {"", nlohmann::json{{"data", data}}.dump()};
        }
        case GraphMethod::POST: {
            const std::string key = "score=";
            // rfind from position 0 tests for a prefix, so "score=5" passes while "a=1&score=5" is
            // refused.
            if (query.rfind(key, 0) != 0) return Error("(#100) The parameter score is required");
            int score = 0;
            try {
                std::size_t used = 0;
                score = std::stoi(query.substr(key.size()), &used);
                // stoi stops at the first character that is not a digit. For "score=12x" it uses 2
                // of 3 characters, and the throw leads to the same error as text without a number
                // or a value too large for int.
                if (used != query.size() - key.size()) throw std::invalid_argument("score");
            } catch (const std::exception&) {
                return Error("(#100) Param score must be an integer");
            }
            // The new score replaces the old one without a comparison: 50 posted after 80 leaves
            // 50.
            rows_[userId_] = {userId_, settings_.userName, score};
            WriteRows();
            return {"", R"({"success":true})"};
        }
        case GraphMethod::DELETE:
            rows_.erase(userId_);
            WriteRows();
            return {"", R"({"success":true})"};
    }
    // Reached only by a value that is none of the enumerators, since each case above returns.
    return Error("(#803) Unknown request");
}

GraphResult SocialStandIn::ServeShare(const FeedShare& share) {
    if (!IsLoggedIn()) return Error("(#102) A user access token is required to request this resource.");
    posts_.push_back(share.linkDescription);
    WriteRows();
    // The size is taken after the push, so the first post gets the number 1001. Posts are read
    // back at the start, so the numbers go on from there in the next run.
    return {"", nlohmann::json{{"id", userId_ + "_" + std::to_string(1000 + posts_.size())}}.dump()};
}

int SocialStandIn::CountCalls(const std::string& call) const {
    // Counts entries equal to the whole text, such as "LogOut" or "GET " followed by the full
    // path.
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace sdk
