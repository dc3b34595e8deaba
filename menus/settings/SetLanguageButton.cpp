/*
 * Hands a tapped button's sprite name to the settings window as a language code, and keeps a
 * decoration's renderer sorted and its object upright.
 */
#include "menus/settings/SetLanguageButton.h"

#include "engine/log/Log.h"
#include "engine/render/renderers/Renderer.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "menus/settings/SettingsInspector.h"

void SetLanguageButton::Start() {
    if (!im.Get()) im = gameObject().GetComponent<engine::Image>();
    if (!si.Get()) si = world().FindObjectOfType<SettingsInspector>(true);
    if (auto* button = gameObject().GetComponent<engine::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void SetLanguageButton::OnClick() {
    auto* image = im.Get();
    auto* settings = si.Get();
    // Start leaves a handle empty when its lookup finds nothing; the tap then changes no language.
    if (!image || !settings) {
        engine::Log::Warning("language button " + gameObject().name() + ": no image or no settings window");
        return;
    }
    settings->OnLanguageChanged(image->sprite);
}

void SetSortingLayer::OnEnable() {
    if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) {
        renderer->SetSortingLayerName(SortingLayer);
        renderer->sortingOrder = 10;
    }
}

void SetSortingLayer::Update() {
    // Cancels the parent's turn: under a parent at 15 the local rotation is -15, which adds up to
    // 0.
    if (auto* parent = gameObject().parent()) gameObject().SetLocalRotation(-parent->rotation());
}
