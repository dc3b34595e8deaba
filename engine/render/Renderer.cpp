/*
 * Looks up a renderer's sorting layer index and makes its material only when they are needed.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayers.h"

namespace engine {

void Renderer::SetSortingLayerName(std::string name) {
    sortingLayerName_ = std::move(name);
    // A negative index makes sortingLayerIndex() look the new name up.
    layerIndex_ = -1;
}

int Renderer::sortingLayerIndex() const {
    if (layerIndex_ < 0) layerIndex_ = SortingLayers::IndexOf(sortingLayerName_);
    return layerIndex_;
}

Material& Renderer::material() {
    if (!material_) material_ = std::make_shared<Material>();
    return *material_;
}

}  // namespace engine
