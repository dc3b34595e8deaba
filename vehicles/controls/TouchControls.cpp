/*
 * Builds the touch buttons for each control layout that is present and registers them with the
 * messenger. BuildTouchControls works out the spacing, then Rotation and Add place the pairs
 * through Button, which makes one plate with an icon on top. One Slots counter runs through all
 * layouts, so the turbo and rocket arrays fill in the order the layouts are handled.
 */
#include "vehicles/controls/TouchControls.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/layout/RectTransform.h"
#include "vehicles/controls/ControllsMessenger.h"
#include "vehicles/controls/IGUIControllsButton.h"

#include <string>

namespace grumbold {

namespace {

using engine::Vec2;

constexpr float kSize = 150;
const Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0};

IGUIControllsButton* Button(engine::World& w, engine::Object* layout, const char* name, const char* icon, Vec2 anchor,
                            Vec2 pos) {
    engine::Object* o = w.CreateObject(name, layout);
    o->AddComponent<engine::RectTransform>()->SetAnchor(anchor, {kSize, kSize});
    o->SetLocalPosition(pos);
    auto* plate = o->AddComponent<engine::Image>();
    plate->sprite = "touch_plate";
    auto* button = o->AddComponent<IGUIControllsButton>();
    button->Image = plate;
    button->Released = "touch_plate";
    button->Pressed = "touch_plate_pressed";
    button->Disabled = "touch_plate_off";

    engine::Object* mark = w.CreateObject("Icon", o);
    mark->AddComponent<engine::RectTransform>()->SetAnchor({0.5f, 0.5f}, {kSize * 0.6f, kSize * 0.6f});
    auto* image = mark->AddComponent<engine::Image>();
    image->sprite = icon;
    // The icon lies over the plate, so it must not catch the pointer: the press has to reach the
    // plate, whose object carries the button.
    image->raycastTarget = false;
    return button;
}

// The next free index in the messenger's fixed turbo and rocket arrays. It must outlive a single
// Add call, or a later layout would overwrite the buttons of an earlier one.
struct Slots {
    int turbo = 0, rocket = 0;
};

void Add(engine::World& w, ControllsMessenger& m, Slots& s, engine::Object* layout, Vec2 turboAnchor, Vec2 turboAt,
         Vec2 rocketAnchor, Vec2 rocketAt) {
    // The arrays hold n = 4 buttons each, enough for one per layout; past that no button is made
    // at all.
    if (s.turbo < ControllsMessenger::n)
        m.buttonsTurbo[static_cast<std::size_t>(s.turbo++)] =
            Button(w, layout, "Turbo", "touch_icon_turbo", turboAnchor, turboAt);
    if (s.rocket < ControllsMessenger::n)
        m.buttonsRocket[static_cast<std::size_t>(s.rocket++)] =
            Button(w, layout, "Rocket", "touch_icon_rocket", rocketAnchor, rocketAt);
}

void Rotation(engine::World& w, ControllsMessenger& m, engine::Object* layout, Vec2 leftAnchor, Vec2 leftAt,
              Vec2 rightAnchor, Vec2 rightAt) {
    m.rotateLeft.emplace_back(Button(w, layout, "Left", "touch_icon_left", leftAnchor, leftAt));
    m.rotateRight.emplace_back(Button(w, layout, "Right", "touch_icon_right", rightAnchor, rightAt));
}

}  // namespace

void BuildTouchControls(engine::World& w, ControllsMessenger& m, const TouchLayouts& layouts) {
    Slots s;
    // With kSize 150 this gives c = 105, next = 174 and y = 155, so neighbouring buttons have a
    // gap of 24 between them.
    const float c = kSize / 2 + 30;  // a button's centre from its corner
    const float next = kSize + 24;   // the next button along
    const float y = c + 50;          // clear of the keys' hint along the bottom
    if (auto* l = layouts.rightHanded) {
        Rotation(w, m, l, kBottomLeft, {c, y}, kBottomLeft, {c + next, y});
        Add(w, m, s, l, kBottomRight, {-c, y}, kBottomRight, {-c - next, y});
    }
    if (auto* l = layouts.leftHanded) {
        // Offsets from the right edge are negative, and left must stay left of right: the left
        // button sits at -279 and the right one at -105.
        Rotation(w, m, l, kBottomRight, {-c - next, y}, kBottomRight, {-c, y});
        Add(w, m, s, l, kBottomLeft, {c, y}, kBottomLeft, {c + next, y});
    }
    if (auto* l = layouts.extra) {
        // The upper pair sits at y + next = 329, directly above the rotation buttons.
        Rotation(w, m, l, kBottomLeft, {c, y}, kBottomRight, {-c, y});
        Add(w, m, s, l, kBottomRight, {-c, y + next}, kBottomLeft, {c, y + next});
    }
    if (auto* l = layouts.tilt) Add(w, m, s, l, kBottomRight, {-c, y}, kBottomLeft, {c, y});
}

}  // namespace grumbold
