#include "race/pickups/BoostsPool.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace grumbold {

std::map<Boosts::enBoost, BoostsPool::Entries>& BoostsPool::BoostDict() {
    static std::map<Boosts::enBoost, Entries> dict;
    return dict;
}

const char* BoostsPool::TemplateName(Boosts::enBoost Type) {
    switch (Type) {
        case Boosts::enBoost::Coin: return "Coin";
        case Boosts::enBoost::Health: return "Health";
        case Boosts::enBoost::Nitro: return "Nitro";
        case Boosts::enBoost::Rocket: return "Rocket";
    }
    return "";
}

engine::Object* BoostsPool::AddBoost(Boosts::enBoost Type, float _cost, bool StartActive, engine::Vec2 startpos) {
    auto& dict = BoostDict();
    if (auto it = dict.find(Type); it != dict.end()) {
        for (const auto& h : it->second) {
            engine::Object* o = h.Get();
            if (o && !o->activeSelf()) {
                CurrectBoost(*o, _cost, StartActive, startpos);
                return o;
            }
        }
    }
    return Create(Type, _cost, StartActive, startpos);
}

engine::Object* BoostsPool::Create(Boosts::enBoost Type, float _cost, bool StartActive, engine::Vec2 startpos) {
    const char* name = TemplateName(Type);
    auto* world = engine::World::Current();
    if (!*name || !world) return nullptr;
    if (!world->templates().Has(name)) {
        engine::Log::Warning(std::string("BoostsPool: no template \"") + name + "\"");
        return nullptr;
    }
    engine::Object* o = world->templates().Instantiate(name, startpos, 0, nullptr);
    if (!o) return nullptr;
    auto& list = BoostDict()[Type];
    // Entries of earlier race scenes are dead handles; drop them so the list does not grow for ever.
    std::erase_if(list, [](const engine::Handle<engine::Object>& h) { return !h.Get(); });
    list.emplace_back(o);
    CurrectBoost(*o, _cost, StartActive, startpos);
    return o;
}

void BoostsPool::CurrectBoost(engine::Object& boost, float _cost, bool StartActive, engine::Vec2 startpos) {
    boost.SetPosition(startpos);
    auto* b = boost.GetComponent<Boosts>();
    if (b) {
        b->Cost = _cost;
        b->Rearm();
    }
    boost.SetActive(StartActive);
    if (StartActive && b) {
        b->Activate();
        // Taken at once: either the race applied it and hid it, or the race
        // is not running and it gave nothing. A can left on the ground then
        // could be neither taken (its collider is off) nor handed out again.
        boost.SetActive(false);
    }
    if (_cost <= 0) boost.SetActive(false);
}

}  // namespace grumbold
