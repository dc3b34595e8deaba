/*
 * Splits a car's health over numbered parts and keeps Value as a running sum of what they have
 * left. Init builds the elements and subscribes to the damage relays; a hit then arrives at
 * ChangeHealth with an element number, which adjusts the element and the sum, reports the
 * percentage through action, empties a used-up entry and ends in OnHealthChange, where the death
 * and change events are raised. Changes count only while both Inited and Enabled are set.
 */
#include "vehicles/modules/Car2DHealthModuleBase.h"

#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "vehicles/damage/CarComponentDamage.h"

#include <string>

namespace grumbold {

// The relays hold callbacks that capture this module, so they must be unsubscribed before it goes.
Car2DHealthModuleBase::~Car2DHealthModuleBase() { UnbindAll(); }

void Car2DHealthModuleBase::Init(ElementStateAction elementAction, const std::vector<engine::Object*>& parts,
                                 int lev) {
    action = std::move(elementAction);
    // Must precede AddDamageComponent, which zeroes MaxValue and rebuilds it as a sum: a MaxValue
    // of 100 with three new elements gives each 100 and the car 300.
    BaseValue = MaxValue;
    AddDamageComponent(parts, lev);
    Inited = true;
}

void Car2DHealthModuleBase::AddDamageComponent(const std::vector<engine::Object*>& parts, int lev) {
    ElementHealth.clear();
    MaxValue = 0;
    Value = 0;
    for (engine::Object* part : parts) {
        if (!part) continue;
        if (part->name() == "Hull") {
            // One relay however often the car is inited: a second would count
            // every hull hit twice.
            auto* relay = part->GetComponent<CarComponentDamage>();
            if (!relay) relay = part->AddComponent<CarComponentDamage>();
            relay->_isInit = true;
            relay->_index = kHullIndex;
            BindOnce(*relay);
            break;  // nothing after the hull is examined
        }
        const std::string& name = part->name();
        if (name.empty()) continue;
        // Only the last character counts, so element numbers run from 0 to 9 and a name ending in
        // "12" means element 2.
        char last = name.back();
        if (last < '0' || last > '9') continue;
        int number = last - '0';
        if (number > lev) continue;
        // A part that made its element in an earlier Init makes none now: the
        // revive builds its own element after this and would otherwise find
        // the car's whole health in every part. Its relay stays bound.
        if (part->GetComponent<CarComponentDamage>() || MadeElement(*part)) continue;
        if (number < static_cast<int>(ElementHealth.size()) && ElementHealth[number]) {
            engine::Log::Warning("Car2DHealthModuleBase: two parts carry damage element " + std::to_string(number) +
                                 "; \"" + name + "\" is left out");
            continue;
        }
        // A part without a collider still becomes an element but gets no relay, so it takes its
        // share of whole-car changes without reporting hits itself.
        if (CarComponentDamage::HasCollider(*part)) {
            auto* relay = part->AddComponent<CarComponentDamage>();
            relay->_isInit = true;
            relay->_index = static_cast<std::uint8_t>(number);
            CarComponentDamage::EnableCollider(*part);
            BindOnce(*relay);
        }
        // Recorded for parts with and without a relay, because a part without one can be
        // recognised in a later Init only through this list.
        elementParts_.emplace_back(part);
        // Growing the list leaves empty entries for skipped numbers: parts 0 and 3 alone leave 1
        // and 2 empty, and the loops pass over them.
        if (static_cast<int>(ElementHealth.size()) <= number) ElementHealth.resize(number + 1);
        ElementHealth[number] = ElementInfo{BaseValue, BaseValue};
        MaxValue += BaseValue;
        Value += BaseValue;
    }
}

// Refills each living element to the new maximum; destroyed ones stay destroyed. With two living
// elements, 50 gives a car total of 100.
void Car2DHealthModuleBase::UpdateModuleValue(float hpsetings) {
    float total = 0;
    for (auto& e : ElementHealth) {
        if (!e) continue;
        e->MaxValue = hpsetings;
        e->Value = hpsetings;
        total += e->Value;
    }
    MaxValue = total;
    Value = total;
}

// addhealth is a percentage of MaxValue, which does not shrink when an element is destroyed: at
// 300, a value of 10 restores 30, shared by the elements still living.
void Car2DHealthModuleBase::IncreaseHealth(float addhealth) { ChangeHealth(MaxValue / 100.0f * addhealth); }

float Car2DHealthModuleBase::ChangeHealth(float dmg) {
    if (!Inited || !Enabled) return Value;
    // Counted before the loop so the shares stay equal even if an element is destroyed on the way:
    // -30 over three elements is -10 each. What an element cannot absorb is lost, not passed on.
    int n = LivingElements();
    if (n == 0) return Value;
    for (std::size_t i = 0; i < ElementHealth.size(); ++i)
        if (ElementHealth[i]) ChangeHealth(static_cast<std::uint8_t>(i), dmg / n);
    return Value;
}

void Car2DHealthModuleBase::ChangeHealth(std::uint8_t index, float dmg) {
    if (!Inited || !Enabled) return;
    if (index >= kWholeCarFrom) {
        ChangeHealth(dmg);
        return;
    }
    ElementInfo* e = Element(index);
    if (!e) return;
    float v = e->Value, m = e->MaxValue;
    // Damage that brings an element exactly to zero fails this test and destroys it. Healing past
    // the maximum adds only the gap: 90 of 100 plus 20 adds 10 to both sums.
    if (v + dmg <= m && v + dmg > 0) {
        e->Value += dmg;
        Value += dmg;
    } else if (dmg > 0) {
        Value += m - v;
        e->Value = m;
    } else if (dmg < 0) {
        Value -= v;
        e->Value = 0;
        // The 0 percent report must come before the entry is emptied, since CheckElementHealth
        // finds nothing afterwards; e must not be used after that.
        CheckElementHealth(index);
        DestroyElement(index);
        OnHealthChange();
        return;
    }
    CheckElementHealth(index);
    OnHealthChange();
}

void Car2DHealthModuleBase::CheckElementHealth(std::uint8_t ChHeElement) {
    if (!action) return;
    const ElementInfo* e = Element(ChHeElement);
    if (!e) return;
    float percent = e->MaxValue > 0 ? e->Value / e->MaxValue * 100.0f : 0.0f;
    action(ChHeElement, percent);
}

void Car2DHealthModuleBase::DestroyElement(std::uint8_t DstrElement) {
    // The entry is emptied, not erased, so the other elements keep their numbers.
    if (DstrElement < ElementHealth.size()) ElementHealth[DstrElement].reset();
}

void Car2DHealthModuleBase::OnHealthChange() {
    if (!Inited) return;
    // Value is a running float sum that may end slightly off zero, hence the tolerance. Clearing
    // Inited afterwards stops further damage and a second death from here until Init runs again.
    if (Value < 0.05f && OnDieEvent.HasSubscribers()) {
        OnDieEvent.Invoke();
        Value = 0;
        Inited = false;
    }
    if (OnHealthChangeEvent.HasSubscribers()) OnHealthChangeEvent.Invoke();
}

void Car2DHealthModuleBase::ExplosionActivator() { OnDieEvent.Invoke(); }

int Car2DHealthModuleBase::LivingElements() const {
    int n = 0;
    for (const auto& e : ElementHealth)
        if (e) ++n;
    return n;
}

// The pointer leads into the list, so it holds only until the entry is reset or the list is
// resized.
Car2DHealthModuleBase::ElementInfo* Car2DHealthModuleBase::Element(std::uint8_t index) {
    if (index >= ElementHealth.size() || !ElementHealth[index]) return nullptr;
    return &*ElementHealth[index];
}

void Car2DHealthModuleBase::BindOnce(CarComponentDamage& relay) {
    for (const auto& b : bindings_)
        if (b.relay.Get() == &relay) return;
    Binding b;
    b.relay = &relay;
    b.subscription = relay.ElementDamageEvent.Add([this](std::uint8_t i, float magnitude) { ChangeHealth(i, magnitude); });
    bindings_.push_back(b);
}

bool Car2DHealthModuleBase::MadeElement(const engine::Object& part) const {
    for (const auto& p : elementParts_)
        if (p.Get() == &part) return true;
    return false;
}

void Car2DHealthModuleBase::UnbindAll() {
    for (auto& b : bindings_)
        if (auto* r = b.relay.Get()) r->ElementDamageEvent.Remove(b.subscription);
    bindings_.clear();
}

}  // namespace grumbold
