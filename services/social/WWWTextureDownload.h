#pragma once
#include "engine/net/Http.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>

/// One profile picture's download, on an object "download_img" of its own
/// that goes once the download has ended. It lives across scene loads, so a
/// picture asked for on one screen still arrives after the player moves on.
class WWWTextureDownload : public engine::Component {
public:
    static constexpr const char* kObjectName = "download_img";
    using Callback = std::function<void(const engine::Picture&)>;

    /// Receives the picture; never called for a failed download.
    Callback OnImageLoaded;
    /// Called once when the download ends without a picture: with the
    /// reason, or with `stopped` when its object went first (the game ended).
    using FailedCallback = std::function<void(const std::string& why, bool stopped)>;
    FailedCallback OnImageFailed;

    /// Starts a download on a new object; none when no world runs.
    static WWWTextureDownload* Create(const std::string& url, Callback onLoaded, FailedCallback onFailed = nullptr);
    /// Starts a download on this downloader.
    void LoadImage(const std::string& url, Callback onLoaded);

    void OnDestroy() override;

private:
    void Loading(const std::string& url);
    void Finish(const engine::HttpResponse& response, std::optional<engine::Picture> picture);

    engine::Http::RequestId request_ = 0;
    bool done_ = false;
};
