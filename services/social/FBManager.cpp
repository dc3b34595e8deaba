#include "services/social/FBManager.h"

#include "engine/log/Log.h"
#include "services/sdk/PlatformSdks.h"

namespace {

struct FBState {
    services::Event<> onInited;
    services::Event<bool> onLogged;
};

FBState& State() {
    if (auto* sdks = sdk::PlatformSdks::Current()) return sdks->State<FBState>();
    static FBState scratch;  // no game is running: nothing is ever raised on it
    return scratch;
}

sdk::SocialStandIn* Sdk() {
    auto* sdks = sdk::PlatformSdks::Current();
    return sdks ? &sdks->social() : nullptr;
}

void OnFBInited() { State().onInited.Raise(); }

void OnFBLoggedIn(const sdk::LoginResult& result) {
    auto* social = Sdk();
    const bool logged = social && social->IsLoggedIn();
    if (!logged && !result.error.empty()) engine::Log::Info("social log-in ended without a log-in: " + result.error);
    State().onLogged.Raise(logged);
}

}  // namespace

services::Event<>& FBManager::OnInited() { return State().onInited; }
services::Event<bool>& FBManager::OnLogged() { return State().onLogged; }

bool FBManager::isInited() {
    auto* social = Sdk();
    return social && social->IsInitialized();
}

bool FBManager::isLogged() {
    auto* social = Sdk();
    return social && social->IsLoggedIn();
}

std::string FBManager::UserId() {
    auto* social = Sdk();
    return social ? social->UserId() : std::string();
}

void FBManager::Init() {
    if (auto* social = Sdk()) social->Init(OnFBInited);
}

void FBManager::LogIn() {
    auto* social = Sdk();
    if (!social) return;
    if (!social->IsInitialized()) {
        Init();
        return;
    }
    social->LogInWithPermissions(kPermissions, OnFBLoggedIn);
}

void FBManager::LogOut() {
    if (auto* social = Sdk(); social && social->IsInitialized()) social->LogOut();
    State().onLogged.Raise(false);
}
