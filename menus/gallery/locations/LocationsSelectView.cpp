/*
 * Draws the computed figures on the cards and answers their taps. The inherited Start calls
 * ResetInfo here, which first lets the base class fill LocationsInfo, then updates each card that
 * has an entry and connects its button. A tap comes back through SelectLocation, which refuses a
 * closed location and passes an open one on to the base class.
 */
#include "menus/gallery/locations/LocationsSelectView.h"

#include "core/audio/Audio.h"
#include "core/progress/ProgressManager.h"
#include "engine/log/Log.h"

#include <string>

namespace {

template <class T>
void SetActive(const engine::Handle<T>& o, bool on) {
    if (auto* obj = o.Get()) obj->SetActive(on);
}

void SetText(const engine::Handle<engine::Text>& t, const std::string& text) {
    if (auto* label = t.Get()) label->text = text;
}

}  // namespace

void LocationsSelectView::ResetInfo() {
    LocationsSelectLogic::ResetInfo();
    if (LocationsView.size() > LocationsInfo.size())
        engine::Log::Warning("locations: " + std::to_string(LocationsView.size()) + " cards for " +
                             std::to_string(LocationsInfo.size()) + " locations; the extra cards stay as they are");
    auto& levels = ProgressManager::instance().levels();
    // The smaller count bounds the loop, so neither list is read past its end.
    const std::size_t cards = std::min(LocationsView.size(), LocationsInfo.size());
    for (std::size_t k = 0; k < cards; ++k) {
        const auto& info = LocationsInfo[k];
        auto& card = LocationsView[k];
        SetActive(card.Open, info.isOpen);
        SetActive(card.Closed, !info.isOpen);
        const engine::Color tint = info.isOpen ? OpenColor : ClosedColor;
        for (auto& image : card.ColoredImages)
            if (auto* i = image.Get()) i->color = tint;
        for (auto& text : card.ColoredTexts)
            if (auto* t = text.Get()) t->color = tint;
        SetText(card.Starstext, std::to_string(info.currentStars) + "/" + std::to_string(info.maxStars));
        SetText(card.CupText, std::to_string(info.currentCup) + "/" + std::to_string(info.maxCups));
        SetText(card.ProgressText, std::to_string(info.progress) + "%");
        if (info.progress == 100) {
            if (auto* animator = card.CompleatedAnimator.Get()) {
                // The badge is built switched off; it is switched on first, then its animator is
                // rebound, and only then are parameters set.
                animator->gameObject().SetActive(true);
                // Parameters set before the animator's first update would be reset by it.
                animator->Rebind();
                auto& pack = levels.Pack(static_cast<int>(k) + 1);
                // The pop is triggered once per pack: packAnimed remembers it, and later visits
                // set only the Bool, which leads straight to the resting state.
                if (!pack.packAnimed) {
                    animator->SetTrigger("isShowed");
                    pack.packAnimed = true;
                }
                animator->SetBool("Compleated", true);
            }
        }
        // Closed cards get a listener too, because their tap has to reach SelectLocation to play
        // the refusal sound.
        if (auto* button = card.Btn.Get()) {
            const int index = static_cast<int>(k);
            button->onClick.Add(this, [this, index] { SelectLocation(index); });
        }
    }
}

void LocationsSelectView::SelectLocation(int p) {
    // The range is tested before the entry is read; with five entries, 0 to 4 pass.
    if (p < 0 || p >= static_cast<int>(LocationsInfo.size()) || !LocationsInfo[p].isOpen) {
        Audio::Play("access_denied");
        return;
    }
    Audio::Play("btn_push");
    // The class name is needed: an unqualified call would run this override again without end.
    LocationsSelectLogic::SelectLocation(p);
}
