#pragma once
#include "engine/math/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

/// A scene object: name, tag, layer, an active flag, a place in the
/// hierarchy and a 2D transform (position, rotation in degrees
/// counter-clockwise, scale). Objects are made and destroyed through World.
class Object : public Tracked {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // -- hierarchy --
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    Object* root();
    /// Re-parents; with worldPositionStays the object keeps its world pose.
    void SetParent(Object* parent, bool worldPositionStays = true);
    Object* FindChild(std::string_view nameOrPath) const;
    bool IsChildOf(const Object* ancestor) const;

    // -- transform --
    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);
    Vec2 position() const;
    float rotation() const;
    /// The product of the scales up the hierarchy.
    Vec2 lossyScale() const;
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    void Translate(Vec2 delta) { SetPosition(position() + delta); }
    Vec2 TransformPoint(Vec2 local) const;
    /// TransformPoint of each point in place, the same figures to the bit,
    /// with each turn up the hierarchy worked out once for them all.
    void TransformPoints(Vec2* points, std::size_t count) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }
    /// Grows whenever this object's or an ancestor's pose is set from outside;
    /// physics uses it to notice teleports.
    std::uint64_t transformVersion() const;
    /// Grows whenever this object's own local pose, scale or parent is set
    /// (not an ancestor's).
    std::uint64_t localTransformVersion() const { return transformVersion_; }

    // -- components --
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// The first live component that is a T. The answer is kept until a
    /// component joins or leaves the object (or is marked for destruction),
    /// so asking again each frame costs a short look rather than a cast of
    /// every component.
    template <class T>
    T* GetComponent() const {
        const std::uint32_t slot = LookupSlot<T>();
        for (const Lookup& l : lookups_)
            if (l.slot == slot) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    break;
                }
        lookups_.push_back({slot, const_cast<std::remove_const_t<T>*>(found)});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto t = GetComponent<T>()) return t;
        for (Object* child : children_)
            if (auto t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Grows whenever a component joins or leaves the object or is marked
    /// for destruction.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    /// Delivers a named message to every enabled component of this object and
    /// of its ancestors. No receiver is required. Returns how many handled it.
    int SendMessageUpwards(std::string_view message, const std::any& argument = {});
    /// The same for this object's components only.
    int SendMessage(std::string_view message, const std::any& argument = {});

    // -- scene bookkeeping --
    int sceneId() const { return sceneId_; }
    bool persistent() const;
    bool destroyed() const { return destroyPending_; }
    /// The template this object was instantiated from, if any (for Clone).
    const std::string& templateName() const { return templateName_; }

private:
    friend class World;
    friend class Templates;

    void Attach(std::unique_ptr<Component> component);
    /// A component joined or left, or was marked for destruction: the kept
    /// lookups no longer hold.
    void ComponentsChanged() {
        lookups_.clear();
        ++componentsVersion_;
    }
    static std::uint32_t NextLookupSlot();
    template <class T>
    static std::uint32_t LookupSlot() {
        static const std::uint32_t slot = NextLookupSlot();
        return slot;
    }
    struct Lookup {
        std::uint32_t slot;
        void* found;  // the T*, or null
    };
    void MarkTransformChanged();
    /// Recomputes activeInHierarchy after this object's flag or parent changed,
    /// and below it as far as the answer changes.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Object* child : children_) child->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by every SetActive and SetParent
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    // The cosine and sine of -localRotation_ for InverseTransformPoint, and
    // the bits of the rotation they were taken for (at first those of 0,
    // whose turn is CosSinDegrees(-0.0f)).
    struct Turn {
        std::uint32_t key = 0;
        float c = 1, s = -0.0f;
    };
    mutable Turn inverseTurn_;
    std::uint64_t transformVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;  // GetComponent's answers, by type
    std::uint64_t componentsVersion_ = 0;
    int sceneId_ = 0;
    bool destroyPending_ = false;
    bool movedListed_ = false;  // in the world's list of objects moved since the last take
    std::string templateName_;
    std::size_t registryIndex_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
