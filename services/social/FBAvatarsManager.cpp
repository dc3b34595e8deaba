/*
 * Keeps the avatars on the level map in step with the rows FBManager holds. The events subscribed
 * to in OnEnable lead to PlaceRows or AddUser, which file rows under the slot of their level, and
 * SetAvatarsOnLevels redraws the slots from those lists. A row without a picture is filed when
 * OnUserImageLoaded reports it, while IWaitAvatarsLoaded redraws once no picture is awaited.
 * OnDisable has to drop the subscriptions, since their handlers capture this object.
 */
#include "services/social/FBAvatarsManager.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "services/social/AnimatedRawImage.h"

#include <algorithm>

// From 101 up, the hundreds give the pack and the rest the level: 203 has q = 1 and r = 2, hence 2
// + 1 + 9 = 12.
int FBAvatarsManager::ConvertToLocalLevel(int score) {
    if (score < 101) return score - 9;
    const int q = (score - 101) / 100, r = (score - 101) % 100;
    return r + 1 + 9 * q;
}

void FBAvatarsManager::OnEnable() {
    subscriptions_[0] = FBManager::OnUserImageLoaded().Add(this, [this](const FBManager::UserScore& u) {
        OnUserImageLoaded(u);
    });
    subscriptions_[1] = FBManager::OnAppScoresLoaded().Add(this, [this](bool ok) { OnAppScoresLoaded(ok); });
    subscriptions_[2] = FBManager::OnUserScoresLoaded().Add(this, [this](bool ok) { OnUserScoresLoaded(ok); });
    subscriptions_[3] = FBManager::OnLogged().Add(this, [this](bool ok) { OnLogged(ok); });
    // Comes before the log-in check so that the map is also blank when logged out, and before
    // PlaceRows because it looks up the frames that the redraw switches on.
    DisableAllAvatars();
    if (!FBManager::isLogged()) return;
    PlaceRows(true);
    FBManager::LoadAppScores();
}

void FBAvatarsManager::OnDisable() {
    FBManager::OnUserImageLoaded().Remove(subscriptions_[0]);
    FBManager::OnAppScoresLoaded().Remove(subscriptions_[1]);
    FBManager::OnUserScoresLoaded().Remove(subscriptions_[2]);
    FBManager::OnLogged().Remove(subscriptions_[3]);
    // Left at Loading by an unfinished wait, this would make every later IWaitAvatarsLoaded return
    // at once.
    ALS = AvatarsLoadedState::None;
}

void FBAvatarsManager::PlaceRows(bool waitForPictures) {
    // A copy: a row added meanwhile waits for the next pass.
    const auto rows = FBManager::users();
    for (const auto& row : rows) {
        if (row->image) {
            AddUser(row);
            continue;
        }
        // One download per row at a time.
        if (row->pictureState != FBUserScore::PictureState::Loading) row->LoadImage();
        // Started for each missing picture, but the ALS check lets only one wait run at a time.
        if (waitForPictures) StartRoutine(IWaitAvatarsLoaded());
    }
}

// Hides the containers and frames and looks the frames up again by slot number. The holder itself
// stays active, so a redraw need only switch on single containers. The slots keep their user
// lists.
void FBAvatarsManager::DisableAllAvatars() {
    if (auto* holder = AvatarHolder.Get()) {
        for (auto* child : holder->children()) child->SetActive(false);
        holder->SetActive(true);
    }
    auto* frames = AvatarFrames.Get();
    for (auto& slot : avatars) {
        auto* frame = frames ? frames->FindChild("f" + std::to_string(slot.number)) : nullptr;
        if (!frame) engine::Log::Error("avatars: the map has no frame \"f" + std::to_string(slot.number) + "\"");
        slot.frameOver = frame;
        if (frame) frame->SetActive(false);
    }
}

void FBAvatarsManager::OnLogged(bool success) {
    if (!success) {
        DisableAllAvatars();
        return;
    }
    FBManager::LoadAppScores();
    PlaceRows(true);
}

void FBAvatarsManager::OnAppScoresLoaded(bool success) { OnRowsLoaded(success, true); }

// The player's own rows start their missing pictures without a wait.
void FBAvatarsManager::OnUserScoresLoaded(bool success) { OnRowsLoaded(success, false); }

void FBAvatarsManager::OnRowsLoaded(bool success, bool waitForPictures) {
    if (!success) {
        DisableAllAvatars();
        return;
    }
    PlaceRows(waitForPictures);
    // Redraws even when no row had a picture and PlaceRows therefore never reached AddUser.
    SetAvatarsOnLevels();
}

void FBAvatarsManager::OnUserImageLoaded(const FBManager::UserScore& user) { AddUser(user); }

// Moves a player to the slot of the current score: when it goes from 109 to 201, the row leaves
// slot 9 and joins slot 10. A score without a slot only removes the player.
void FBAvatarsManager::AddUser(const FBManager::UserScore& user) {
    if (!user) return;
    const int level = ConvertToLocalLevel(user->Score);
    FBAvatarHolder* target = nullptr;
    for (auto& slot : avatars)
        if (slot.number == level) {
            target = &slot;
            break;
        }
    for (auto& slot : avatars) {
        auto it = std::find_if(slot.users.begin(), slot.users.end(),
                               [&](const FBManager::UserScore& u) { return u->UserID == user->UserID; });
        if (it == slot.users.end()) continue;
        slot.users.erase(it);
        if (!slot.users.empty()) continue;
        // An emptied slot is hidden here because SetAvatarsOnLevels may return early.
        if (auto* go = slot.go.Get()) {
            go->SetActive(false);
            if (auto* container = go->parent()) container->SetActive(false);
        }
    }
    if (target && std::find(target->users.begin(), target->users.end(), user) == target->users.end())
        target->users.push_back(user);
    SetAvatarsOnLevels();
}

void FBAvatarsManager::SetAvatarsOnLevels() {
    // Pictures still on their way hold the map back; a failed one does not.
    const auto& rows = FBManager::users();
    // A score of 0 converts to -9, which has no slot, so its picture is not waited for.
    if (std::any_of(rows.begin(), rows.end(),
                    [](const FBManager::UserScore& u) { return u->PictureAwaited() && u->Score != 0; }))
        return;
    // Hiding every picture first keeps the slots skipped below off the map.
    for (auto& slot : avatars)
        if (auto* go = slot.go.Get()) AnimatedRawImage::Delete(*go);
    for (auto& slot : avatars) {
        std::vector<std::shared_ptr<engine::Picture>> pictures;
        for (const auto& u : slot.users)
            if (u->image) pictures.push_back(u->image);
        auto* go = slot.go.Get();
        if (pictures.empty() || !go) continue;
        go->SetLocalPosition({0, 0});
        go->SetActive(true);
        if (auto* frame = slot.frameOver.Get()) frame->SetActive(true);
        if (auto* container = go->parent()) container->SetActive(true);
        AnimatedRawImage::SetAnimatedTextures(*go, pictures);
    }
}

engine::Routine FBAvatarsManager::IWaitAvatarsLoaded() {
    if (ALS == AvatarsLoadedState::Loading) co_return;
    ALS = AvatarsLoadedState::Loading;
    for (;;) {
        // Asked for anew on each pass, as rows may change between frames.
        const auto& rows = FBManager::users();
        if (std::none_of(rows.begin(), rows.end(), [](const FBManager::UserScore& u) { return u->PictureAwaited(); }))
            break;
        co_await engine::NextFrame();
    }
    ALS = AvatarsLoadedState::None;
    SetAvatarsOnLevels();
}
