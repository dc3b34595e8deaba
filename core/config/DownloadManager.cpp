/*
 * Downloads text over HTTP in a routine and hands it to a callback, with a small button-driven
 * example on top. Each download takes a ticket; the HTTP callback files its answer under that
 * ticket in answers_, and the routine waits until it appears. A success ends with the component
 * being destroyed, while a failure is logged and leaves it in place. Disabling the component
 * cancels its requests and drops answers nobody collected.
 */
#include "core/config/DownloadManager.h"

#include "engine/log/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"


// Needs a current world. The returned pointer is good only until the download succeeds, since the
// routine then destroys the component.
DownloadManager* DownloadManager::InitWithUrl(const std::string& url, Callback callback) {
    engine::World* world = engine::World::Current();
    auto* manager = world->CreateObject(kObjectName)->AddComponent<DownloadManager>();
    manager->GetUrl(url, std::move(callback));
    return manager;
}

void DownloadManager::GetUrl(const std::string& url, Callback callback) {
    StartRoutine(DownloadFromURLAndCall(url, std::move(callback)));
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings would dangle after the first wait.
engine::Routine DownloadManager::DownloadFromURLAndCall(std::string url, Callback callback) {
    auto* http = world().GetSubsystem<engine::Http>();
    if (!http) {
        engine::Log::Error("download of " + url + ": no network service");
        co_return;
    }
    // The answer lands on the main loop, in this component (the request is
    // cancelled with it); the routine waits for it frame by frame.
    const std::uint64_t ticket = nextTicket_++;
    // The handle lets the answer be dropped when the component is gone by the time it arrives.
    engine::Handle<DownloadManager> self(this);
    requests_.Get(*http, url, [self, ticket](const engine::HttpResponse& r) {
        if (auto* manager = self.Get()) manager->answers_[ticket] = r;
    });
    co_await engine::WaitUntil([this, ticket] { return answers_.count(ticket) > 0; });
    // Taken out of the map before use, so answers_ holds only answers still waiting for their
    // routine.
    const engine::HttpResponse r = std::move(answers_[ticket]);
    answers_.erase(ticket);
    if (!r.ok) {
        engine::Log::Warning("download of " + url + " failed: " +
                             (r.error.empty() ? "status " + std::to_string(r.status) : r.error));
        co_return;
    }
    // Runs before Destroy(), while this component still exists. The test matters because calling
    // an empty std::function throws.
    if (callback) callback(r.body);
    world().Destroy(this);
}

void DownloadManager::OnDisable() {
    // Cancelled first, then cleared, so that no request is left to refill the map.
    requests_.CancelAll();
    answers_.clear();
}

void DownloadManagerExample::Start() {
    // An address set beforehand is kept; without the HTTP service the server part stays empty.
    if (address.empty()) {
        std::string server;
        if (auto* http = world().GetSubsystem<engine::Http>()) server = http->Address("ConfigServer");
        address = server + "/admin/project/getconfig/5/11/settings.json";
    }
    // The "Start" button, 100 x 75 at (10, 10) from the top left.
    auto* canvas = world().CreateObject("download example canvas", &gameObject());
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* button = world().CreateObject("Start", canvas);
    auto* rt = button->AddComponent<engine::RectTransform>();
    rt->SetAnchor({0, 1}, {100, 75});
    rt->pivot = {0, 1};
    // The y axis points up from the top-left anchor, so -10 places the button 10 below the edge.
    button->SetLocalPosition({10, -10});
    button->AddComponent<engine::Image>();
    engine::Handle<DownloadManagerExample> self(this);
    button->AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (auto* example = self.Get()) example->OnStart();
    });
    auto* caption = world().CreateObject("caption", button);
    caption->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = caption->AddComponent<engine::Text>();
    text->text = "Start";
    text->color = engine::Color{0, 0, 0, 1};
}

// Each press makes a new download object and uses the address as it is at that moment.
void DownloadManagerExample::OnStart() {
    DownloadManager::InitWithUrl(address, [](const std::string& text) { engine::Log::Info("Downloaded = " + text); });
}
