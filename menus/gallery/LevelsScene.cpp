#include "menus/gallery/LevelsScene.h"

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "menus/framework/MenuBackdrop.h"
#include "menus/framework/WidgetBuilder.h"
#include "menus/gallery/FORNEMEZIS.h"
#include "menus/gallery/LevelGalleryModel.h"

void BuildLevels(engine::World& w) {
    BuildMenuBackdrop(w);
    auto* root = build::Canvas(w, "CanvasLevels", 60);
    auto* model = root->AddComponent<LevelGalleryModel>();
    auto* overlay = build::Stretch(w, "alpha", root)->AddComponent<engine::Image>();
    overlay->color = engine::Color(0, 0, 0, 1);
    overlay->raycastTarget = true;
    model->alpha = overlay;

    // The tournament button, shown by the gallery's windows while the
    // tournament is open; it stands here until the gallery has its other windows.
    auto* holder = build::Rect(w, "TournamentButton", root, {300, -48}, {220, 62}, {0, 1});
    auto* button = build::Button(w, "POEHALI", holder, "button_blue", {0, 0}, {220, 62}, "TOURNAMENT", "TOURNAMENT", 24);
    auto* wiring = button->gameObject().AddComponent<FORNEMEZIS>();
    wiring->POEHALI = button;
    wiring->Parent = holder;
    holder->SetActive(false);
}
