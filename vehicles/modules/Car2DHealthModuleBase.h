#pragma once
#include "engine/scene/Handle.h"
#include "vehicles/Multicast.h"
#include "vehicles/interfaces/IHealthModule.h"
#include "vehicles/modules/Car2DModuleBase.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace grumbold {

class CarComponentDamage;

/// A car's health, split into damage elements: numbered parts of the body
/// with a health of their own. The car's health is the sum over the living
/// elements; an element whose health is used up is gone for good. Numbers
/// 250 to 255 stand for the whole car (the hull relay uses 255).
class Car2DHealthModuleBase : public Car2DModuleBase, public IHealthModule {
public:
    struct ElementInfo {
        float Value = 0;
        float MaxValue = 0;
    };
    static constexpr std::uint8_t kHullIndex = 255;
    static constexpr std::uint8_t kWholeCarFrom = 250;

    bool Enabled = false;
    float MaxValue = 0;  ///< before Init: each new element's health; after: the sum of their maxima
    float Value = 0;
    ElementStateAction action;
    float BaseValue = 0;
    bool Inited = false;
    /// By element number; an empty entry is a destroyed element (or a number no part carries).
    std::vector<std::optional<ElementInfo>> ElementHealth;
    Multicast<> OnDieEvent;
    Multicast<> OnHealthChangeEvent;

    ~Car2DHealthModuleBase() override;

    /// Builds the elements from the parts and binds their relays. Running it
    /// again (the race's revive does) empties the list and makes no element
    /// for a part that carries a relay or made one before; the relays stay
    /// bound, each once.
    void Init(ElementStateAction action, const std::vector<engine::Object*>& parts, int lev) override;
    void AddDamageComponent(const std::vector<engine::Object*>& parts, int lev);
    void UpdateModuleValue(float hpsetings) override;
    void IncreaseHealth(float addhealth) override;
    /// Whole-car change shared over the living elements; returns the new Value.
    float ChangeHealth(float dmg);
    /// One element's change (negative is damage).
    void ChangeHealth(std::uint8_t index, float dmg);
    void CheckElementHealth(std::uint8_t ChHeElement);
    void DestroyElement(std::uint8_t DstrElement);
    virtual void OnHealthChange();
    void ExplosionActivator();

    int LivingElements() const;

private:
    struct Binding {
        engine::Handle<CarComponentDamage> relay;
        int subscription = 0;
    };
    void BindOnce(CarComponentDamage& relay);
    void UnbindAll();
    bool MadeElement(const engine::Object& part) const;
    ElementInfo* Element(std::uint8_t index);

    std::vector<Binding> bindings_;
    std::vector<engine::Handle<engine::Object>> elementParts_;
};

}  // namespace grumbold
