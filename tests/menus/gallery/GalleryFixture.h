#pragma once
// The level gallery opened over a profile, with its map's cells at hand.
#include "engine/physics/Physics.h"
#include "menus/gallery/map/GalleryCanvasView.h"
#include "tests/menus/MenusFixture.h"
#include "vehicles/templates/PlayerCarTemplates.h"

namespace menus_test {

inline bool Shown(const engine::Handle<engine::Object>& o) { return o.Get() && o->activeSelf(); }

struct GalleryTest : MenusTest {
    /// The briefing over the map shows the player's car, which needs the
    /// physics world and the car templates.
    void SetUp() override {
        MenusTest::SetUp();
        world->AddSubsystem<engine::Physics>();
        grumbold::RegisterPlayerCarTemplates(world->templates());
        grumbold::RegisterCarEffectTemplates(world->templates());
    }
    /// Loads "Levels" and waits past its fade-in.
    void OpenGallery() {
        world->scenes().LoadScene("Levels");
        Seconds(1.2);
    }
    CellContainer& Cell(int p, int l) { return *world->FindObjectOfType<GalleryCanvasView>()->cells[p][l]; }
    void Set(int p, int l, bool open, bool complete, bool star = false, bool cup = false) {
        auto& level = pm().levels().Pack(p).Level(l);
        level.isOpen = open;
        level.isComplete = complete;
        level.isMissionWin = star;
        level.isFirstPlace = cup;
    }
};

}  // namespace menus_test
