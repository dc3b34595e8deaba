/*
 * Runs the rate window from opening to answer. Show creates it or returns the open one, the stars
 * report touches to OnStartSelect, and that sets the toggles and refreshes the rate button. The
 * answers store a number under the key RateUs reads, and two of them then hand over to the store
 * or the mail program. None of them destroys the window: that takes a separate call to Close.
 */
#include "menus/framework/rateus/RateUsDoubleWindow.h"

#include "engine/app/Device.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/rateus/RateUs.h"
#include "menus/framework/rateus/RateUsPointers.h"
#include "menus/framework/rateus/SendMail.h"

RateUsDoubleWindow* RateUsDoubleWindow::Show() {
    if (IsOpen()) return open_.Get();
    auto* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Object* root = world->templates().Instantiate(kTemplateName);
    if (!root) {
        engine::Log::Error(std::string("the rate window cannot open: no template \"") + kTemplateName + "\"");
        return nullptr;
    }
    open_ = root->GetComponent<RateUsDoubleWindow>();
    return open_.Get();
}

bool RateUsDoubleWindow::IsOpen() {
    auto* open = open_.Get();
    // An object already marked destroyed counts as closed even while the handle still reaches it,
    // so Show can build a new window at once.
    return open && !open->gameObject().destroyed();
}

void RateUsDoubleWindow::OnEnable() {
    // Each star needs this link before it can report a touch.
    for (auto& h : stars)
        if (auto* star = h.Get()) star->rateWindow = this;
}

void RateUsDoubleWindow::Start() { StartRoutine(CheckAfterAFrame()); }

engine::Routine RateUsDoubleWindow::CheckAfterAFrame() {
    co_await engine::NextFrame();
    CheckBtnRate();
}

void RateUsDoubleWindow::OnStartSelect(RateUsPointers* star) {
    // Stays -1 for a star not in the list, and no index is then low enough to be switched on.
    int touched = -1;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i].Get() == star) touched = static_cast<int>(i);
    for (int i = static_cast<int>(stars.size()) - 1; i >= 0; --i) {
        auto* s = stars[static_cast<std::size_t>(i)].Get();
        if (!s) continue;
        if (!s->toggle.Get()) s->toggle = s->GetComponent<engine::Toggle>();
        // With five stars and the third touched, touched is 2: indices 4 and 3 go off, 2 to 0 go
        // on.
        if (auto* t = s->toggle.Get()) t->SetIsOn(i <= touched);
    }
    CheckBtnRate();
}

void RateUsDoubleWindow::CheckBtnRate() {
    bool firstOn = false;
    if (!stars.empty())
        if (auto* first = stars.front().Get()) {
            // The first star may not have run its own Start yet, so its toggle is looked up here
            // as well.
            if (!first->toggle.Get()) first->toggle = first->GetComponent<engine::Toggle>();
            firstOn = first->toggle.Get() && first->toggle->isOn();
        }
    auto* button = btnRate.Get();
    if (!button) return;
    if (auto* veil = button->gameObject().FindChild("Art/Trans"))
        if (auto* image = veil->GetComponent<engine::Image>()) image->color.a = firstOn ? 0.0f : 0.5f;
    button->interactable = firstOn;
}

void RateUsDoubleWindow::SetRated(int value) {
    auto& prefs = engine::Prefs::Current();
    prefs.SetInt(RateUs::kRatedKey, value);
    // The store or mail program may take over the device next.
    prefs.Save();
}

void RateUsDoubleWindow::RateNo() { SetRated(1); }
// Zero does not pass the "greater than 0" test in RateUs::RateApp, so the window can be offered
// again.
void RateUsDoubleWindow::RateLater() { SetRated(0); }

void RateUsDoubleWindow::OpenStore() {
    SetRated(1);
    engine::Device::OpenURL(std::string("https://play.google.com/store/apps/details?id=") + kApplicationId);
}

void RateUsDoubleWindow::SendEmail() {
    SetRated(1);
    SendMail::EmailUs("Grumbold/Suggestion", "");
}

void RateUsDoubleWindow::Close() { world().Destroy(&gameObject()); }

void RateUsDoubleWindow::OnDestroy() {
    // A newer window may already hold the handle, and the old one must not clear it.
    if (open_.Get() == this) open_.Reset();
}
