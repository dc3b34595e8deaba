/*
 * Opens and closes the wheel of fortune, picks its sector and shows the result. Show reuses the
 * live window or makes one from the template, then hands the display to its view. Enabling the
 * window subscribes it to the spin events and the close button, and disabling it drops the spin
 * events. The caller's callback is shared by two paths: it runs at the end of a spin and again
 * when the window is closed.
 */
#include "menus/rewards/fortune/Fortune.h"

#include "core/audio/Audio.h"
#include "core/language/LocalizationObjectReferences.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "menus/rewards/fortune/FortuneView.h"

#include <algorithm>

namespace {

const char* Flag(bool b) { return b ? "True" : "False"; }

void SetActive(engine::Object* o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

Fortune* Fortune::instance() {
    auto* f = p_instance.Get();
    auto* world = engine::World::Current();
    // The stored handle may still point to a window that is destroyed or belongs to another world;
    // both count as no window, so Show builds a fresh one.
    if (!f || f->gameObject().destroyed() || !world || &f->world() != world) return nullptr;
    return f;
}

void Fortune::Show(std::function<void()> callback) {
    auto* world = engine::World::Current();
    if (!world) return;
    Fortune* f = instance();
    if (!f) {
        engine::Object* root = world->templates().Instantiate(kTemplateName);
        if (!root) {
            engine::Log::Error(std::string("the wheel of fortune cannot open: no template \"") + kTemplateName + "\"");
            return;
        }
        f = root->GetComponent<Fortune>();
        if (!f) {
            engine::Log::Error(std::string("the template \"") + kTemplateName + "\" has no Fortune");
            world->Destroy(root);
            return;
        }
        p_instance = f;
    }
    // A reused window takes the new callback too, replacing the previous caller's.
    f->callbackSpinEnded = std::move(callback);
    auto* view = f->fortuneView.Get();
    // A window still closing is opened again from the start: its hide
    // animation would switch it off after this show.
    if (view && view->hiding()) f->gameObject().SetActive(false);
    f->gameObject().SetActive(true);
    if (view) view->Show();
    Audio::Play("screen_on");
}

void Fortune::CloseAndDestroy() {
    Fortune* f = instance();
    // Forgotten first, since the view may put off the destruction until it has settled. A Show in
    // the meantime then makes a new window instead of taking the one on its way out.
    p_instance.Reset();
    if (!f) return;
    if (auto* view = f->fortuneView.Get()) {
        view->DestroyWhenSettled();
        return;
    }
    f->world().Destroy(&f->gameObject());
}

LocalizationObjectReferences* Fortune::GetFortuneLolization() {
    Fortune* f = instance();
    if (!f) return nullptr;
    return f->gameObject().GetComponentInChildren<LocalizationObjectReferences>(true);
}

int Fortune::FirstSpinPick(const std::vector<std::uint8_t>& weights, float u) {
    std::vector<std::uint8_t> others = weights;
    // Sets the weights of the left-out sectors to 0. If that leaves nothing to draw from, the full
    // weights are used: with {5, 0, 3} and sectors 0 and 2 left out, the draw goes back to {5, 0,
    // 3}.
    for (int k : kFirstSpinLeftOut)
        if (k < static_cast<int>(others.size())) others[static_cast<std::size_t>(k)] = 0;
    const bool anyLeft = std::any_of(others.begin(), others.end(), [](std::uint8_t w) { return w > 0; });
    return PickByWeight(anyLeft ? others : weights, u);
}

int Fortune::getRandomSector() {
    // Without weights the first-spin rule cannot apply, and leaving here keeps the stored mark
    // unset for a later spin.
    if (weight.empty()) return FortuneBase::getRandomSector();
    auto& store = engine::Prefs::Current();
    if (store.HasKey(kFirstSpinKey)) return FortuneBase::getRandomSector();
    // Marked before the draw, so the special pick happens once per store and later spins take the
    // ordinary path.
    store.SetInt(kFirstSpinKey, 1);
    return FirstSpinPick(weight, Draw01());
}

void Fortune::CheckDiscounts() {
    const auto& owned = ProgressManager::instance().game().boughtCars;
    // The list may be shorter than four entries, so its size is checked before the car at index 3
    // is read.
    if (owned.size() <= 3 || !owned[3]) return;
    for (auto& handle : sectors) {
        FortuneSector* s = handle.Get();
        if (!s || s->sectorType != FortuneSector::SectorType::Discount || s->amount != kConvertedDiscount) continue;
        s->sectorType = FortuneSector::SectorType::Coins;
        s->amount = kDiscountCoins;
        SetActive(s->gameObject().FindChild("1"), false);
        SetActive(s->gameObject().FindChild("2"), true);
        // SpinEnd lights entry 0, so the list is cut down to its second picture, the one for
        // coins. A shorter list is left as it is.
        if (s->imageToActivate.size() >= 2) s->imageToActivate = {s->imageToActivate[1]};
        // At most one sector is converted per call. Its type is now Coins, so the next enabling
        // does not match it again.
        return;
    }
}

void Fortune::SpinEnd(int sector) {
    // Every sector's highlight goes off before the winner's goes on, so the previous win does not
    // stay lit.
    for (std::size_t k = 0; k < sectors.size(); ++k) {
        FortuneSector* s = sectors[k].Get();
        if (!s || s->imageToActivate.empty()) continue;
        SetActive(s->imageToActivate[0].Get(), false);
    }
    if (sector >= 0 && sector < static_cast<int>(sectors.size()))
        if (FortuneSector* won = sectors[static_cast<std::size_t>(sector)].Get(); won && !won->imageToActivate.empty())
            SetActive(won->imageToActivate[0].Get(), true);
    if (callbackSpinEnded) callbackSpinEnded();
}

void Fortune::Hide() {
    engine::Log::Info(std::string(Flag(draging)) + " " + Flag(spinning) + " " + Flag(canSpin));
    // The window stays open while the wheel is dragged or turning, or while spinning is not
    // allowed.
    if (draging || spinning || !canSpin) return;
    // A video asked for, or a spin about to start, must not lose its window.
    if (auto* view = fortuneView.Get(); view && view->busy()) return;
    engine::Log::Info("hide 1");
    if (auto* view = fortuneView.Get()) view->Hide(nullptr);
    // Removing the listener keeps further taps from closing the window again during its hide
    // animation. The id goes back to -1 so that OnEnable knows to add it anew.
    if (auto* close = btnClose.Get(); close && closeId_ >= 0) close->onClick.RemoveListener(closeId_);
    closeId_ = -1;
    if (callbackSpinEnded) callbackSpinEnded();
    Audio::Play("screen_off");
}

void Fortune::OnEnable() {
    spinEndedId_ = OnSpinEnded.Add(this, [this](int sector) { SpinEnd(sector); });
    spinStartedId_ = OnSpinStarted.Add(this, [this] { SpinStart(); });
    CheckDiscounts();
    // Unlike the spin events, this listener is not removed on disable. The id check prevents a
    // second one after a disable that did not come through Hide.
    if (auto* close = btnClose.Get(); close && closeId_ < 0) {
        engine::Handle<Fortune> self(this);
        closeId_ = close->onClick.AddListener([self] {
            if (auto* f = self.Get()) f->Hide();
        });
    }
}

void Fortune::OnDisable() {
    OnSpinEnded.Remove(spinEndedId_);
    OnSpinStarted.Remove(spinStartedId_);
    spinEndedId_ = spinStartedId_ = -1;
}

void Fortune::OnDestroy() {
    // Clears the shared handle only if it still names this window; a newer one may have taken its
    // place.
    if (p_instance.Get() == this) p_instance.Reset();
}
