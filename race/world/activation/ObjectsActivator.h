#pragma once
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace grumbold {

/// Switches level objects on and off by their distance to the camera: only
/// what lies within a window around the camera's x stays on. Waiting objects
/// sit in two queues, one each side of the window, ordered by the edge that
/// enters first, so a frame costs the active objects plus those that change
/// side, however long the level is.
class ObjectsActivator : public engine::Component {
public:
    /// One registered object, measured once when registered.
    struct TObject {
        engine::Handle<engine::Object> transform;
        float ds = 0;    ///< object x minus the centre x of its bounds
        float size = 0;  ///< half the width of its bounds
        float center() const;
        float leftX() const { return center() - size; }
        float rightX() const { return center() + size; }
    };

    /// Orders by left edge, smallest first.
    struct PositionComparer {
        bool operator()(const TObject& a, const TObject& b) const { return a.leftX() < b.leftX(); }
    };

    /// Where a registered object is; every one is in exactly one place.
    enum class Place { Left, Active, Right, Dropped };

    /// The scene's activator, or null (also when its object is gone).
    static ObjectsActivator* activator() { return s_activator.Get(); }

    /// The activator on the camera's object, made when missing.
    static ObjectsActivator& Create(engine::Object& followTransform, float distance);

    /// Switches off every active object carrying the tag.
    void DeactivateObjectsWithTag(std::string_view tag);
    /// Registers every active object that carries a T and switches it off.
    template <class T>
    void SetObjects() {
        std::vector<engine::Object*> objects;
        for (T* c : world().template FindObjectsOfType<T>(true))
            if (c->gameObject().activeInHierarchy()) objects.push_back(&c->gameObject());
        SetObjects(objects);
    }
    /// Registers the active ones among these objects and switches them off.
    void SetObjects(const std::vector<engine::Object*>& objects);
    /// Registers the scenery sprites: tagged "Untagged", with no parent or
    /// a parent whose name holds "objects".
    void SetUntaggedSprites();
    void StartActivation();

    /// The object is out of play for good; the reporter switches it off.
    void DestroyedObject(engine::Object* object) { DestroyedTransform(object); }
    void DestroyedTransform(engine::Object* object);

    void Update() override;
    void OnDestroy() override;

    /// Half the window's width: (factor + 1) half-widths of the screen.
    float WindowHalfWidth() const;
    float FollowX() const;

    std::size_t registered() const { return allTransforms.size(); }
    /// Where the object is; Dropped for one never registered.
    Place PlaceOf(const engine::Object* object) const;
    const std::vector<TObject>& registeredObjects() const { return allTransforms; }
    /// Every live registered object sits in exactly the one list or queue
    /// its place names (a check for tests; it walks everything).
    bool Consistent() const;

    float distanceToActivate = 0.5f;
    engine::Handle<engine::Object> followTransform;
    engine::Handle<engine::Camera> mainCamera;
    bool isStart = false;

private:
    // A waiting queue: a binary heap of (edge, index) whose top is the
    // object nearest the window on its side.
    struct Waiting {
        float edge;
        int index;
    };
    using Queue = std::vector<Waiting>;

    static TObject Measure(engine::Object& object);
    void Register(engine::Object& object);
    void PushLeft(int index);
    void PushRight(int index);
    /// Takes every live object whose edge entered the window off the queue;
    /// one that lies wholly past the window's other edge goes to the other queue.
    void TakeEntering(Queue& queue, bool fromRight, float limit, float otherLimit);
    bool Gone(int index) const;

    static inline engine::Handle<ObjectsActivator> s_activator;

    std::vector<TObject> allTransforms;
    std::vector<Place> places_;
    std::vector<std::uint8_t> reportedGone_;  // bytes, not bits: read for every active object every frame
    /// An active object's centre x as last worked out, and the transform
    /// version of the object then: most level objects stand still, and the
    /// walk up their hierarchy is not made again while they do.
    struct SeenCenter {
        std::uint64_t version = 0;
        float center = 0;
        bool known = false;
    };
    std::vector<SeenCenter> seen_;
    std::unordered_map<std::uint64_t, int> indexOf_;  // by handle index and generation
    std::vector<int> activeTrans;
    std::vector<int> objectsToDestroy;
    Queue leftStack;   // top: the largest right edge
    Queue rightStack;  // top: the smallest left edge
};

}  // namespace grumbold
