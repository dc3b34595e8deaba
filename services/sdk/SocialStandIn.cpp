#include "services/sdk/SocialStandIn.h"

#include "engine/log/Log.h"
#include "services/sdk/AtomicFile.h"
#include "services/sdk/StandInSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace sdk {

SocialStandInSettings SocialStandInSettings::Load() {
    SocialStandInSettings s;
    auto json = LoadStandInSettings(kFileName);
    ReadSetting(json, "answerFrames", s.answerFrames);
    ReadSetting(json, "loginSucceeds", s.loginSucceeds);
    ReadSetting(json, "userId", s.userId);
    ReadSetting(json, "appId", s.appId);
    s.answerFrames = std::max(s.answerFrames, 1);
    return s;
}

SocialStandIn::SocialStandIn(std::shared_ptr<MainLoopQueue> mainLoop, SocialStandInSettings settings,
                             std::filesystem::path folder)
    : mainLoop_(std::move(mainLoop)), settings_(std::move(settings)), folder_(std::move(folder)) {
    if (folder_.empty()) return;
    auto text = ReadWholeFile(folder_ / kSessionFile);
    if (!text) return;
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    auto user = doc.is_object() ? doc.find("userId") : doc.end();
    if (doc.is_object() && user != doc.end() && user->is_string()) {
        userId_ = user->get<std::string>();
        loggedIn_ = !userId_.empty();
    } else {
        engine::Log::Warning("social: " + (folder_ / kSessionFile).string() + " cannot be read; nobody is logged in");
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
    calls_.push_back("Init");
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    mainLoop_->Post(settings_.answerFrames, [self, onInited = std::move(onInited)] {
        auto sdk = self.lock();
        if (!sdk) return;
        sdk->initialized_ = true;
        if (onInited) onInited();
    });
}

void SocialStandIn::LogInWithPermissions(const std::string& permissions,
                                         std::function<void(const LoginResult&)> completion) {
    calls_.push_back("LogIn " + permissions);
    const bool ok = settings_.loginSucceeds;
    std::weak_ptr<SocialStandIn> self = weak_from_this();
    mainLoop_->Post(settings_.answerFrames, [self, ok, completion = std::move(completion)] {
        auto sdk = self.lock();
        if (!sdk) return;
        LoginResult result;
        if (!sdk->initialized_) {
            result.error = "The SDK is not initialised";
        } else if (ok) {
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
    calls_.push_back("LogOut");
    const bool was = loggedIn_;
    loggedIn_ = false;
    userId_.clear();
    if (was) WriteSession();
}

int SocialStandIn::CountCalls(const std::string& call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

}  // namespace sdk
