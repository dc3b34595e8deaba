#pragma once
#include "engine/net/OwnedRequests.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

/// Fetches the text behind an address with one HTTP GET and hands it to a
/// callback. Only a complete answer with status 200 counts: anything else is
/// logged and the callback is not called.
class DownloadManager : public engine::Component {
public:
    using Callback = std::function<void(const std::string&)>;
    static constexpr const char* kObjectName = "_DownloadManager";

    /// Makes the object "_DownloadManager" with a download component and
    /// starts the download on it.
    static DownloadManager* InitWithUrl(const std::string& url, Callback callback);
    /// Starts another download on this component.
    void GetUrl(const std::string& url, Callback callback);
    /// The download routine: on success passes the text to the callback (when
    /// there is one) and removes this component.
    engine::Routine DownloadFromURLAndCall(std::string url, Callback callback);
    /// Its routines stop; so do their requests.
    void OnDisable() override;

private:
    engine::OwnedRequests requests_;
    std::map<std::uint64_t, engine::HttpResponse> answers_;  ///< by the routine that waits for it
    std::uint64_t nextTicket_ = 0;
};

/// A test component: a "Start" button that downloads `address` and logs
/// "Downloaded = " with the text.
class DownloadManagerExample : public engine::Component {
public:
    /// The settings file on the configuration server; the server is the
    /// address named "ConfigServer" of the network settings.
    std::string address;

    /// Makes the button.
    void Start() override;
    /// What the button does.
    void OnStart();
};
