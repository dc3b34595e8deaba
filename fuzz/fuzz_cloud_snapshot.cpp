// A cloud save from the games service replacing the device's progress: any
// text is refused or applied, and what was applied leaves a progress every
// race can start from (five cars, levels within the cars' tables, an active
// car, pack and level that exist) that saves and reloads the same.
#include "core/progress/CloudProgress.h"
#include "core/progress/UpgradeChecks.h"
#include "core/xml/XML.h"
#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz_support::Expect;
    const std::string text = fuzz_support::Text(data, size);
    auto snapshot = XML::Deserialize<CloudProgress>(text);
    if (!snapshot) return 0;
    engine::PrefsStore store;
    engine::Prefs::Install(&store);
    auto& pm = ProgressManager::instance();
    snapshot->ApplyToProgress();
    const auto& game = pm.game();
    Expect(pm.cars().size() == ProgressManager::Game::kCarCount, "five cars");
    Expect(game.activeCar >= 0 && game.activeCar < ProgressManager::Game::kCarCount, "the active car exists");
    Expect(pm.levels().activePack >= 1 && pm.levels().activePack <= 5, "the active pack exists");
    Expect(pm.levels().activeLevel >= 1 && pm.levels().activeLevel <= 12, "the active level exists");
    for (const auto& car : pm.cars()) {
        for (int level : {car.armorActLev, car.engineActLev, car.nitroActLev, car.activeWheel, car.activeAbsorber,
                          car.activeWeapon})
            Expect(level >= 0 && level <= 6, "an upgrade level the tables have");
        Expect(car.activeDecal >= -1 && car.activeDecal < progress::kDecals, "a decal that exists");
        Expect(car.activeColor >= progress::kOwnPaint && car.activeColor < progress::kColors, "a colour that exists");
        Expect(car.ramSkiner.size() == 4, "four ram slots");
    }
    ProgressManager::SaveAll();
    const auto saved = store.Entries();
    // What was applied is a progress like any other: loaded again, it saves the same.
    engine::PrefsStore reloaded;
    for (const auto& [key, value] : saved) {
        if (auto i = std::get_if<int>(&value)) reloaded.SetInt(key, *i);
        else if (auto f = std::get_if<float>(&value)) reloaded.SetFloat(key, *f);
        else reloaded.SetString(key, std::get<std::string>(value));
    }
    engine::Prefs::Install(&reloaded);
    ProgressManager::instance();
    ProgressManager::SaveAll();
    Expect(reloaded.Entries() == saved, "an applied snapshot reloads and saves the same");
    engine::Prefs::Install(nullptr);
    return 0;
}
