#include "menus/gallery/LevelsScene.h"

#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "menus/gallery/LevelGalleryModel.h"

void BuildLevels(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* root = build::Canvas(w, "CanvasLevels", 60);
    auto* model = root->AddComponent<LevelGalleryModel>();
    auto* overlay = build::Stretch(w, "alpha", root)->AddComponent<engine::Image>();
    overlay->color = engine::Color(0, 0, 0, 1);
    // The screen takes taps while it fades in: what is drawn is there to tap.
    overlay->raycastTarget = false;
    model->alpha = overlay;

}
