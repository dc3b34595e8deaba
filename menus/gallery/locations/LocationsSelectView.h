#pragma once
// The location cards: the figures of LocationsSelectLogic drawn on one card
// per pack, and a tap on an open card entering that pack's gallery.
#include "engine/render/Color.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/animation/Animator.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "menus/gallery/locations/LocationsSelectLogic.h"

#include <vector>

class LocationsSelectView : public LocationsSelectLogic {
public:
    struct LocationView {
        engine::Handle<engine::Object> Open, Closed;
        std::vector<engine::Handle<engine::Image>> ColoredImages;
        std::vector<engine::Handle<engine::Text>> ColoredTexts;
        engine::Handle<engine::Animator> CompleatedAnimator;
        engine::Handle<engine::Text> Starstext, CupText, ProgressText;
        engine::Handle<engine::Button> Btn;
    };

    engine::Color OpenColor = engine::Color::White();
    engine::Color ClosedColor = engine::Color::White();
    /// Entry k is the card of pack k + 1; entries beyond the five locations are left alone.
    std::vector<LocationView> LocationsView;

    void ResetInfo() override;
    void SelectLocation(int p) override;
};
