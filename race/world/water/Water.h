#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "race/world/water/WaterSurface.h"

#include <string>
#include <vector>

namespace engine {
class LineRenderer;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace grumbold {

/// A pool of water between two banks: a bobbing surface that splashes where
/// a body falls in, drawn as a filled mesh down to the ground with a line on
/// top, and a drag on every body inside. The player's car entering it is
/// traced as `hazard water`.
class Water : public engine::Component {
public:
    float Detalization = 5;  ///< surface nodes per unit of width
    float _Left = -10, _Width = 20, _Top = 0, _Bottom = -3;  ///< the designed box, from the object
    float Frequency = 10;    ///< the drag's strength
    float Density = 100;     ///< divides a falling body's push on the surface
    std::string SortingLayer = "Forward";
    int SortingOrder = 10;
    static constexpr float z = -1;

    /// Measures the pool between its banks and builds it.
    void SpawnWater();
    void SpawnWater(float left, float width, float top, float bottom);
    float LeftPoint(float x, float y) const;
    float RightPoint(float x, float y) const;
    float GroundHeight(float x, float y) const;
    void Splash(float x, float velocity);
    void UpdateMeshes();

    const WaterSurface& surface() const { return surface_; }
    bool Inited = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine RemoveLater(engine::Handle<engine::Object> splash, float seconds);

    WaterSurface surface_;
    std::vector<float> bottoms_;  ///< the ground under each node, measured once
    engine::Handle<engine::LineRenderer> Body;
    engine::Handle<engine::MeshRenderer> mesh_;
    std::size_t laidQuads_ = 0;  ///< the columns the mesh's corners, colours and triangles were laid for
    int playerPartsInside_ = 0;
    std::vector<engine::Handle<engine::Rigidbody>> draggedThisStep_;
};

}  // namespace grumbold
