#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/widgets/RawImage.h"
#include "services/social/FBManager.h"

#include <vector>

/// The players' pictures on the level map while the player is logged in to
/// the social network: each row of the social service stands in the slot of
/// the level its progress score reaches; a slot with several players cycles
/// their pictures. A friend whose picture failed to arrive is left off the
/// map and keeps nobody else off it.
class FBAvatarsManager : public engine::Component {
public:
    enum class AvatarsLoadedState { None = 0, Loading = 1 };

    struct FBAvatarHolder {
        int number = 0;  ///< the displayed level number, (pack - 1) * 9 + level
        engine::Handle<engine::Object> go;
        engine::Handle<engine::RawImage> rawImage;
        std::vector<FBManager::UserScore> users;
        engine::Handle<engine::Object> frameOver;

        FBAvatarHolder() = default;
        FBAvatarHolder(int n, engine::Object* picture, engine::RawImage* raw) : number(n), go(picture), rawImage(raw) {}
    };

    /// Each direct child is a slot's container, the slot's picture a child of it.
    engine::Handle<engine::Object> AvatarHolder;
    /// Holds each slot's frame, "f<number>".
    engine::Handle<engine::Object> AvatarFrames;
    std::vector<FBAvatarHolder> avatars;
    AvatarsLoadedState ALS = AvatarsLoadedState::None;

    /// The displayed level number of a progress score (0 gives -9, which has no slot).
    static int ConvertToLocalLevel(int score);

    void AddUser(const FBManager::UserScore& user);
    void SetAvatarsOnLevels();
    void DisableAllAvatars();
    void OnLogged(bool success);
    void OnAppScoresLoaded(bool success);
    void OnUserScoresLoaded(bool success);
    void OnUserImageLoaded(const FBManager::UserScore& user);
    engine::Routine IWaitAvatarsLoaded();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Puts the rows with pictures in their slots and asks for the missing pictures.
    void PlaceRows(bool waitForPictures);
    void OnRowsLoaded(bool success, bool waitForPictures);
    int subscriptions_[4] = {0, 0, 0, 0};
};
