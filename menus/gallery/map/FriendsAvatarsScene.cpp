/*
 * Builds a hidden picture slot and a hidden pin frame for each of 36 levels, under two separate
 * holders on the map. The pictures are handed to an FBAvatarsManager placed on the map, each under
 * its level's running number.
 */
#include "menus/gallery/map/FriendsAvatarsScene.h"

#include "engine/scene/World.h"
#include "engine/ui/widgets/RawImage.h"
#include "engine/ui/layout/RectTransform.h"
#include "menus/framework/building/WidgetBuilder.h"
#include "services/social/FBAvatarsManager.h"

namespace {

// Above the cell, clear of the boss's skull over level 9.
engine::Vec2 Above(int level) { return {0, level == 9 ? 100.0f : 70.0f}; }

// The height goes into the anchor and the offset from it is 0, so the object moves with a map that
// grows taller. At y = 155 on a map 620 high the anchor is 0.5 + 155 / 620 = 0.75, three quarters
// of the way up.
engine::Object* AtShareOfHeight(engine::World& w, const std::string& name, engine::Object* parent, engine::Vec2 at,
                                engine::Vec2 size, float mapHeight) {
    auto* o = build::Rect(w, name, parent, {at.x, 0}, size);
    auto* rect = o->GetComponent<engine::RectTransform>();
    rect->anchorMin.y = rect->anchorMax.y = 0.5f + at.y / mapHeight;
    return o;
}

}  // namespace

void BuildFriendsAvatars(engine::World& w, engine::Object* map, float mapHeight,
                         const std::function<engine::Vec2(int, int)>& cellAt) {
    auto* holder = build::Stretch(w, "AvatarHolder", map);
    auto* frames = build::Stretch(w, "AvatarFrames", map);
    auto* manager = map->AddComponent<FBAvatarsManager>();
    manager->AvatarHolder = holder;
    manager->AvatarFrames = frames;
    for (int pack = 1; pack <= 4; ++pack)
        for (int level = 1; level <= 9; ++level) {
            // Counts on across the packs, nine levels each: pack 2, level 3 gives 9 + 3 = 12, and
            // pack 4, level 9 gives 36.
            const int number = (pack - 1) * 9 + level;
            const engine::Vec2 at = cellAt(pack, level) + Above(level);
            auto* container = AtShareOfHeight(w, "slot" + std::to_string(number), holder, at, {60, 60}, mapHeight);
            auto* picture = build::Rect(w, "avatar", container, {0, 0}, {54, 54});
            auto* raw = picture->AddComponent<engine::RawImage>();
            auto* frame = AtShareOfHeight(w, "f" + std::to_string(number), frames, at + engine::Vec2{0, -6},
                                          {64, 76}, mapHeight);
            build::Picture(w, "pin", frame, "avatar_pin", {0, 0}, {64, 76});
            // Slot and frame are hidden apart from each other, as they have different parents;
            // showing one does not show the other.
            container->SetActive(false);
            frame->SetActive(false);
            manager->avatars.emplace_back(number, picture, raw);
        }
}
