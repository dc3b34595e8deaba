/*
 * Registers a function that builds the cloud save prompt when the template is made. The function
 * captures nothing and uses the world handed to it, so it does not depend on the registering call.
 * It puts CloudGameSave on the root, builds the window under `goPanel1` and stores the labels,
 * buttons and panel in that component's fields.
 */
#include "menus/framework/dialogs/CloudProgressTemplate.h"

#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "menus/framework/building/PortraitFit.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "services/games/CloudGameSave.h"

void RegisterCloudProgressTemplate(engine::World& world) {
    world.templates().Register(CloudGameSave::kTemplateName, [](engine::World& w) {
        auto* root = build::Canvas(w, CloudGameSave::kTemplateName, build::CanvasLayer::Popup);
        auto* prompt = root->AddComponent<CloudGameSave>();
        auto* panel = build::Stretch(w, "goPanel1", root);
        build::Dimmer(w, panel);
        auto* box = build::Picture(w, "box", panel, "panel", {0, 0}, {660, 420});
        auto* b = &box->gameObject();
        // Takes the 660-wide box to 1188 on a portrait screen, still inside the canvas's 1280
        // reference width.
        b->AddComponent<PortraitFit>()->portraitScale = 1.8f;
        build::Picture(w, "cloud", b, "icon_cloud", {0, 150}, {150, 112});
        // The English words double as the localization key.
        build::Label(w, "title", b, "CLOUD SAVE FOUND", {0, 74}, {560, 50}, 36, "CLOUD SAVE FOUND", build::kGold);
        build::Label(w, "question", b, "Load the progress saved in the cloud?", {0, 26}, {580, 44}, 26,
                     "Load the progress saved in the cloud?");
        // The two pills, 190 wide at -110 and 110, leave 30 units between them.
        auto* level = build::Picture(w, "level", b, "counter_pill", {-110, -42}, {190, 58});
        build::Picture(w, "icon", &level->gameObject(), "star", {-62, 0}, {42, 42});
        // The empty key keeps a translated word from taking the number's place.
        prompt->txtLevel = build::Label(w, "txtLevel", &level->gameObject(), "0", {18, 1}, {120, 48}, 32, "",
                                        build::kGold);
        auto* coins = build::Picture(w, "coins", b, "counter_pill", {110, -42}, {190, 58});
        build::Picture(w, "icon", &coins->gameObject(), "coin", {-62, 0}, {42, 42});
        prompt->txtCoins = build::Label(w, "txtCoins", &coins->gameObject(), "0", {18, 1}, {120, 48}, 32, "",
                                        build::kGold);
        prompt->yes = build::Button(w, "yes", b, "button", {-130, -148}, {220, 76}, "YES", "YES", 32);
        prompt->no = build::Button(w, "no", b, "button_red", {130, -148}, {220, 76}, "NO", "NO", 32);
        prompt->goPanel1 = panel;
        // Only the panel starts hidden; the root with CloudGameSave on it is left active.
        panel->SetActive(false);
        return root;
    });
}
