/*
 * Builds the hidden widget tree for the race lessons and hands its parts to a TutorialInterface
 * component, which decides when to show them. For each touch layout of the HUD it makes a variant
 * with groups of highlighted button copies, found among the real buttons by child name, so the
 * real ones must already exist with their final rectangles. What a step shows starts inactive: the
 * dimmer, the captions, the tilt picture and the button groups. The variant objects themselves are
 * not switched off here.
 */
#include "race/tutorial/TutorialOverlay.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/widgets/Text.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "race/hud/InterfaceView.h"
#include "race/tutorial/TutorialInterface.h"

#include <string>
#include <vector>

namespace grumbold {

namespace {

using engine::Color;
using engine::Vec2;
using Obj = engine::Handle<engine::Object>;

const Color kTeach = Color::Bytes(255, 232, 140);

/// A highlighted copy of a real touch button, on the same spot of the
/// screen: its plate and icon, a glowing ring and a hand pointing at it.
engine::Object* HighlightOver(engine::World& w, engine::Object& parent, const engine::Object& real) {
    auto* from = real.GetComponent<engine::RectTransform>();
    engine::Object* o = w.CreateObject(real.name(), &parent);
    auto* rt = o->AddComponent<engine::RectTransform>();
    // A real button with no RectTransform leaves the copy its default rectangle, and the ring,
    // icon and hand then take their sizes from that default.
    if (from) {
        rt->anchorMin = from->anchorMin;
        rt->anchorMax = from->anchorMax;
        rt->pivot = from->pivot;
        rt->sizeDelta = from->sizeDelta;
    }
    // This is a position within the parent, so the copy lands on the real button only while its
    // group covers the same area as the real layout.
    o->SetLocalPosition(real.localPosition());
    const Vec2 size = rt->sizeDelta;

    build::Picture(w, "Ring", o, "tutorial_ring", {0, 0}, size * 1.3f);
    auto* plate = o->AddComponent<engine::Image>();
    plate->sprite = "touch_plate_pressed";
    plate->raycastTarget = true;
    // The button gets no action here: TutorialInterface holds the groups and wires the hiding of a
    // step to their buttons.
    o->AddComponent<engine::Button>();
    if (const engine::Object* icon = real.FindChild("Icon"))
        if (auto* image = icon->GetComponent<engine::Image>())
            build::Picture(w, "Icon", o, image->sprite, {0, 0}, size * 0.6f);
    // For a button of 100 by 100 the hand is 50 wide, 60 high and offset 105 upwards, while the
    // ring is 130 across.
    build::Picture(w, "Hand", o, "tutorial_hand", {0, size.y * 1.05f}, {size.x * 0.5f, size.y * 0.6f});
    return o;
}

/// The group of highlights of one step in one variant: the real layout's
/// buttons of these names. None when the layout has none of them.
engine::Object* Group(engine::World& w, engine::Object& variant, const char* name, engine::Object* layout,
                      std::initializer_list<const char*> buttons) {
    if (!layout) return nullptr;
    engine::Object* group = nullptr;
    for (const char* b : buttons) {
        const engine::Object* real = layout->FindChild(b);
        if (!real) continue;
        // The group is created at the first button found, so a layout with none of the names
        // leaves no empty group behind and the caller gets null.
        if (!group) group = build::Stretch(w, name, &variant);
        HighlightOver(w, *group, *real);
    }
    if (group) group->SetActive(false);
    return group;
}

/// A step's words, hung from the top of the screen (under the HUD's top
/// row) so that they never cover the truck, whatever the screen's shape.
engine::Object* Caption(engine::World& w, engine::Object* parent, const char* name, const std::string& text,
                        const std::string& key, float fromTop) {
    // The anchor is the middle of the top edge and y grows upwards, so the distance from the top
    // goes in negated. The step captions at 250 are 90 high, which puts the tap caption at 340
    // right below them.
    engine::Object* slot = build::Rect(w, name, parent, {0, -fromTop}, {1100, 90}, {0.5f, 1});
    build::Label(w, "Text", slot, text, {0, 0}, {1100, 90}, 46, key, kTeach);
    slot->SetActive(false);
    return slot;
}

}  // namespace

void BuildTutorialOverlay(engine::World& w, engine::Object& hud, const InterfaceView& view) {
    engine::Object* root = build::Stretch(w, "Tutorial", &hud);
    auto* tutorial = root->AddComponent<TutorialInterface>();
    tutorial->coveredByStep = {view.FORNUMBER, view.massagesParent};

    auto* dim = build::Dimmer(w, root, 0.5f);
    dim->sprite = "white";
    dim->gameObject().SetActive(false);
    tutorial->transperent = &dim->gameObject();

    tutorial->textBalance = Caption(w, root, "TextBalance", "Keep the truck on its wheels: tilt it with these buttons",
                                    "TutorialBalance", 250);
    tutorial->textNitro = Caption(w, root, "TextNitro", "Nitro! Press it for a burst of speed", "TutorialNitro", 250);
    tutorial->textRocket =
        Caption(w, root, "TextRocket", "Rockets! Press it to fire a rocket", "TutorialRocket", 250);
    tutorial->textTilt =
        Caption(w, root, "TextTilt", "Tilt your device to keep the truck on its wheels", "TutorialTilt", 250);
    tutorial->tapToContinue = Caption(w, root, "TapToContinue", "TAP TO CONTINUE", "TapToContinue", 340);
    // Between the tilt layout's two corner buttons, under the truck.
    auto* tilt = build::Picture(w, "ImageTilt", root, "tutorial_tilt", {0, 190}, {300, 220}, {0.5f, 0});
    tilt->gameObject().SetActive(false);
    tutorial->imageTilt = &tilt->gameObject();

    struct Variant {
        const char* name;
        const InterfaceView::Handle& layout;
        Obj TutorialInterface::*slot;
    };
    const Variant variants[] = {
        {"RightHandControlls", view.RightHandControlls, &TutorialInterface::RightHandControlls},
        {"LeftHandControlls", view.LeftHandControlls, &TutorialInterface::LeftHandControlls},
        {"ExtraControlls", view.ExtraControlls, &TutorialInterface::ExtraControlls},
        {"TiltControlls", view.TiltControlls, &TutorialInterface::TiltControlls},
    };
    // A variant is created and stored even when its layout is absent, but the three lists take
    // only groups that have a button. An entry's index in a list therefore doesn't tell which
    // variant it belongs to.
    for (const Variant& v : variants) {
        engine::Object* variant = build::Stretch(w, v.name, root);
        tutorial->*v.slot = variant;
        engine::Object* layout = v.layout.Get();
        if (auto* g = Group(w, *variant, "Balance", layout, {"Left", "Right"})) tutorial->controlButtons.emplace_back(g);
        if (auto* g = Group(w, *variant, "Nitro", layout, {"Turbo"})) tutorial->nitroButtons.emplace_back(g);
        if (auto* g = Group(w, *variant, "Rocket", layout, {"Rocket"})) tutorial->rocketButtons.emplace_back(g);
    }
}

}  // namespace grumbold
