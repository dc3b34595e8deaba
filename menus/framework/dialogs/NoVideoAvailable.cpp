/*
 * Keeps at most one no-video window, through a handle and a callback shared by the whole class.
 * Show builds the window from its template, Start reveals the content a frame later, and Close
 * detaches both shared values before it destroys the window and reports back.
 */
#include "menus/framework/dialogs/NoVideoAvailable.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

void NoVideoAvailable::Show(std::function<void()> callback) {
    auto* world = engine::World::Current();
    if (!world) return;
    // Set before the check for an open window, so a repeated Show still restarts time and replaces
    // the callback.
    world->time().timeScale = 1;
    Callback = std::move(callback);
    if (window_.Get()) return;
    engine::Object* root = world->templates().Instantiate(kTemplateName);
    if (!root) {
        engine::Log::Error(std::string("the no-video window cannot open: no template \"") + kTemplateName + "\"");
        return;
    }
    window_ = root->GetComponent<NoVideoAvailable>();
    if (!window_.Get()) {
        engine::Log::Error(std::string("the template \"") + kTemplateName + "\" has no NoVideoAvailable");
        world->Destroy(root);
    }
}

void NoVideoAvailable::Close() {
    // Forgotten before the callback runs: a window opened from the callback
    // is a new one with its own callback, and survives this close.
    auto done = std::move(Callback);
    Callback = nullptr;
    if (auto* open = window_.Get()) {
        window_.Reset();
        open->world().Destroy(&open->gameObject());
    }
    if (done) done();
}

void NoVideoAvailable::Start() { StartRoutine(ShowContent()); }

engine::Routine NoVideoAvailable::ShowContent() {
    co_await engine::NextFrame();
    if (auto* c = content.Get()) c->SetActive(true);
}

void NoVideoAvailable::OnDestroy() {
    // After Close the handle is already empty or names a newer window, whose callback must stay
    // untouched.
    if (window_.Get() == this) {
        window_.Reset();
        Callback = nullptr;
    }
}
