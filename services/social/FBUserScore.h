#pragma once
#include "engine/resources/Picture.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

class WWWTextureDownload;

/// One score row of the game on the social network: a user, their progress
/// score and, once downloaded, their profile picture. Rows are shared: the
/// social service's list and the screens that show them hold the same ones.
class FBUserScore : public std::enable_shared_from_this<FBUserScore> {
public:
    /// The size every profile picture is requested at and shown at.
    static constexpr int imgWidth = 100;
    static constexpr int imgHeight = 100;
    /// The largest side a downloaded picture may declare.
    static constexpr int kMaxPictureSide = 1024;
    /// The component that downloads one profile picture (services/social/WWWTextureDownload.h).
    using WWWTextureDownload = ::WWWTextureDownload;

    std::string UserID;
    std::string UserName;
    int Score = 0;
    std::string AppID;
    std::string AppName;
    /// The profile picture, imgWidth x imgHeight; none until downloaded.
    std::shared_ptr<engine::Picture> image;
    /// Where the picture's last download stands: a failed one is not waited for.
    enum class PictureState { None, Loading, Loaded, Failed };
    PictureState pictureState = PictureState::None;
    /// No picture yet, and one may still come.
    bool PictureAwaited() const { return !image && pictureState != PictureState::Failed; }

    FBUserScore() = default;

    /// A row of a scores answer: its "user" object's "id" and "name" and its
    /// "score". Nothing, with the reason in `why`, when the row is not an
    /// object with a "user" object (a malformed answer), and when its id is
    /// not a plain id or its score not a 32-bit number (`skippable` set: the
    /// rest of the answer can still be read).
    static std::optional<FBUserScore> FromRow(const nlohmann::json& row, const std::string& appId, std::string& why,
                                              bool& skippable);

    /// Downloads the profile picture from the picture host; its arrival sets
    /// `image` and raises FBManager::OnUserImageLoaded. Each call downloads
    /// again.
    void LoadImage();
    /// The picture host's link for this user's picture at imgWidth x imgHeight;
    /// empty when the id is not a plain id.
    std::string GetProfileUrl() const;
    bool isMe() const;
    /// "id:{UserID} name:{UserName} score:{Score}".
    std::string ToString() const;

    /// A downloaded profile picture as the game keeps it: a PNG or JPEG of
    /// at most kMaxPictureSide a side, scaled to imgWidth x imgHeight.
    /// Nothing, with the reason in `why`, for anything else.
    static std::optional<engine::Picture> DecodeProfilePicture(const std::string& bytes, std::string* why = nullptr);
};
