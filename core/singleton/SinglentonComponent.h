#pragma once
#include "engine/log/Log.h"
#include "engine/scene/InstanceCache.h"
#include "engine/scene/World.h"

#include <string>
#include <typeinfo>

namespace grumbold {

/// Whether a component takes part in the single-instance scheme.
class ISinglentonComponent {
public:
    virtual ~ISinglentonComponent() = default;
    virtual bool isSinglentonObject() const = 0;
};

/// The readable name of a component type, for the auto-created object
/// ("UIFader" for grumbold::UIFader).
std::string SinglentonTypeName(const std::type_info& type);
/// The persistent root "AutoSinglentons", found or made.
engine::Object* SinglentonAutocreateRoot();

/// The per-type registry behind SinglentonComponent<T>: at most one
/// registered instance, and a count of the live registered components.
template <class T>
class SinglentonRegistry {
public:
    static constexpr const char* autocreateRoomName = "AutoSinglentons";

    static T* GetSinglenton(bool autoCreate) {
        if (T* live = _instance.Get()) return live;
        if (auto* world = engine::World::Current()) {
            T* found = _lookup.Get([](engine::World& w) -> T* {
                for (T* candidate : w.FindObjectsOfType<T>())
                    if (candidate->isSinglentonObject()) return candidate;
                return nullptr;
            });
            if (found) {
                _AwakeSinglenton(found);
                _instance = found;
                return found;
            }
            if (!autoCreate) return nullptr;
            engine::Object* root = SinglentonAutocreateRoot();
            engine::Object* obj = world->CreateObject(SinglentonTypeName(typeid(T)));
            world->DontDestroyOnLoad(obj);
            obj->SetParent(root, false);
            obj->AddComponent<T>();
            T* made = obj->GetComponent<T>();
            if (!made) {
                engine::Log::Error("Auto created object does not have component " + SinglentonTypeName(typeid(T)));
                return nullptr;
            }
            _instance = made;
        }
        return _instance.Get();
    }

    static void _Awake(T* instance) {
        ++_GlobalInstanceCount;
        if (_GlobalInstanceCount < 2) {
            _instance = instance;
        } else {
            engine::Log::Error("more than one instance of " + SinglentonTypeName(typeid(T)) + " exists");
        }
        _AwakeSinglenton(instance);
    }

    static void _AwakeSinglenton(T* instance) {
        if (_awakeSinglentonCalled) return;
        _awakeSinglentonCalled = true;
        if (!instance) {
            engine::Log::Info("IT'S A TRAP");
            return;
        }
        if constexpr (requires(T& t) { t.AwakeSinglenton(); }) instance->AwakeSinglenton();
    }

    static void _Destroy() {
        if (_GlobalInstanceCount <= 0) return;
        if (--_GlobalInstanceCount == 0) {
            _awakeSinglentonCalled = false;
            _instance.Reset();
            _lookup.Forget();
        }
    }

    static int GlobalInstanceCount() { return _GlobalInstanceCount; }

private:
    static inline engine::Handle<T> _instance;
    static inline engine::InstanceCache<T> _lookup;  // remembers a miss of InstanceIfExist
    static inline int _GlobalInstanceCount = 0;
    static inline bool _awakeSinglentonCalled = false;
};

/// A component of which the game wants at most one: `instance()` finds it in
/// the loaded scenes or makes it under the persistent root "AutoSinglentons".
/// T is the derived component itself.
template <class T>
class SinglentonComponent : public engine::Component, public ISinglentonComponent {
public:
    bool isSinglentonObject() const override { return true; }

    static T* instance() { return SinglentonRegistry<T>::GetSinglenton(true); }
    static T* InstanceIfExist() { return SinglentonRegistry<T>::GetSinglenton(false); }
    static void ActivateSinglentonInstance() { instance(); }

    void Awake() override {
        if (isSinglentonObject()) SinglentonRegistry<T>::_Awake(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (isSinglentonObject()) SinglentonRegistry<T>::_Destroy();
    }
};

}  // namespace grumbold
