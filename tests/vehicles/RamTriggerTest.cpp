// Ram colliders: every other contact deals ram damage, a hard one shakes the
// race camera, and only the race's own car rams (not the ghost built from
// the same template).
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "engine/scene/CameraShake.h"
#include "race/RaceManager.h"
#include "race/cameras/CarFollow.h"
#include "tests/vehicles/VehicleWorld.h"
#include "vehicles/Car2DController.h"
#include "vehicles/sensing/RamTrigger.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace {

using grumbold::RamTrigger;

// Stands in the rival's place as the receiver of damage. The ram sends "ChangeHealth" as a message
// by name, and any other message is declined with false.
struct Rammed : engine::Component {
    int hits = 0;
    bool OnMessage(std::string_view name, const std::any&) override {
        if (name != "ChangeHealth") return false;
        ++hits;
        return true;
    }
};

struct RamWorld : vehicles_test::VehicleWorld {
    grumbold::Car2DController* car = nullptr;
    engine::Object* rival = nullptr;
    Rammed* rammed = nullptr;
    engine::CameraShake* shake = nullptr;
    RamWorld() {
        // There is no ground in this world, so without this the car would fall as soon as a frame
        // ran.
        physics->SetGravity({0, 0});
        car = Car(0);
        rival = world.CreateObject("rival");
        rammed = rival->AddComponent<Rammed>();
        engine::Object* camera = world.CreateObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<grumbold::CarFollow>();
        // Nothing here adds the shake itself; it has to come along with the components added
        // above, so this lookup must follow them. A test that uses it checks for null first.
        shake = camera->GetComponent<engine::CameraShake>();
    }
    std::vector<RamTrigger*> Rams() { return car->gameObject().GetComponentsInChildren<RamTrigger>(true); }
    // Calls the handler directly, with no physics step, so each call is exactly one contact at a
    // known speed. The rival has no collider, so hit.collider is null and the ram must find its
    // target through gameObject.
    void Contact(RamTrigger& ram, float speed) {
        engine::Collision hit;
        hit.gameObject = rival;
        hit.collider = rival->GetComponent<engine::Collider>();
        hit.relativeVelocity = {-speed, 0};
        ram.OnCollisionEnter(hit);
    }
};

// The four ram slots and the nose, which rams before any ram is fitted.
TEST(RamTrigger, EveryRamOfThePlayersCarAndItsNoseCarryOne) {
    RamWorld w;
    auto rams = w.Rams();
    ASSERT_EQ(rams.size(), 5u);
    int slots = 0, noses = 0;
    for (auto* r : rams) {
        const std::string& name = r->gameObject().name();
        // rfind with position 0 matches only at the start of the name, so this is a prefix test,
        // and the bool adds 0 or 1.
        slots += name.rfind("Ram", 0) == 0;
        noses += name == "Bumper";
        auto* box = r->GetComponent<engine::Collider>();
        if (name == "Bumper") {
            EXPECT_TRUE(box && box->enabled()) << "the nose rams on a new car";
        }
    }
    EXPECT_EQ(slots, 4);
    EXPECT_EQ(noses, 1);
}

TEST(RamTrigger, OddContactsDamageAndHardOnesShake) {
    struct Step {
        float speed;
        bool damages, shakes;
    };
    // Contacts 1, 3 and 5 do damage whatever their speed. Shaking depends on speed alone and needs
    // more than 25: the second contact shakes without damage, 25 does not shake and 26 does.
    const Step steps[] = {{30, true, true}, {30, false, true}, {10, true, false}, {25, false, false}, {26, true, true}};
    RamWorld w;
    ASSERT_NE(w.shake, nullptr);
    // One ram takes all five contacts, because the alternation carries on from one contact to the
    // next.
    RamTrigger& ram = *w.Rams()[0];
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("contact " + std::to_string(++n));
        const int before = w.rammed->hits;
        // No frames run between the steps, so a shake left from the contact at 30 would still be
        // going when the one at 10 is checked.
        w.shake->CancelShake();
        w.Contact(ram, s.speed);
        EXPECT_EQ(w.rammed->hits - before, s.damages ? 1 : 0);
        EXPECT_EQ(w.shake->IsShaking(), s.shakes);
    }
}

TEST(RamTrigger, InARaceAnotherCarBuiltFromThePlayersTemplateDoesNotRam) {
    RamWorld w;
    auto* race = w.world.CreateObject("race")->AddComponent<grumbold::RaceManager>();
    auto* player = w.Car(0, 0, {30, 2.2f});
    race->carController = player;
    // This is the ram's first contact, which would normally do damage, so 0 hits shows that the
    // car is excluded and not that the alternation skipped a turn.
    w.Contact(*w.Rams()[0], 40);
    EXPECT_EQ(w.rammed->hits, 0) << "the ghost's rams";
    auto playerRams = player->gameObject().GetComponentsInChildren<RamTrigger>(true);
    ASSERT_FALSE(playerRams.empty());
    // Again a first contact, on a ram of the car the race names as its own, so it must count.
    w.Contact(*playerRams[0], 40);
    EXPECT_EQ(w.rammed->hits, 1);
}

}  // namespace
