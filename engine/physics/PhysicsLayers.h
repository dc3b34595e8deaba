#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of physics layers as bits: bit n stands for layer n.
using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

/// The named physics layers (an object's or collider's `layer` is an index
/// 0..31) and which pairs of them touch. Pairs the file does not list touch.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    /// Only "Default" (0), every pair touching, every layer hit by ray casts.
    PhysicsLayers();

    /// Reads the layer file (XML, see data/physics/layers.xml). On an error the
    /// result is the default set and `error` says why.
    static PhysicsLayers FromXml(std::string_view text, std::string* error = nullptr);
    /// The shipped "physics/layers" file; a missing or broken file is logged
    /// and the default set is used.
    static PhysicsLayers LoadShipped();

    /// -1 for a name no layer has.
    int NameToLayer(std::string_view name) const;
    /// "" for an unnamed layer.
    const std::string& LayerToName(int layer) const;
    /// The mask of the named layers; unknown names add nothing.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;

    bool Collide(int a, int b) const;
    /// Symmetric: (a, b) and (b, a) change together.
    void SetCollide(int a, int b, bool collide);
    /// The layers that layer touches.
    LayerMask CollisionMask(int layer) const;
    /// What a ray cast hits when the caller gives no mask.
    LayerMask defaultRaycastMask() const { return raycastMask_; }

    static bool Valid(int layer) { return layer >= 0 && layer < kCount; }

private:
    std::array<std::string, kCount> names_;
    std::array<LayerMask, kCount> matrix_;
    LayerMask raycastMask_ = kAllLayers;
};

}  // namespace engine
