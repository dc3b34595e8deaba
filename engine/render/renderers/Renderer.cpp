/*
 * Keeps a renderer enrolled with its world's RenderSystem while it is enabled, and finds its layer
 * index, visibility and material only when first asked for.
 */
#include "engine/render/renderers/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/World.h"

#include <atomic>

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // Makes the next sortingLayerIndex look the new name up.
    layerIndex_ = -1;
}

int Renderer::sortingLayerIndex() const {
    if (layerIndex_ < 0) layerIndex_ = SortingLayers::IndexOf(sortingLayerName_);
    return layerIndex_;
}

std::uint64_t Renderer::NextSerial() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

Renderer::~Renderer() {
    // The system must not be left holding a destroyed renderer.
    if (trackedBy_) trackedBy_->Untrack(*this);
}

void Renderer::OnEnable() {
    if (auto* system = world().GetSubsystem<RenderSystem>()) system->Track(*this);
}

void Renderer::OnDisable() {
    if (trackedBy_) trackedBy_->Untrack(*this);
}

bool Renderer::isVisible() const {
    if (!visibilityAsked_) {
        visibilityAsked_ = true;
        // Asked once; visibilityAsked_ is set beforehand so the question is not repeated.
        if (trackedBy_) trackedBy_->MeasureVisibility(const_cast<Renderer&>(*this));
    }
    return visible_;
}

Material& Renderer::material() {
    if (!material_) material_ = std::make_shared<Material>();
    return *material_;
}

}  // namespace engine
