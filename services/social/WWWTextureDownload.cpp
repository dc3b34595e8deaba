/*
 * Downloads one picture on a world object made for it and reports the end through one of two
 * callbacks. Create sets up the object and starts the request; the answer comes to Finish, which
 * calls back and destroys the object. If the object goes first, OnDestroy cancels the request and
 * reports a stop. Both ends share `done_`, so that only one of them reports.
 */
#include "services/social/WWWTextureDownload.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "services/social/FBUserScore.h"

WWWTextureDownload* WWWTextureDownload::Create(const std::string& url, Callback onLoaded, FailedCallback onFailed) {
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    auto* o = world->CreateObject(kObjectName);
    world->DontDestroyOnLoad(o);
    auto* downloader = o->AddComponent<WWWTextureDownload>();
    // Set before LoadImage, because without an Http the download fails inside that call.
    downloader->OnImageFailed = std::move(onFailed);
    downloader->LoadImage(url, std::move(onLoaded));
    return downloader;
}

void WWWTextureDownload::LoadImage(const std::string& url, Callback onLoaded) {
    OnImageLoaded = std::move(onLoaded);
    Loading(url);
}

void WWWTextureDownload::Loading(const std::string& url) {
    auto* http = world().GetSubsystem<engine::Http>();
    if (!http) {
        Finish({false, 0, "", "no network in this game"}, std::nullopt);
        return;
    }
    engine::HttpOptions options;
    options.maxBytes = 1024 * 1024;
    options.maxPictureSide = FBUserScore::kMaxPictureSide;
    // Decoded and brought to the slot's size on the network's worker: the
    // frame only takes the finished picture.
    options.pictureWidth = FBUserScore::imgWidth;
    options.pictureHeight = FBUserScore::imgHeight;
    // The answer may come after the component has gone, so the callback holds a handle and checks
    // it.
    engine::Handle<WWWTextureDownload> self(this);
    request_ = http->GetPicture(
        url,
        [self](const engine::HttpResponse& r, std::optional<engine::Picture> picture) {
            if (auto* d = self.Get()) d->Finish(r, std::move(picture));
        },
        options);
}

void WWWTextureDownload::Finish(const engine::HttpResponse& response, std::optional<engine::Picture> picture) {
    if (done_) return;
    // Set before the object is destroyed; otherwise OnDestroy would report a stop for a download
    // that has ended.
    done_ = true;
    request_ = 0;
    if (picture) {
        if (OnImageLoaded) OnImageLoaded(*picture);
    } else {
        // Each visit to the gallery asks for the pictures again: told once a run.
        if (auto* http = world().GetSubsystem<engine::Http>())
            http->WarnOnce("pictures", "profile picture not loaded: " + response.error);
        else
            engine::Log::Warning("profile picture not loaded: " + response.error);
        if (OnImageFailed) OnImageFailed(response.error, false);
    }
    // A callback may have destroyed the object already.
    if (!gameObject().destroyed()) world().Destroy(&gameObject());
}

void WWWTextureDownload::OnDestroy() {
    if (done_) return;
    done_ = true;
    if (request_)
        if (auto* http = world().GetSubsystem<engine::Http>()) http->Cancel(request_);
    if (OnImageFailed) OnImageFailed("the download was stopped", true);
}
