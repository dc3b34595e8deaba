/*
 * Draws the five-day bonus window and runs its opening and closing. The setters fill in the
 * amounts, day states and collect button, while Show and Hide play two clips, one moving the panel
 * and the other fading the backdrop. The end of the fade in gives the backdrop its taps back, and
 * the end of the slide out runs the caller's callback. Listeners keep a handle to the view and
 * resolve it when they fire, so a view that has gone by then is skipped. Each opening also fills
 * the day captions again in the current language.
 */
#include "menus/rewards/dailybonus/DailyBonusCanvasView.h"

#include "core/config/PriceConfig.h"
#include "core/language/LocalizationObjectReferences.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace {

void ShowObject(const engine::Handle<engine::Object>& h, bool on) {
    if (auto* o = h.Get()) o->SetActive(on);
}
void ShowImage(const engine::Handle<engine::Image>& h, bool on) {
    if (auto* i = h.Get()) i->gameObject().SetActive(on);
}
void Tint(const engine::Handle<engine::Text>& h, engine::Color c) {
    if (auto* t = h.Get()) t->color = c;
}

}  // namespace

// The pointer leads into the view's own members, so it must not be kept beyond the view's life.
// The null for an unknown day is why the setters check the cell before touching it.
DailyBonusCanvasView::DayCell* DailyBonusCanvasView::getDay(int day) {
    switch (day) {
        case 1: return &day1;
        case 2: return &day2;
        case 3: return &day3;
        case 4: return &day4;
        case 5: return &day5;
        default: engine::Log::Error("Day " + std::to_string(day) + " not found"); return nullptr;
    }
}

void DailyBonusCanvasView::SetCurrencyAmountValue(int day, int amount) {
    auto* cell = getDay(day);
    if (!cell) return;
    if (auto* t = cell->currencyAmountText.Get())
        t->text = PriceConfig::instance().dailyBonus.amountPrefix + std::to_string(amount);
}

void DailyBonusCanvasView::SetState(int day, State state) {
    auto* cell = getDay(day);
    if (!cell) return;
    // Each picture is switched by its own comparison, so one of the three is on for a given state,
    // whatever was shown before.
    ShowImage(cell->currencyBgImageActive, state == State::active);
    ShowImage(cell->currencyBgImageCollected, state == State::collected);
    ShowImage(cell->currencyBgImageLocked, state == State::locked);
    const engine::Color color = state == State::collected ? currencyAmountColorCollected
                                : state == State::active  ? currencyAmountColorAvailable
                                                          : currencyAmountColorUnactive;
    Tint(cell->chekboxText, color);
    Tint(cell->currencyAmountText, color);
    ShowObject(cell->collectedCheckbox, state == State::collected);
}

void DailyBonusCanvasView::SetBtnCollectState(bool available) {
    ShowObject(collectButtonCollectText, available);
    if (auto* b = buttonCollect.Get()) b->interactable = available;
    // The timer's whole object is switched, not just its text, so the caption hanging under it
    // comes and goes with the countdown.
    if (auto* t = collectButtonTimer.Get()) t->gameObject().SetActive(!available);
}

void DailyBonusCanvasView::SetTimerText(const std::string& text) {
    if (auto* t = collectButtonTimer.Get()) t->text = text;
}

void DailyBonusCanvasView::BlockBackdrop(bool blocked) {
    if (auto* a = animationAlfa.Get())
        if (auto* b = a->gameObject().GetComponent<engine::Button>()) b->interactable = !blocked;
}

void DailyBonusCanvasView::Show() {
    BlockBackdrop(true);
    // Drops a callback left by a Hide whose slide has not ended. Its listener may still be on the
    // move animation and would otherwise run the callback after the window has been opened again.
    hidden_ = nullptr;
    if (auto* move = animationMove.Get()) move->Play(kMoveClip, true);
    if (auto* alfa = animationAlfa.Get()) {
        alfa->onFinished.RemoveAllListeners();
        engine::Handle<DailyBonusCanvasView> self(this);
        alfa->onFinished.AddListener([self](const std::string&) {
            auto* view = self.Get();
            if (!view) return;
            view->BlockBackdrop(false);
            if (auto* a = view->animationAlfa.Get()) a->onFinished.RemoveAllListeners();
        });
        alfa->Play(kAlfaClip, true);
    } else {
        // Without a fade no finish event will come, so the backdrop is released at once instead of
        // staying blocked.
        BlockBackdrop(false);
    }
    StartRoutine(KostylUpdateTransparent());
    StartRoutine(LocalizeDays());
}

void DailyBonusCanvasView::Hide(std::function<void()> callback) {
    BlockBackdrop(true);
    if (auto* alfa = animationAlfa.Get()) alfa->Play(kAlfaClip, false);
    auto* move = animationMove.Get();
    if (!move) {
        // With nothing to slide, the callback runs straight away, so the caller is not left
        // waiting.
        if (callback) callback();
        return;
    }
    move->onFinished.RemoveAllListeners();
    hidden_ = std::move(callback);
    engine::Handle<DailyBonusCanvasView> self(this);
    move->onFinished.AddListener([self](const std::string&) {
        auto* view = self.Get();
        if (!view) return;
        // The callback is moved to a local and both listener lists are emptied before it runs. It
        // may therefore call Show or Hide itself without losing the listeners they add.
        auto done = std::move(view->hidden_);
        view->hidden_ = nullptr;
        if (auto* a = view->animationAlfa.Get()) a->onFinished.RemoveAllListeners();
        if (auto* m = view->animationMove.Get()) m->onFinished.RemoveAllListeners();
        if (done) done();
    });
    move->Play(kMoveClip, false);
    StartRoutine(KostylUpdateTransparent());
}

engine::Routine DailyBonusCanvasView::KostylUpdateTransparent() {
    // The backdrop's image redraws as its transparency changes; the engine's
    // widgets redraw every frame, so following the fade is enough.
    for (;;) {
        auto* alfa = animationAlfa.Get();
        if (!alfa || !alfa->IsPlaying(kAlfaClip)) break;
        co_await engine::NextFrame();
    }
}

engine::Routine DailyBonusCanvasView::LocalizeDays() {
    if (auto* parent = gameObject().parent())
        for (auto* o : parent->children())
            if (auto* refs = o->GetComponent<LocalizationObjectReferences>()) refs->RefreshLanguageLables();
    co_await engine::NextFrame();
    for (int d = 1; d <= 5; ++d) {
        auto* cell = getDay(d);
        auto* t = cell ? cell->chekboxText.Get() : nullptr;
        if (!t) continue;
        // The "*" is replaced in the words the label shows (its language's
        // caption), which then stand as its plain text.
        auto& caption = captions_[static_cast<std::size_t>(d - 1)];
        // Saved on the first pass only, while the star is still there. A label reading "DAY *" on
        // day 3 ends as "DAY 3" with no key; the next opening puts the saved key and text back
        // first, so there is a star to replace again.
        if (!caption.kept) caption = {true, t->localizationKey, t->text};
        t->localizationKey = caption.key;
        t->text = caption.text;
        std::string shown = t->displayedText();
        if (auto at = shown.find('*'); at != std::string::npos) shown.replace(at, 1, std::to_string(d));
        t->localizationKey.clear();
        t->text = std::move(shown);
    }
}
